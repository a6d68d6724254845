# The default dictionary lexilo.dic, generated from Debian's mecab-ipadic word lists
# (katakana readings of common nouns), with the word list's licence beside it.
set(KELVANE_IPADIC_DIR "/usr/share/mecab/dic/ipadic" CACHE PATH "mecab-ipadic CSV folder")
set(KELVANE_IPADIC_LICENSE "/usr/share/doc/mecab-ipadic/copyright" CACHE FILEPATH "mecab-ipadic licence text")

add_executable(make_lexilo ${CMAKE_CURRENT_LIST_DIR}/dictionary/make_lexilo.cpp)
target_link_libraries(make_lexilo PRIVATE kelvane-core)
set_target_properties(make_lexilo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

file(GLOB KELVANE_IPADIC_CSVS ${KELVANE_IPADIC_DIR}/*.csv)
set(KELVANE_LEXILO ${CMAKE_BINARY_DIR}/bin/lexilo.dic)
set(KELVANE_LEXILO_LICENSE ${CMAKE_BINARY_DIR}/bin/lexilo-LICENSE.txt)
add_custom_command(
  OUTPUT ${KELVANE_LEXILO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin
  COMMAND make_lexilo ${KELVANE_IPADIC_DIR} ${KELVANE_LEXILO}
  DEPENDS make_lexilo ${KELVANE_IPADIC_CSVS}
  COMMENT "Generating lexilo.dic from mecab-ipadic"
  VERBATIM)
add_custom_command(
  OUTPUT ${KELVANE_LEXILO_LICENSE}
  COMMAND ${CMAKE_COMMAND} -E copy ${KELVANE_IPADIC_LICENSE} ${KELVANE_LEXILO_LICENSE}
  DEPENDS ${KELVANE_IPADIC_LICENSE}
  VERBATIM)
add_custom_target(lexilo ALL DEPENDS ${KELVANE_LEXILO} ${KELVANE_LEXILO_LICENSE})

# Programs and tests that read the default dictionary are built after it; they are
# defined later in the tree, so this runs at the end of the top directory.
function(kelvane_depend_on_lexilo)
  foreach(target orvessa-cli test_core_dictionary bench_dictionary Orvessa test_app_search)
    if(TARGET ${target})
      add_dependencies(${target} lexilo)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kelvane_depend_on_lexilo)
