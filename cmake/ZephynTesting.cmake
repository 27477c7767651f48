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
    # Each test program gets a scratch folder of its own: parallel runs never share files.
    set(scratch ${CMAKE_BINARY_DIR}/test-scratch/${target})
    file(MAKE_DIRECTORY ${scratch})
    set_tests_properties(${target} PROPERTIES LABELS "${ZT_LABELS}" TIMEOUT 600
      ENVIRONMENT "TEST_TMPDIR=${scratch}/")
  endforeach()
endfunction()
