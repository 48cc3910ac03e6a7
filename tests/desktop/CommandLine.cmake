# The game's command line: every option explained, every mistake named with its option.
function(expect_run rc text)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE got OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT got EQUAL rc)
    message(FATAL_ERROR "'${ARGN}' exited ${got}, not ${rc}:\n${out}${err}")
  endif()
  string(FIND "${out}${err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "'${ARGN}' did not print '${text}':\n${out}${err}")
  endif()
endfunction()

foreach(option --headless --script --data --data-dir --frames --check --verbose --gles --msaa --help)
  expect_run(0 "  ${option}" ${GAME} --help)
endforeach()
expect_run(2 "game: unknown option '--fast'" ${GAME} --headless --fast)
expect_run(2 "--frames needs a whole number of 0 or more, not 'abc'" ${GAME} --frames abc)
expect_run(2 "--frames needs a whole number of 0 or more, not '-5'" ${GAME} --frames -5)
expect_run(2 "--frames needs a whole number of 0 or more, not '1e3'" ${GAME} --frames 1e3)
expect_run(2 "--frames 99999999999999999999 is too large" ${GAME} --frames 99999999999999999999)
expect_run(2 "--frames needs a value: --frames N" ${GAME} --headless --frames)
expect_run(2 "--msaa takes 0 to 16 samples, not 64" ${GAME} --headless --msaa 64)
expect_run(2 "--msaa needs a whole number of 0 or more, not 'many'" ${GAME} --msaa many)
expect_run(2 "is a folder, not a file" ${GAME} --headless --script ${WORK_DIR})

execute_process(COMMAND ${GAME} --headless --script "" RESULT_VARIABLE got ERROR_VARIABLE err)
if(NOT got EQUAL 2 OR NOT err MATCHES "--script needs a value: --script FILE")
  message(FATAL_ERROR "an empty --script gave ${got}: ${err}")
endif()

# No display: said in plain words, then the game plays headless.
expect_run(0 "No display: DISPLAY is not set" ${CMAKE_COMMAND} -E env --unset=DISPLAY
           --unset=WAYLAND_DISPLAY ${GAME} --frames 3 --data-dir ${WORK_DIR}/command-line-data)

# A user data folder that cannot be made: the game still starts, and says why progress stays
# in memory.
expect_run(0 "cannot create the user data folder /dev/null/citydrive" ${GAME} --headless
           --verbose --frames 2 --data-dir /dev/null/citydrive)

# A run that cannot start leaves no scratch folder behind.
file(REMOVE_RECURSE ${WORK_DIR}/command-line-tmp)
file(MAKE_DIRECTORY ${WORK_DIR}/command-line-tmp)
expect_run(1 "error:" ${CMAKE_COMMAND} -E env TMPDIR=${WORK_DIR}/command-line-tmp ${GAME} --check
           --data ${WORK_DIR}/no-such-data)
file(GLOB left "${WORK_DIR}/command-line-tmp/citydrive-run-*")
if(left)
  message(FATAL_ERROR "a failed start left ${left}")
endif()
