add_executable(bench_mem_table ${CMAKE_CURRENT_SOURCE_DIR}/mem_table.cpp)
target_link_libraries(bench_mem_table PRIVATE zerol_policy zerol_base benchmark::benchmark)
