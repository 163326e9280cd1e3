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
        target_precompile_headers(${name} REUSE_FROM jov_pch_widgets)
    else()
        target_precompile_headers(${name} REUSE_FROM jov_pch_core)
    endif()
endfunction()

# The precompiled headers, each made once and shared: every library of ours
# reuses jov_pch_core (QtCore) or jov_pch_widgets (QtWidgets), every test
# program jov_test_main_core or jov_test_main_gui (the same with GoogleTest,
# tests/support). Made per target they cost a minute of processor time each
# in the sanitized build. A target reusing one is compiled with the same
# options; the macros it adds (its own JOV_... and Qt's QT_..._LIB) appear in
# none of these headers, and -Winvalid-pch would say so if one ever did.
add_library(jov_pch_core OBJECT ${CMAKE_CURRENT_LIST_DIR}/pchOwner.cpp)
target_link_libraries(jov_pch_core PRIVATE Qt6::Core)
target_precompile_headers(jov_pch_core PRIVATE <QtCore/QtCore>)
add_library(jov_pch_widgets OBJECT ${CMAKE_CURRENT_LIST_DIR}/pchOwner.cpp)
target_link_libraries(jov_pch_widgets PRIVATE Qt6::Widgets)
target_precompile_headers(jov_pch_widgets PRIVATE <QtWidgets/QtWidgets>)
set_target_properties(jov_pch_core jov_pch_widgets PROPERTIES AUTOMOC OFF)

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
    if(ARG_GUI)
        target_precompile_headers(${name} REUSE_FROM jov_test_main_gui)
    else()
        target_precompile_headers(${name} REUSE_FROM jov_test_main_core)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        # One variable only: a list here would lose its later items. The
        # sanitizers' settings are built into the test programs' main.
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
