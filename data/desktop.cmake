# Desktop integration: the application menu entry, the icons, the file types and the AppStream
# description, installed where desktops look for them.
include(GNUInstallDirs)
set(KELVANE_APP_ID org.example.kelvane.Kelvane)
set(KELVANE_DESKTOP_DIR ${CMAKE_CURRENT_LIST_DIR}/desktop)
set(KELVANE_ICON_NAMES ${KELVANE_APP_ID} application-x-kelvane-project application-x-kelvane-distribution
    application-x-kelvane-progress)
set(KELVANE_ICON_SOURCES app.svg mime-project.svg mime-distribution.svg mime-progress.svg)
set(KELVANE_ICON_SIZES 16 22 24 32 48 64 128 256)

configure_file(${KELVANE_DESKTOP_DIR}/${KELVANE_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/desktop/${KELVANE_APP_ID}.metainfo.xml @ONLY)
set(KELVANE_DESKTOP_FILE ${KELVANE_DESKTOP_DIR}/${KELVANE_APP_ID}.desktop)
set(KELVANE_METAINFO_FILE ${CMAKE_BINARY_DIR}/desktop/${KELVANE_APP_ID}.metainfo.xml)

install(FILES ${KELVANE_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KELVANE_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KELVANE_DESKTOP_DIR}/kelvane.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# The SVGs are the artwork; the PNG sizes are rendered from them at build time.
set(KELVANE_ICON_PNG_DIR ${CMAKE_BINARY_DIR}/desktop/icons)
set(KELVANE_ICON_ARGS)
set(KELVANE_ICON_PNGS)
foreach(name source IN ZIP_LISTS KELVANE_ICON_NAMES KELVANE_ICON_SOURCES)
  if(name STREQUAL KELVANE_APP_ID)
    set(context apps)
  else()
    set(context mimetypes)
  endif()
  install(FILES ${KELVANE_DESKTOP_DIR}/icons/${source}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/${context} RENAME ${name}.svg)
  list(APPEND KELVANE_ICON_ARGS ${context}/${name}=${KELVANE_DESKTOP_DIR}/icons/${source})
  foreach(size ${KELVANE_ICON_SIZES})
    list(APPEND KELVANE_ICON_PNGS ${KELVANE_ICON_PNG_DIR}/${size}x${size}/${context}/${name}.png)
  endforeach()
endforeach()

if(KELVANE_BUILD_APP)
  find_package(Qt6 REQUIRED COMPONENTS Gui Svg)
  add_executable(make_icons ${KELVANE_DESKTOP_DIR}/make_icons.cpp)
  target_link_libraries(make_icons PRIVATE Qt6::Gui Qt6::Svg)
  set_target_properties(make_icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  list(TRANSFORM KELVANE_ICON_SOURCES PREPEND ${KELVANE_DESKTOP_DIR}/icons/ OUTPUT_VARIABLE KELVANE_ICON_SVGS)
  add_custom_command(
    OUTPUT ${KELVANE_ICON_PNGS}
    COMMAND make_icons ${KELVANE_ICON_PNG_DIR} ${KELVANE_ICON_ARGS}
    DEPENDS make_icons ${KELVANE_ICON_SVGS}
    COMMENT "Rendering the icon sizes"
    VERBATIM)
  add_custom_target(kelvane_icons ALL DEPENDS ${KELVANE_ICON_PNGS})
  install(DIRECTORY ${KELVANE_ICON_PNG_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()
