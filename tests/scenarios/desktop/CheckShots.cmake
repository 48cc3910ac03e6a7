# Runs a windowed scenario on a virtual display, then checks the screenshots it took with the
# pixel rules it lists. A rule is a comment line of the scenario:
#   # check FILE "what the picture must show" EXPRESSION
#   # check FILE@WxH+X+Y "what that part of the picture must show" EXPRESSION
# where EXPRESSION is an ImageMagick fx expression that is 1 when the picture (or the part of
# it, for statistics such as mean, maxima or standard_deviation) is right.
set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")  # the graphics driver's, not ours
# These rules look at layouts and colours, not edges: drawing without multisampling halves the
# software renderer's work (the screenshot scenario checks the smooth edges).
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 2000x1200x24" ${GAME} --msaa 0 --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the windowed run failed (${rc}):\n${out}${err}")
endif()

file(STRINGS ${SCRIPT} rules REGEX "^# check ")
if(NOT rules)
  message(FATAL_ERROR "${SCRIPT} lists no check")
endif()
foreach(rule ${rules})
  if(NOT rule MATCHES "^# check ([^ @]+)(@[0-9]+x[0-9]+\\+[0-9]+\\+[0-9]+)? \"([^\"]+)\" (.+)$")
    message(FATAL_ERROR "cannot read the rule: ${rule}")
  endif()
  set(shot ${WORK_DIR}/${CMAKE_MATCH_1})
  set(crop "")
  if(CMAKE_MATCH_2)
    string(SUBSTRING "${CMAKE_MATCH_2}" 1 -1 area)
    set(crop -crop ${area} +repage)
  endif()
  set(name ${CMAKE_MATCH_3})
  set(expression ${CMAKE_MATCH_4})
  if(NOT EXISTS ${shot})
    message(FATAL_ERROR "the run saved no ${shot}")
  endif()
  execute_process(COMMAND ${CONVERT} ${shot} ${crop} -format "%[fx:(${expression}) ? 1 : 0]" info:
    OUTPUT_VARIABLE ok ERROR_VARIABLE problem)
  if(NOT ok STREQUAL "1")
    message(FATAL_ERROR "${shot}: no ${name} (${expression}) ${problem}")
  endif()
endforeach()
