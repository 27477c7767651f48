# Test helpers: one test program per *_test.cpp file of a module's tests folder.

# zephyn_tests_from_folder(<folder> LIBS <libs...> [LABELS <labels...>] [SOURCES <extra sources>])
# Every <folder>/*_test.cpp becomes its own test program, linked only against LIBS.
function(zephyn_tests_from_folder folder)
  cmake_parse_arguments(ZT "" "" "LIBS;LABELS;SOURCES" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${folder}/*_test.cpp)
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${folder})
    string(REPLACE "/" "_" prefix ${rel})
    set(target ${prefix}_${name})
    add_executable(${target} ${src} ${ZT_SOURCES})
    target_link_libraries(${target} PRIVATE ${ZT_LIBS} GTest::gtest GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE
      ZEPHYN_TEST_DATA="${folder}/data"
      ZEPHYN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      ZEPHYN_BINARY_DIR="${CMAKE_BINARY_DIR}")
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES LABELS "${ZT_LABELS}" TIMEOUT 600)
    zephyn_test_scratch(${target})
  endforeach()
endfunction()

# zephyn_test_scratch(<test>): the test gets a scratch folder of its own in the build tree, as TEST_TMPDIR
# and as TMPDIR, so that whatever it (or a program it starts) makes in "the temp folder" is never shared with
# another test, another checkout's tests running at the same time, or whoever tidies /tmp.
function(zephyn_test_scratch test)
  set(scratch ${CMAKE_BINARY_DIR}/test-scratch/${test})
  file(MAKE_DIRECTORY ${scratch})
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "TEST_TMPDIR=${scratch}/" "TMPDIR=${scratch}")
endfunction()
