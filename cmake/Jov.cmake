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
        target_precompile_headers(${name} PRIVATE <QtWidgets/QtWidgets>)
    else()
        target_precompile_headers(${name} PRIVATE <QtCore/QtCore>)
    endif()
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
        target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <QtWidgets/QtWidgets>)
    else()
        target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <QtCore/QtCore>)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        # One variable only: a list here would lose its later items. The
        # sanitizers' settings are built into the test programs' main.
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
