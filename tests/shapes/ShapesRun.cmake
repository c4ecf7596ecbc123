# Plays the scripted first game headless on one window shape: the menus (menu_path.script),
# then the tutorial to its end (tutorial_path.script + tutorial_yes.script), with a screenshot
# and a scene description of every stage in OUT/menu and OUT/tutorial, checks that the
# tutorial was played through (its save), and runs shape_check over every scene.
#   -DFARM=<farm> -DSHAPE_CHECK=<shape_check> -DSAVE_TEXT=<save_plain_text>
#   -DSCRIPTS=<folder of the scripts> -DWINDOW=<WxH> -DOUT=<folder> [-DREPORT=ON]
# With REPORT the findings are printed and written to OUT/findings.txt, never failed on.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/HeadlessChecks.cmake)
file(REMOVE_RECURSE ${OUT})

# `scripts` played together in OUT/name, each screenshot joined by a scene of the same name.
function(play name frames)
    set(dir ${OUT}/${name})
    file(MAKE_DIRECTORY ${dir})
    set(text "")
    foreach(script ${ARGN})
        file(READ ${SCRIPTS}/${script} part)
        string(APPEND text "${part}")
    endforeach()
    string(REGEX REPLACE "(\nat ([0-9]+) screenshot ([^\n]+)\\.png)"
        "\\1\nat \\2 scene \\3.tsv" text "\n${text}")
    file(WRITE ${dir}/run.script "${text}")
    run_farm_headless(0 ${dir} --headless --window ${WINDOW} --frames ${frames} --seed 1
        --clock-start 1700000000000 --data-dir ${dir}/storage --script ${dir}/run.script)
endfunction()

play(menu 400 menu_path.script)
play(tutorial 3600 tutorial_path.script tutorial_yes.script)

# The taps reach what they mean to only if the tutorial ends as on 16:9: XP, gold and the
# rainbow spent as tests/e2e/TutorialPath.cmake expects.
set(save ${OUT}/tutorial/storage/data/tolvemarsave.dat)
set(played FALSE)
if(EXISTS ${save})
    execute_process(COMMAND ${SAVE_TEXT} ${save} RESULT_VARIABLE code OUTPUT_VARIABLE plain)
    if(code EQUAL 0 AND plain MATCHES "^([^#]*)#")
        set(header "${CMAKE_MATCH_1}")
        list(SUBLIST header 4 4 progress)
        if(progress STREQUAL "Sara;401;80;1")
            set(played TRUE)
        endif()
    endif()
endif()
set(problems "")
if(NOT played)
    string(CONCAT problems "the tutorial did not play through at ${WINDOW} (name, XP, gold, "
        "rainbows spent: '${progress}', expected Sara, 401, 80, 1)\n")
endif()

file(GLOB scenes ${OUT}/menu/*.tsv ${OUT}/tutorial/*.tsv)
list(SORT scenes)
execute_process(COMMAND ${SHAPE_CHECK} --window ${WINDOW} --report ${scenes}
    RESULT_VARIABLE code OUTPUT_VARIABLE findings ERROR_VARIABLE err)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "shape_check failed: ${err}")
endif()
string(APPEND problems "${findings}")
string(REGEX MATCH "([0-9]+) finding\\(s\\) in" summary "${findings}")
set(count "${CMAKE_MATCH_1}")
file(WRITE ${OUT}/findings.txt "${problems}")
if(REPORT)
    message(STATUS "At ${WINDOW}:\n${problems}")
elseif(NOT played OR NOT count EQUAL 0)
    message(FATAL_ERROR "At ${WINDOW}:\n${problems}")
endif()
