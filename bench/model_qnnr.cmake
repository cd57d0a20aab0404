add_executable(bench_model_qnnr ${CMAKE_CURRENT_LIST_DIR}/model_qnnr.cpp)
target_link_libraries(bench_model_qnnr PRIVATE zerol_model zerol_policy benchmark::benchmark benchmark::benchmark_main)
