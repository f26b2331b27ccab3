# A scripted player on a fresh data folder reaches the battle scene; a second run on the same
# folder comes back as the same account.
set(dir ${CMAKE_CURRENT_BINARY_DIR}/autoplay-run-${LOGIN})
file(REMOVE_RECURSE ${dir})
foreach(run first second)
  execute_process(
    COMMAND ${GAME} --headless --fast --autoplay --auto-login ${LOGIN} --nickname ${NICK} --seconds 30 --seed 3 --data-dir ${dir}
    OUTPUT_VARIABLE out
    RESULT_VARIABLE rc)
  message("${run}: ${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "game exited with ${rc}")
  endif()
  if(NOT out MATCHES "status: scene=battle [^\n]* account=([A-Za-z0-9._-]+) stage=[0-9]+")
    message(FATAL_ERROR "the ${run} run did not reach the battle scene with an account")
  endif()
  set(account_${run} ${CMAKE_MATCH_1})
endforeach()
if(NOT account_first STREQUAL account_second)
  message(FATAL_ERROR "the second run signed in as ${account_second}, not ${account_first}")
endif()
