# The scripted player on a fresh data folder (a guest run is the test build: menus open) visits
# the equipment screen every few minutes (at 60 s and 240 s here); whatever it owns then, it wears.
include(${CMAKE_CURRENT_LIST_DIR}/RunAutoplay.cmake)
run_autoplay(autoplay-equipment guest 장비 300 5)
if(NOT out MATCHES "status: scene=battle [^\n]* equip_owned=([0-9]+) equip_worn=([0-9]+)")
  message(FATAL_ERROR "no status line with the equipment keys")
endif()
if(CMAKE_MATCH_1 GREATER 0 AND CMAKE_MATCH_2 EQUAL 0)
  message(FATAL_ERROR "${CMAKE_MATCH_1} items owned and none worn")
endif()
