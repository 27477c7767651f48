# ZephynTesting.cmake: one test program per *_test.cpp of a module's tests folder (GoogleTest or Qt Test), with precompiled headers.

# The headers nearly every test program of a kind compiles. They are precompiled once per build, in a small
# program of their own, and every test program of that kind reuses the result: parsing them again for each
# of the hundred-odd small test files was most of the test programs' compile time. (A reused header must be
# built with the very flags of its users, which is why its owner is a program like them.) The libraries
# under test have none: through a precompiled header GCC 12 loses the standard headers' system-header
# status and reports its known -Warray-bounds false positives in std::string at -O2.
set(ZEPHYN_GTEST_PCH_HEADERS
  <gtest/gtest.h> <algorithm> <chrono> <cstdio> <cstring> <filesystem> <fstream> <functional> <map> <memory>
  <optional> <set> <sstream> <string> <thread> <vector>)
set(ZEPHYN_QTEST_PCH_HEADERS
  <QtTest> <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QLabel> <QLineEdit> <QListWidget>
  <QMainWindow> <QMenuBar> <QPlainTextEdit> <QPushButton> <QTableView> <QTimer> <QVBoxLayout>
  <filesystem> <fstream> <functional> <memory> <string> <vector>)

# zephyn_tests_from_folder(<folder> LIBS <libs...> [LABELS <labels...>] [SOURCES <extra sources>])
# Every <folder>/*_test.cpp becomes its own GoogleTest program, linked only against LIBS.
function(zephyn_tests_from_folder folder)
  zephyn_test_programs(${folder} GTEST ${ARGN})
endfunction()

# zephyn_gui_tests_from_folder(<folder> LIBS <libs...> [LABELS <labels...>] [SOURCES <extra sources>])
# Every <folder>/*_test.cpp is a Qt Test program (QTEST_MAIN) linked against LIBS, Qt6::Test and the
# window tests' support; it runs on the offscreen platform.
function(zephyn_gui_tests_from_folder folder)
  zephyn_test_programs(${folder} QTEST ${ARGN})
endfunction()

# zephyn_test_programs(<folder> GTEST|QTEST LIBS ... [LABELS ...] [SOURCES ...]): what both kinds share. Each
# program is named <folder relative to the source tree, "/" as "_">_<file name>, as is its test, which runs
# with a scratch folder of its own and finds the folder's data/ as ZEPHYN_TEST_DATA.
function(zephyn_test_programs folder kind)
  cmake_parse_arguments(ZT "" "" "LIBS;LABELS;SOURCES" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${folder}/*_test.cpp)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${folder})
  string(REPLACE "/" "_" prefix ${rel})
  zephyn_test_pch_owner(${kind} ${prefix} owner)
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    set(target ${prefix}_${name})
    add_executable(${target} ${src} ${ZT_SOURCES})
    target_link_libraries(${target} PRIVATE ${ZT_LIBS})
    zephyn_test_kind_setup(${kind} ${target})
    target_precompile_headers(${target} REUSE_FROM ${owner})
    target_compile_definitions(${target} PRIVATE
      ZEPHYN_TEST_DATA="${folder}/data"
      ZEPHYN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      ZEPHYN_BINARY_DIR="${CMAKE_BINARY_DIR}")
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES LABELS "${ZT_LABELS}" TIMEOUT 600)
    if(kind STREQUAL "QTEST")
      set_property(TEST ${target} APPEND PROPERTY LABELS gui)
      set_property(TEST ${target} APPEND PROPERTY ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
    zephyn_test_scratch(${target})
  endforeach()
endfunction()

# What makes a program a test program of its kind: its test framework (and, for windows, the shared window
# test support, the meta-object compiler and the library beside it at run time). A test program's own code is
# compiled for debugging (-Og) in the optimised builds: its speed never mattered, it compiles in half the
# time, and the code under test, in the libraries, keeps the build's optimisation.
function(zephyn_test_kind_setup kind target)
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Og>)
  if(kind STREQUAL "GTEST")
    target_link_libraries(${target} PRIVATE GTest::gtest GTest::gtest_main)
  elseif(kind STREQUAL "QTEST")
    target_link_libraries(${target} PRIVATE zephyn_gui_test_support Qt6::Test)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    add_dependencies(${target} ZPHNPRJ)
  else()
    message(FATAL_ERROR "zephyn_test_programs: unknown kind ${kind}")
  endif()
endfunction()

# zephyn_test_pch_owner(<kind> <folder prefix> <out-var>): the program that holds the precompiled headers of
# a kind, made on first use. It compiles nothing else and links like a test program of that kind, so its
# flags are theirs. Qt Test compiles the test's build and source folders into its headers
# (QT_TESTCASE_BUILDDIR, QT_TESTCASE_SOURCEDIR), so window tests share theirs within a folder only.
function(zephyn_test_pch_owner kind prefix out)
  string(TOLOWER "zephyn_${kind}_pch" owner)
  if(kind STREQUAL "QTEST")
    string(APPEND owner "_${prefix}")
  endif()
  set(${out} ${owner} PARENT_SCOPE)
  if(TARGET ${owner})
    return()
  endif()
  set(main ${CMAKE_BINARY_DIR}/${owner}_main.cpp)
  if(NOT EXISTS ${main})
    file(WRITE ${main} "// The owner of the test programs' precompiled headers; it is never run.\nint main() { return 0; }\n")
  endif()
  add_executable(${owner} ${main})
  zephyn_test_kind_setup(${kind} ${owner})
  target_precompile_headers(${owner} PRIVATE ${ZEPHYN_${kind}_PCH_HEADERS})
endfunction()

# zephyn_test_scratch(<test>): the test gets a scratch folder of its own in the build tree, as TEST_TMPDIR
# and as TMPDIR, so that whatever it (or a program it starts) makes in "the temp folder" is never shared with
# another test, another checkout's tests running at the same time, or whoever tidies /tmp.
function(zephyn_test_scratch test)
  set(scratch ${CMAKE_BINARY_DIR}/test-scratch/${test})
  file(MAKE_DIRECTORY ${scratch})
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "TEST_TMPDIR=${scratch}/" "TMPDIR=${scratch}")
endfunction()
