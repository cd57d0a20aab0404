# The designer benchmark drives the real question list and main window
# against a real survey server, so it needs the GUI test kit.
if(TARGET zerol_designer_testkit)
  add_executable(bench_designer ${CMAKE_CURRENT_LIST_DIR}/designer.cpp)
  target_link_libraries(bench_designer PRIVATE zerol_policy zerol_designer_testkit
                        benchmark::benchmark)
  set_target_properties(bench_designer PROPERTIES AUTOMOC OFF)
endif()
