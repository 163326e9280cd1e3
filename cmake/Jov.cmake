# Helpers shared by every folder's CMakeLists.txt.

# jov_library(<name> [QT_WIDGETS] LIBS <libs...>)
# A static library made of every .cpp/.h of the current folder.
function(jov_library name)
    cmake_parse_arguments(ARG "QT_WIDGETS" "" "LIBS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
                                     ${CMAKE_CURRENT_SOURCE_DIR}/*.h
                                     ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_LIBS})
    if(ARG_QT_WIDGETS)
        target_link_libraries(${name} PUBLIC Qt6::Gui Qt6::Widgets)
    endif()
endfunction()

# No precompiled headers: one of all QtCore or QtWidgets (with GoogleTest for
# the tests) is 270 to 400 MB, and reading it costs each source more than
# parsing the headers it includes (a page of the sanitized build 23 s with
# it, 19 s without; a test source 49 s with it, 31 s without).

# The program's modules (src/services/programModules.h): shared objects
# loaded at their first use, all in one folder of the build.
set(JOV_MODULE_DIR ${PROJECT_BINARY_DIR}/modules)

# jov_module(<name> SOURCES <sources...> LIBS <libs...>)
# A module of the program (lib<name>.so in JOV_MODULE_DIR). It links no
# static library of ours: it talks to the program through an interface
# header only.
function(jov_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${JOV_MODULE_DIR})
endfunction()

# jov_test(<name> [GUI] LIBS <libs...>)
# One GoogleTest executable of every .cpp of the current folder, each test
# registered with CTest.  GUI tests get a QApplication on the offscreen
# platform, the others a QCoreApplication.
function(jov_test name)
    cmake_parse_arguments(ARG "GUI" "" "LIBS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
                                     ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_executable(${name} ${srcs})
    if(ARG_GUI)
        target_link_libraries(${name} PRIVATE jov_test_main_gui)
    else()
        target_link_libraries(${name} PRIVATE jov_test_main_core)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} jov_test_support GTest::gtest GTest::gmock)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        # One variable only: a list here would lose its later items. The
        # sanitizers' settings are built into the test programs' main.
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
