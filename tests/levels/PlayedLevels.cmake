# Every level of every mode, played headless by the autopilot: mode 1's twenty records, the
# missions of modes 0 (record 20) and 3 (record 21), and a free-ride task (mode 2). A level
# the autopilot cannot finish fails its test, and says where the vehicle got stuck. They play
# content, not code the other tests leave unplayed, so the sanitizer build (the asan preset)
# leaves the label played-level out: under it they would cost more than all other tests.
set(LEVEL_SECONDS 600)  # game time one level may take before it counts as not finished
# Each record is played by character record mod 7, so that every character's vehicle, both
# motorbikes among them, plays several levels (a pursuit puts every character on the police
# motorbike). scripts/play_every_vehicle.sh plays every character on every level, outside CTest.
set(CHARACTERS 7)

# Free ride goes in as a player does, through the loading and description screens, which keep
# the city shown for it; the other modes start at the level's own scene.
function(add_played_level name what mode level player)
  if(mode EQUAL 2)
    set(ENTER "load LoadingScene\nadvance 10.5\nframes 2\nadvance 0.5\nscene expect GamePlayMain")
  else()
    set(ENTER "load GamePlayMain\nframes 2")
  endif()
  set(WHAT "${what}")
  set(MODE ${mode})
  set(LEVEL ${level})
  set(PLAYER ${player})
  set(SECONDS ${LEVEL_SECONDS})
  set(TESTS_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/levels/${name}.scn)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/levels/play_level.scn.in ${script} @ONLY)
  add_test(NAME levels/${name} COMMAND game --headless --script ${script})
  set_tests_properties(levels/${name} PROPERTIES LABELS played-level)
endfunction()

foreach(level RANGE 0 19)
  math(EXPR number "${level} + 1")
  string(LENGTH "${number}" digits)
  set(padded "${number}")
  if(digits EQUAL 1)
    set(padded "0${number}")
  endif()
  math(EXPR player "${level} % ${CHARACTERS}")
  add_played_level(mode1_level${padded} "Level ${number} (record ${level})" 1 ${level} ${player})
endforeach()
add_played_level(mode0_mission "The mission of mode 0 (record 20)" 0 20 6)
add_played_level(mode3_crime_boss "The crime boss's pursuit of mode 3 (record 21)" 3 21 0)
add_played_level(mode2_free_ride_task "A free-ride task, accepted when offered" 2 0 0)
