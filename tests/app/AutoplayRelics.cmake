# The scripted player on a fresh data folder (a guest run is the test build: menus open) spends its
# rubies on both ten-draws, the equipment summon's and the normal relics', and collects the ready
# monster kinds.
include(${CMAKE_CURRENT_LIST_DIR}/RunAutoplay.cmake)
run_autoplay(autoplay-relics guest 유물 600 5)
if(NOT out MATCHES "status: scene=battle [^\n]* draws=([0-9]+) [^\n]* relics=([0-9]+) collection=([0-9]+)")
  message(FATAL_ERROR "no status line with the draw and relic keys")
endif()
if(CMAKE_MATCH_1 LESS 10 OR CMAKE_MATCH_2 LESS 10 OR CMAKE_MATCH_3 LESS 1)
  message(FATAL_ERROR "${CMAKE_MATCH_1} equipment draws, ${CMAKE_MATCH_2} relic copies and collection levels ${CMAKE_MATCH_3}: a draw or the collect is missing")
endif()
