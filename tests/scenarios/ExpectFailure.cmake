# A scenario that must fail: non-zero exit, and every failure named by its line.
execute_process(COMMAND ${GAME} --headless --script ${SCRIPT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(STRINGS ${SCRIPT} wanted REGEX "^# must print: ")
if(rc EQUAL 0)
  message(FATAL_ERROR "expected the scenario to fail, it passed:\n${out}")
endif()
foreach(line ${wanted})
  string(REPLACE "# must print: " "" text "${line}")
  string(FIND "${out}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing '${text}' in:\n${out}${err}")
  endif()
endforeach()
