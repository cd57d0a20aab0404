add_executable(bench_expression ${CMAKE_CURRENT_SOURCE_DIR}/expression.cpp)
target_link_libraries(bench_expression PRIVATE zerol_policy zerol_expression benchmark::benchmark)
