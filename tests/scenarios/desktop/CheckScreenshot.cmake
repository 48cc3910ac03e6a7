# Runs the windowed screenshot scenario on a virtual display and checks its picture: the
# window's size, more than one colour, and the shapes, their shadows, smooth edges, the sky,
# the title and the bar where the fixture puts them. GAME_ARGS picks the graphics (--gles for OpenGL ES).
set(shot ${WORK_DIR}/desktop-screenshot.png)
file(REMOVE ${shot})
# Sanitizer builds: the graphics driver and the desktop bus keep a little memory past exit, in
# libraries unloaded by then; those reports are not the game's. Every other check stays on.
set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1600x900x24" ${GAME} ${GAME_ARGS} --verbose --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${shot})
  message(FATAL_ERROR "the windowed run failed (${rc}) or saved no picture:\n${out}${err}")
endif()

# The context is the one asked for.
if(GAME_ARGS MATCHES "--gles" AND NOT err MATCHES "graphics: OpenGL ES 3")
  message(FATAL_ERROR "the run did not draw on OpenGL ES 3:\n${err}")
elseif(NOT GAME_ARGS MATCHES "--gles" AND NOT err MATCHES "graphics: [4-9]\\.|graphics: 3\\.[3-9]")
  message(FATAL_ERROR "the run did not draw on desktop OpenGL 3.3 or later:\n${err}")
endif()

execute_process(COMMAND ${IDENTIFY} -format "%w %h %k" ${shot} OUTPUT_VARIABLE info)
if(NOT info MATCHES "^([0-9]+) ([0-9]+) ([0-9]+)")
  message(FATAL_ERROR "cannot read ${shot}: ${info}")
endif()
if(NOT CMAKE_MATCH_1 EQUAL 1280 OR NOT CMAKE_MATCH_2 EQUAL 720)
  message(FATAL_ERROR "the picture is ${CMAKE_MATCH_1} x ${CMAKE_MATCH_2}, not 1280 x 720")
endif()
if(CMAKE_MATCH_3 LESS 2)
  message(FATAL_ERROR "the picture is one flat colour")
endif()

# Each check: a name, then an ImageMagick expression that is 1 when the picture is right.
set(checks
  "box in the middle, red and lit"
  "p{640,360}.r > 0.35 && p{640,360}.g < 0.15 && p{640,360}.b < 0.15"
  "sphere on the left, yellow where the sun falls on it"
  "p{204,330}.r > 0.3 && p{204,330}.g > 0.3 && p{204,330}.b < 0.15"
  "capsule right of the box, magenta"
  "p{864,360}.r > 0.3 && p{864,360}.b > 0.3 && p{864,360}.g < 0.15"
  "cylinder on the right, cyan"
  "p{1076,360}.g > 0.4 && p{1076,360}.b > 0.4 && p{1076,360}.r < 0.15"
  "sky in the top left corner, the camera's background colour"
  "abs(p{10,10}.r - 0.2) < 0.02 && abs(p{10,10}.g - 0.3) < 0.02 && abs(p{10,10}.b - 0.6) < 0.02"
  "sky paler towards the horizon"
  "p{10,400}.r > p{10,10}.r + 0.15 && p{10,400}.b > p{10,10}.b"
  "ground below the box, grey"
  "abs(p{640,600}.r - p{640,600}.b) < 0.06 && p{640,600}.r > 0.2"
  "the box's shadow on the ground behind it"
  "p{680,478}.r < p{640,600}.r * 0.5"
  "the cylinder's shadow beside it"
  "p{1150,480}.r < 0.1 && p{1150,480}.g < p{1076,360}.g * 0.8"
  "bar filled on its left half"
  "p{120,660}.g > 0.8 && p{120,660}.r < 0.2"
  "bar empty on its right half"
  "p{320,660}.g < 0.6")
list(LENGTH checks count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET checks ${i} name)
  list(GET checks ${j} expression)
  execute_process(COMMAND ${CONVERT} ${shot} -format "%[fx:(${expression}) ? 1 : 0]" info:
    OUTPUT_VARIABLE ok)
  if(NOT ok STREQUAL "1")
    message(FATAL_ERROR "${shot}: no ${name} (${expression})")
  endif()
endforeach()

# Smooth edges: where the sphere's rim meets the sky, pixels blend the two.
execute_process(COMMAND ${CONVERT} ${shot} -crop 160x120+120+220 +repage
  -fx "(b > 0.25 && b < 0.5 && r > 0.2) ? 1 : 0" -format "%[fx:round(mean * w * h)]" info:
  OUTPUT_VARIABLE blended)
if(NOT blended GREATER 20)
  message(FATAL_ERROR "${shot}: the sphere's rim is jagged (${blended} blended pixels, want more than 20)")
endif()

# The title: white letters over the sky, in the band the title's layout gives it.
execute_process(COMMAND ${CONVERT} ${shot} -crop 800x80+240+20 +repage -colorspace Gray
  -format "%[fx:maxima > 0.95 && minima < 0.5 ? 1 : 0]" info: OUTPUT_VARIABLE ok)
if(NOT ok STREQUAL "1")
  message(FATAL_ERROR "${shot}: no white title letters at the top")
endif()
