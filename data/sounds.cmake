# The program's own sounds: short wave files generated at build time into bin/sounds/.
# No event plays one until the user chooses it in the options (the settings default to none).
set(KELVANE_SOUND_NAMES run quit move click input search searchzero searchlow30 searchlow100 searchover
    complete failure)
set(KELVANE_SOUND_DIR ${CMAKE_BINARY_DIR}/bin/sounds)
set(KELVANE_SOUND_FILES)
foreach(name ${KELVANE_SOUND_NAMES})
  list(APPEND KELVANE_SOUND_FILES ${KELVANE_SOUND_DIR}/${name}.wav)
endforeach()

add_executable(make_sounds ${CMAKE_CURRENT_LIST_DIR}/sounds/make_sounds.cpp)
# A build tool, not part of the program: keep it out of bin/.
set_target_properties(make_sounds PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_custom_command(
  OUTPUT ${KELVANE_SOUND_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KELVANE_SOUND_DIR}
  COMMAND make_sounds ${KELVANE_SOUND_DIR}
  DEPENDS make_sounds
  COMMENT "Generating the sound files"
  VERBATIM)
add_custom_target(kelvane_sounds ALL DEPENDS ${KELVANE_SOUND_FILES})
