# One test executable per subsystem, discovered by CTest with a name prefix.
# GUI: the tests run inside a QApplication on the offscreen platform (needed to paint
# text or to create widgets); otherwise plain gtest_main.
if(BRIVO_BUILD_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

function(brivo_tests name)
  if(NOT BRIVO_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "GUI" "PREFIX" "SOURCES;LIBS" ${ARGN})
  if(ARG_GUI)
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/common/testing/GuiTestMain.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Widgets GTest::gtest GTest::gmock)
  else()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  brivo_warnings(${name})
  target_compile_options(${name} PRIVATE ${BRIVO_TEST_DEBUG_OPTIONS})
  # The tests are listed when ctest starts, not after every link.
  gtest_discover_tests(${name} TEST_PREFIX "${ARG_PREFIX}." DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" DISCOVERY_TIMEOUT 60)
endfunction()

# Test sources that read files of the source tree get its path as BRIVO_SOURCE_DIR. Only they
# do: a path in the flags of every file would make ccache miss for all of them in another
# checkout. (Such a file is compiled on its own, outside the unity groups.)
function(brivo_test_sources_read_tree)
  set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_DEFINITIONS BRIVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()
