# dexchange_add_plugin_unit(<target> <sources>...) builds a static part of the shipped plug-ins:
# position-independent, with hidden symbols, against the library.
function(dexchange_add_plugin_unit target)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/plugins")
  target_link_libraries(${target} PRIVATE dexchange dexchange_flags)
  set_target_properties(${target} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# dexchange_add_format_family(<folder> SOURCES ... [USES <folder>...] [FUZZ <target>...]) adds one
# format family of the shipped plug-ins, plugins/<folder>/: its unit dexchange_<folder> that the shipped
# plug-in libraries link, the GoogleTest program dexchange_<folder>_tests over
# tests/plugins/<folder>/*Test.cpp (made in tests/CMakeLists.txt), and the fuzz targets
# fuzz/targets/<target>.cpp linked with the family (made in fuzz/CMakeLists.txt). USES names the
# families whose units this one builds on. The family itself is listed in plugins/FormatFamilies.cpp.
function(dexchange_add_format_family folder)
  cmake_parse_arguments(FAMILY "" "" "SOURCES;USES;FUZZ" ${ARGN})
  set(target dexchange_${folder})
  list(TRANSFORM FAMILY_SOURCES PREPEND "${folder}/")
  dexchange_add_plugin_unit(${target} ${FAMILY_SOURCES})
  list(TRANSFORM FAMILY_USES PREPEND "dexchange_")
  target_link_libraries(${target} PUBLIC dexchange_plugin_common ${FAMILY_USES})
  set_property(GLOBAL APPEND PROPERTY DEXCHANGE_FORMAT_FAMILIES ${folder})
  set_property(GLOBAL PROPERTY DEXCHANGE_FORMAT_FAMILY_FUZZ_${folder} ${FAMILY_FUZZ})
endfunction()
