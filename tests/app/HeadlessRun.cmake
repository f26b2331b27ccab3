# Runs the game headless for ten minutes of game time and checks its status line.
execute_process(
  COMMAND ${GAME} --headless --fast --seconds 600 --seed 7 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/headless-run-data
  OUTPUT_VARIABLE out
  RESULT_VARIABLE rc)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game exited with ${rc}")
endif()
if(NOT out MATCHES "status: scene=startup game_time=(599\\.9|600\\.0|600\\.1) frames=[0-9]+")
  message(FATAL_ERROR "no status line with game_time=600.0")
endif()
