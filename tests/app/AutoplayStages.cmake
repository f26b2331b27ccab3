# The scripted player on a fresh data folder plays the normal stage: the character fights, bosses
# fall, stages are cleared and the clears are saved to the server.
include(${CMAKE_CURRENT_LIST_DIR}/RunAutoplay.cmake)
run_autoplay(autoplay-stages google 테스터 600 3)
if(NOT out MATCHES "status: scene=battle [^\n]* stage=([0-9]+) max_stage=([0-9]+) [^\n]*saves=([0-9]+)")
  message(FATAL_ERROR "no status line with the stage, the best stage and the saves")
endif()
if(CMAKE_MATCH_1 LESS 1 OR CMAKE_MATCH_2 LESS 2 OR CMAKE_MATCH_3 LESS 3)
  message(FATAL_ERROR "stage ${CMAKE_MATCH_1}, best ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3} saves: the stages were not cleared")
endif()
# A fresh account owns no summon, and casts only skills the player acquired on the skill screen.
if(NOT out MATCHES "status: [^\n]* casts=([0-9]+) summon_strikes=0 skills=([0-9]+)")
  message(FATAL_ERROR "no casts and skills on the status line, or the summons of a fresh account struck")
endif()
if(CMAKE_MATCH_2 EQUAL 0 AND NOT CMAKE_MATCH_1 EQUAL 0)
  message(FATAL_ERROR "${CMAKE_MATCH_1} casts without a skill")
endif()
