# bench_surveyd: the survey server under load on SQLite, and on PostgreSQL
# when ZEROL_TEST_PG names a server (bench/surveyd-bench starts one).
add_executable(bench_surveyd
  ${CMAKE_CURRENT_SOURCE_DIR}/surveyd.cpp
  ${CMAKE_SOURCE_DIR}/tests/surveyd/wire_client.cpp
  ${CMAKE_SOURCE_DIR}/tests/surveyd/packets.cpp)
target_include_directories(bench_surveyd PRIVATE ${CMAKE_SOURCE_DIR}/tests/surveyd)
target_link_libraries(bench_surveyd PRIVATE zerol_policy zerol_surveyd benchmark::benchmark)
