# duvuzev_sources(NAME dir): sets `srcs` to every .cpp under dir (globbed, so a new file pair
# needs no CMake edit). A macro so that, for a folder with no sources yet, its return() leaves the
# calling function and the target is skipped.
macro(duvuzev_sources name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT srcs)
    message(STATUS "${name}: no sources yet, skipped")
    return()
  endif()
endmacro()

# duvuzev_module(NAME dir DEPS ...): a static library of every .cpp under dir. Every module is
# listed in the global property DUVUZEV_MODULE_TARGETS, which the game links whole, so a new
# module folder needs no edit of another module's list.
function(duvuzev_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  duvuzev_sources(${name} ${dir})
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  duvuzev_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY DUVUZEV_MODULE_TARGETS ${name})
endfunction()

# duvuzev_test(NAME dir DEPS ...): one GoogleTest executable of every .cpp under dir.
function(duvuzev_test name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  duvuzev_sources(${name} ${dir})
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${M_DEPS} duvuzev_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  duvuzev_warnings(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# DUVUZEV_ONLY (a list of folders, e.g. "src/platform/core;tests/platform/core") limits a
# developer build to those folders: only their tests, tools and libraries are built, with the
# libraries they link. Every library folder (src/, tools/) is still configured, outside the
# default build, so whatever a wanted folder links (the test support links storage) is there
# to be built; test and benchmark folders not asked for are left out.
# keep <- whether folder `rel` (relative to the source root) is one of them or a parent.
function(duvuzev_wanted rel out)
  set(keep ON)
  if(DUVUZEV_ONLY)
    set(keep OFF)
    foreach(o IN LISTS DUVUZEV_ONLY)
      string(FIND "${o}/" "${rel}/" at)
      string(FIND "${rel}/" "${o}/" below)
      if(at EQUAL 0 OR below EQUAL 0)
        set(keep ON)
      endif()
    endforeach()
  endif()
  set(${out} ${keep} PARENT_SCOPE)
endfunction()

# Adds every direct subfolder of the current source folder that has a CMakeLists.txt,
# in name order, so modules and test folders plug in without editing their parent.
function(duvuzev_add_subdirs)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${child})
      duvuzev_add_folder(${child} ${rel})
    endif()
  endforeach()
endfunction()

# Adds folder `dir` (`rel` from the source root) as DUVUZEV_ONLY asks: a wanted folder in full;
# a library folder that is not wanted outside the default build (built when something links
# it); a test or benchmark folder that is not wanted not at all.
function(duvuzev_add_folder dir rel)
  duvuzev_wanted(${rel} keep)
  if(keep)
    add_subdirectory(${dir})
  elseif(rel MATCHES "^(src|tools)(/|$)")
    add_subdirectory(${dir} EXCLUDE_FROM_ALL)
  endif()
endfunction()
