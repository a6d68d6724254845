# cmake --install: the programs go to bin/, their data to share/kelvane/ (the program looks there
# when nothing is beside the executable).
include(GNUInstallDirs)
set(KELVANE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/kelvane)
install(FILES ${CMAKE_BINARY_DIR}/bin/lexilo.dic ${CMAKE_BINARY_DIR}/bin/lexilo-LICENSE.txt
        DESTINATION ${KELVANE_INSTALL_DATADIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/sounds ${CMAKE_BINARY_DIR}/bin/help
        DESTINATION ${KELVANE_INSTALL_DATADIR})
