# orvalen_add_language_library(<Name> [STRINGS <table>] [MENU <menu>])
#
# Builds the language library "KRP <Name>.so" (target krp_<name>) from the folder src/lang/<name>:
# its strings.tsv and menu400.txt (or the files given), checked against the program's own table
# and menu by orvalen_lang_check, and the project's version. Resources only, registered under
# :/orvalen/lang/<Name> when the program loads the library; built into bin/ beside the programs
# and installed to the install's language folder.
function(orvalen_add_language_library name)
  cmake_parse_arguments(L "" "STRINGS;MENU" "" ${ARGN})
  string(TOLOWER "${name}" folder)
  set(source_dir ${PROJECT_SOURCE_DIR}/src/lang/${folder})
  if(NOT L_STRINGS)
    set(L_STRINGS ${source_dir}/strings.tsv)
  endif()
  if(NOT L_MENU)
    set(L_MENU ${source_dir}/menu400.txt)
  endif()
  foreach(file ${L_STRINGS} ${L_MENU})
    get_source_file_property(generated ${file} GENERATED)
    if(NOT EXISTS ${file} AND NOT generated)
      message(FATAL_ERROR "KRP ${name}: ${file} is missing")
    endif()
  endforeach()
  set(own_dir ${PROJECT_SOURCE_DIR}/src/resources)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${folder})
  set(target krp_${folder})
  file(MAKE_DIRECTORY ${out_dir})

  # file(CONFIGURE) rewrites only on change, so a re-configure does not rebuild every library.
  file(CONFIGURE OUTPUT ${out_dir}/version.txt CONTENT "@PROJECT_VERSION@\n")
  # A table that lacks a text or changes a format text's specifiers never reaches the library.
  add_custom_command(
    OUTPUT ${out_dir}/strings.tsv ${out_dir}/menu400.txt
    COMMAND orvalen_lang_check "KRP ${name}" ${own_dir}/strings.tsv ${L_STRINGS} ${own_dir}/menu400.txt ${L_MENU}
            ${out_dir}
    DEPENDS orvalen_lang_check ${own_dir}/strings.tsv ${L_STRINGS} ${own_dir}/menu400.txt ${L_MENU}
    COMMENT "Checking the texts of KRP ${name}"
    VERBATIM)

  # Resources only: qt_add_resources gives the library its one source.
  add_library(${target} SHARED)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME "KRP ${name}" PREFIX "" CXX_VISIBILITY_PRESET hidden)
  # Without this, unique symbols keep the library mapped after unload and its resources stay registered.
  target_compile_options(${target} PRIVATE -fno-gnu-unique)
  target_link_libraries(${target} PRIVATE Qt6::Core)
  qt_add_resources(${target} ${target}_resources
    PREFIX /orvalen/lang/${name}
    BASE ${out_dir}
    FILES ${out_dir}/strings.tsv ${out_dir}/menu400.txt ${out_dir}/version.txt)
  install(TARGETS ${target} LIBRARY DESTINATION ${ORVALEN_LANG_SUBDIR})
  add_dependencies(orvalen_languages ${target})
endfunction()
