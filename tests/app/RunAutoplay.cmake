# run_autoplay(NAME LOGIN NICK SECONDS SEED): the scripted player on a fresh data folder of that
# name; fails the test when the game exits with an error, else leaves its output in `out`.
function(run_autoplay name login nick seconds seed)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name})
  file(REMOVE_RECURSE ${dir})
  execute_process(
    COMMAND ${GAME} --headless --fast --autoplay --auto-login ${login} --nickname ${nick} --seconds ${seconds} --seed ${seed}
            --data-dir ${dir}
    OUTPUT_VARIABLE run_out
    RESULT_VARIABLE rc)
  message("${run_out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "game exited with ${rc}")
  endif()
  set(out "${run_out}" PARENT_SCOPE)
endfunction()
