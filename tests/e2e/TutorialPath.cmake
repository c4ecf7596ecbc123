# Plays the tutorial headless from a first run's main menu to its end (tutorial_path.script,
# then tutorial_yes.script or tutorial_no.script), keeping every stage's screenshot in OUT, and
# checks what was saved: nothing before the tutorial's last step; afterwards the farm the steps
# leave, which a restart enters again with no arrow shown.
#   -DFARM=<farm binary> -DPNG_PIXEL=<png_pixel tool> -DSAVE_TEXT=<save_plain_text tool>
#   -DSCRIPTS=<folder of the scripts> -DOUT=<folder>
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/HeadlessChecks.cmake)
file(REMOVE_RECURSE ${OUT})
file(READ ${SCRIPTS}/tutorial_path.script path)

# The path followed by `ending` (a script's text), played in OUT/name on a fresh data folder.
function(play name ending)
    set(dir ${OUT}/${name})
    file(MAKE_DIRECTORY ${dir})
    file(WRITE ${dir}/run.script "${path}${ending}")
    run_farm_headless(0 ${dir} --headless --frames 3600 --seed 1 --clock-start 1700000000000
        --data-dir ${dir}/storage --script ${dir}/run.script)
endfunction()

# The deciphered save of a run: its header, ground and quest sections (";"-separated, so
# already lists).
function(read_save name)
    set(file ${OUT}/${name}/storage/data/tolvemarsave.dat)
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "${name}: no save was written")
    endif()
    execute_process(COMMAND ${SAVE_TEXT} ${file}
        RESULT_VARIABLE code OUTPUT_VARIABLE plain ERROR_VARIABLE err
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT code EQUAL 0 OR NOT plain MATCHES "^([^#]*)#([^#]*)#([^#]*)#")
        message(FATAL_ERROR "${name}: not a save: ${err}${plain}")
    endif()
    set(header "${CMAKE_MATCH_1}" PARENT_SCOPE)
    set(ground "${CMAKE_MATCH_2}" PARENT_SCOPE)
    set(quests "${CMAKE_MATCH_3}" PARENT_SCOPE)
endfunction()

# Header fields from the player's name on: name, XP, gold, rainbows spent, extra and earned
# rainbows, workers.
function(expect_progress name xp gold spent earned workers)
    read_save(${name})
    list(SUBLIST header 4 7 got)
    set(want Sara ${xp} ${gold} ${spent} 0 ${earned} ${workers})
    if(NOT got STREQUAL want)
        message(FATAL_ERROR "${name}: the save holds name, XP, gold, rainbows spent, extra, "
                            "earned, workers = ${got}; expected ${want}")
    endif()
    # The level queue's head: the second quest of level 2 (id 3), its conversation seen.
    if(NOT quests MATCHES "^3;true;")
        message(FATAL_ERROR "${name}: the level queue's head is not quest 3, seen: ${quests}")
    endif()
    set(ground "${ground}" PARENT_SCOPE)
endfunction()

function(expect_pixel name picture x y channel what)
    channel_lead(${OUT}/${name}/${picture} ${x} ${y} ${channel} lead rgba)
    if(lead LESS 20)
        message(FATAL_ERROR "${name}/${picture} at ${x},${y} is ${rgba}: expected ${what}")
    endif()
endfunction()

# Up to stage 10 nothing is saved.
play(to_stage_ten "at 3275 quit 0\n")
if(EXISTS ${OUT}/to_stage_ten/storage/data/tolvemarsave.dat)
    message(FATAL_ERROR "a save was written before the tutorial's last step")
endif()
# The first run shows the arrows a restart must not show.
expect_pixel(to_stage_ten stage1_arrow.png 1025 625 red "the orange arrow at the build button")
expect_pixel(to_stage_ten stage9_worker_home_arrow.png 660 105 red "the arrow over the garden")

# Gold: 200 at the start - 20 for the garden + 1 for the frankenia - 100 for the worker - 1 for
# the papital. XP: garden 50 + the first quest 100 + frankenia 1 + the second quest 100 (level
# 2 at 250) + worker 50 + the third quest 100. One rainbow earned at level 2; yes spends one.
file(READ ${SCRIPTS}/tutorial_yes.script yes)
play(yes "${yes}")
expect_progress(yes 401 80 1 1 2)
set(savedGround "${ground}")

# A restart enters the saved farm at stage 11: no arrow at the build button, the papital grown.
file(REMOVE_RECURSE ${OUT}/yes/restart)
file(MAKE_DIRECTORY ${OUT}/yes/restart)
run_farm_headless(0 ${OUT}/yes/restart --headless --frames 400 --seed 1
    --clock-start 1700000100000 --data-dir ${OUT}/yes/storage
    --script ${SCRIPTS}/tutorial_restart.script)
expect_pixel(yes/restart restarted.png 1025 625 green "grass where the first run's arrow was")
expect_pixel(yes/restart restarted.png 660 105 green "the tree, no arrow over the garden")
read_pixel(${OUT}/yes/restart/restarted.png 660 255 grown)
separate_arguments(grown UNIX_COMMAND "${grown}")
list(GET grown 2 blue)
list(GET grown 0 red)
if(red LESS 180 OR blue GREATER 120)
    message(FATAL_ERROR "restarted.png at 660,255 is ${grown}: expected the yellow papital")
endif()
expect_progress(yes 401 80 1 1 2)
if(NOT ground STREQUAL savedGround)
    message(FATAL_ERROR "the restart changed the farm:\n${savedGround}\n${ground}")
endif()

# A no ends the tutorial too and saves it, the rainbow kept.
file(READ ${SCRIPTS}/tutorial_no.script no)
play(no "${no}")
expect_progress(no 401 80 0 1 2)
