# Helpers shared by every folder's CMakeLists.txt.

# jov_library(<name> [QT_WIDGETS] LIBS <libs...> [ALONE <sources...>])
# A static library made of every .cpp/.h of the current folder.
#
# Its sources are compiled JOV_UNITY_BATCH at a time as one unit (CMake's
# unity build): a source of ours is mostly the Qt and standard headers it
# includes, which a unit reads once for all its sources (eight sources of
# src/controls: 61.6 processor-seconds one by one, 14.7 as one unit).
# Helpers of a source stay in its anonymous namespace; a source whose
# helpers or constants share a name with another's of its unit is listed
# under ALONE and compiled by itself.
set(JOV_UNITY_BATCH 8 CACHE STRING "Library sources compiled together as one unit (1: one by one)")
function(jov_library name)
    cmake_parse_arguments(ARG "QT_WIDGETS" "" "LIBS;ALONE" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
                                     ${CMAKE_CURRENT_SOURCE_DIR}/*.h
                                     ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_LIBS})
    if(ARG_QT_WIDGETS)
        target_link_libraries(${name} PUBLIC Qt6::Gui Qt6::Widgets)
    endif()
    jov_unity(${name} ${JOV_UNITY_BATCH} ${ARG_ALONE})
endfunction()

# jov_unity(<target> <batch> [<sources compiled alone>...])
function(jov_unity name batch)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # A class holding a helper of its source's anonymous namespace is
        # fine in a source of its own; GCC warns of it once the source is
        # included in a unit.
        target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
    endif()
    if(ARGN)
        set_source_files_properties(${ARGN} TARGET_DIRECTORY ${name} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
endfunction()

# No precompiled headers: one of all QtCore or QtWidgets (with GoogleTest for
# the tests) is 270 to 400 MB, and reading it costs each source more than
# parsing the headers it includes (a page of the sanitized build 23 s with
# it, 19 s without; a test source 49 s with it, 31 s without).

# The program's modules (src/services/programModules.h): shared objects
# loaded at their first use, all in one folder of the build.
set(JOV_MODULE_DIR ${PROJECT_BINARY_DIR}/modules)

# Where `cmake --install` puts them: the installed program (bin/jovpagers)
# looks for its modules in ../lib/jovpagers beside it.
set(JOV_INSTALL_MODULE_DIR lib/jovpagers)

# jov_module(<name> SOURCES <sources...> LIBS <libs...>)
# A module of the program (lib<name>.so in JOV_MODULE_DIR, installed in
# JOV_INSTALL_MODULE_DIR). It links no static library of ours: it talks to
# the program through an interface header only.
function(jov_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${JOV_MODULE_DIR})
    install(TARGETS ${name} LIBRARY DESTINATION ${JOV_INSTALL_MODULE_DIR})
endfunction()

# jov_test(<name> [GUI] [SHARDS <n>] LIBS <libs...> [ALONE <sources...>])
# One GoogleTest executable of every .cpp of the current folder. GUI tests
# get a QApplication on the offscreen platform, the others a QCoreApplication.
#
# The sources are compiled a few at a time as one unit (CMake's unity
# build, JOV_TEST_UNITY_BATCH a unit): a test source is mostly the headers
# it includes (Qt, GoogleTest, the page kit), and a unit reads them once
# for all its sources, about half the processor time of compiling them one
# by one. Helpers of a source stay in its anonymous namespace; two sources
# whose helpers share a name (a `Page`, a `press`) cannot share a unit: the
# later one is listed under ALONE and compiled by itself.
#
# The program runs as <n> CTest tests (<name>/1of<n>, ...), each running
# every n-th test through GoogleTest's sharding. Starting a sanitized test
# program costs more than most tests do, so running each test in a process of
# its own took four times the processor time of the tests themselves; shards
# keep CTest's parallel jobs busy on the larger programs. A failing shard
# prints GoogleTest's list of the tests that failed; run one of them alone
# with the program's --gtest_filter.
set(JOV_TEST_UNITY_BATCH 8 CACHE STRING "Test sources compiled together as one unit (1: one by one)")
function(jov_test name)
    cmake_parse_arguments(ARG "GUI" "SHARDS" "LIBS;ALONE" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
                                     ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_executable(${name} ${srcs})
    jov_unity(${name} ${JOV_TEST_UNITY_BATCH} ${ARG_ALONE})
    if(ARG_GUI)
        target_link_libraries(${name} PRIVATE jov_test_main_gui)
    else()
        target_link_libraries(${name} PRIVATE jov_test_main_core)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} jov_test_support GTest::gtest GTest::gmock)
    if(NOT ARG_SHARDS)
        set(ARG_SHARDS 1)
    endif()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(index RANGE ${last})
        math(EXPR shown "${index} + 1")
        set(test ${name}/${shown}of${ARG_SHARDS})
        add_test(NAME ${test} COMMAND ${name})
        set_tests_properties(${test} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}"
            LABELS ${name})
    endforeach()
endfunction()
