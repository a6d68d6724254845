# The help page, opened in the browser by ヘルプ > 目次 (F1): copied beside the program.
file(GLOB KELVANE_HELP_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/help/*)
set(KELVANE_HELP_OUTPUTS)
foreach(src ${KELVANE_HELP_FILES})
  get_filename_component(name ${src} NAME)
  set(out ${CMAKE_BINARY_DIR}/bin/help/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out}
    DEPENDS ${src}
    COMMENT "Copying help/${name}")
  list(APPEND KELVANE_HELP_OUTPUTS ${out})
endforeach()
add_custom_target(kelvane-help ALL DEPENDS ${KELVANE_HELP_OUTPUTS})
