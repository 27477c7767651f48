# ZephynGuiTesting.cmake: one Qt Test program per *_test.cpp of a window tests folder, run offscreen by ctest.

# zephyn_gui_tests_from_folder(<folder> LIBS <libs...> [LABELS <labels...>] [SOURCES <extra sources>])
# Every <folder>/*_test.cpp is a Qt Test program (QTEST_MAIN) linked against LIBS, Qt6::Test and the
# folder's support/ headers; it runs on the offscreen platform with a scratch folder of its own.
function(zephyn_gui_tests_from_folder folder)
  cmake_parse_arguments(ZT "" "" "LIBS;LABELS;SOURCES" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${folder}/*_test.cpp)
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${folder})
    string(REPLACE "/" "_" prefix ${rel})
    set(target ${prefix}_${name})
    add_executable(${target} ${src} ${ZT_SOURCES})
    target_link_libraries(${target} PRIVATE ${ZT_LIBS} zephyn_gui_test_support Qt6::Test)
    target_compile_definitions(${target} PRIVATE
      ZEPHYN_TEST_DATA="${folder}/data"
      ZEPHYN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      ZEPHYN_BINARY_DIR="${CMAKE_BINARY_DIR}")
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    add_dependencies(${target} ZPHNPRJ)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES LABELS "gui;${ZT_LABELS}" TIMEOUT 600)
    set_property(TEST ${target} APPEND PROPERTY ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    zephyn_test_scratch(${target})
  endforeach()
endfunction()
