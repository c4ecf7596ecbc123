# A week of play on one data folder: the tutorial from a first run, then a day per start of the
# program, each a day later on the device clock with hours of clock jumps inside (harvests,
# bought gardens, buildings and props, quests finished, level-ups, an avatar). After every day
# the save must hold that day's progress; after the week a further start that only re-chooses
# the avatar must save the same farm it loaded. Under the sanitizers any report fails the day.
#   -DFARM=<farm binary> -DSAVE_TEXT=<save_plain_text tool> -DTUTORIAL=<folder of the tutorial
#   scripts> -DPLAYS=<folder of the day plays> -DOUT=<folder> -DWINDOW=<WxH>
# Save fields may be empty (a record's tag): keep empty list elements.
cmake_policy(SET CMP0007 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/HeadlessChecks.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/PlayScript.cmake)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(storage ${OUT}/storage)
set(CLOCK_START 1700000000000)
set(DAY_MS 86400000)

# Plays `script` (its last command at frame `last`) in OUT/name on the week's folder, the device
# clock starting at `clock`.
function(play_day name script last clock)
    set(dir ${OUT}/${name})
    file(MAKE_DIRECTORY ${dir})
    file(WRITE ${dir}/run.script "${script}")
    math(EXPR frames "${last} + 60")
    run_farm_headless(0 ${dir} --headless --window ${WINDOW} --frames ${frames} --seed 1
        --clock-start ${clock} --data-dir ${storage} --script ${dir}/run.script)
    if(farm_errors MATCHES "Sanitizer|runtime error:")
        message(FATAL_ERROR "${name}: a sanitizer reported:\n${farm_errors}")
    endif()
endfunction()

# The deciphered save's header fields, ground and the sections after it (lists of fields).
function(read_save header ground rest)
    execute_process(COMMAND ${SAVE_TEXT} ${storage}/data/tolvemarsave.dat
        RESULT_VARIABLE code OUTPUT_VARIABLE plain ERROR_VARIABLE err
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT code EQUAL 0 OR NOT plain MATCHES "^([^#]*)#([^#]*)#(.*)$")
        message(FATAL_ERROR "not a save: ${err}${plain}")
    endif()
    set(${header} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    set(${ground} "${CMAKE_MATCH_2}" PARENT_SCOPE)
    set(${rest} "${CMAKE_MATCH_3}" PARENT_SCOPE)
endfunction()

# How many ground records, and how many of them of each type in `types`, into `out`. A record
# is ten fields after the four of the camera; its third is the building type.
function(count_records ground types out)
    list(LENGTH ground fields)
    math(EXPR records "(${fields} - 4) / 10")
    set(counts ${records})
    foreach(type IN LISTS types)
        set(count 0)
        math(EXPR last "${records} - 1")
        foreach(i RANGE ${last})
            math(EXPR at "4 + ${i} * 10 + 2")
            list(GET ground ${at} got)
            if(got EQUAL type)
                math(EXPR count "${count} + 1")
            endif()
        endforeach()
        list(APPEND counts ${count})
    endforeach()
    set(${out} "${counts}" PARENT_SCOPE)
endfunction()

# What each day's save must hold: XP, gold, rainbows earned (one a level up to 4, four at 5),
# workers, avatar; the head of Sohrab's queue (a quest id) and whether its cue was read; the
# ground's records, and among them gardens (type 1), worker houses (2), small stones (41) and
# red mushrooms (46). The first farm has 35 records: one of each of these.
set(TYPES 1 2 41 46)
set(day1 721 46 2 2 19 5 true 37 2 2 1 1)
set(day2 1101 34 2 2 19 7 true 40 2 2 4 1)
set(day3 1511 6 3 3 11 7 true 40 2 2 4 1)
set(day4 2043 67 3 3 11 10 true 41 3 2 4 1)
set(day5 2458 48 3 3 11 10 true 42 3 2 4 2)
set(day6 3133 29 7 3 11 11 true 43 3 2 4 3)
set(day7 3628 74 7 3 11 12 true 43 3 2 4 3)

function(expect_day day)
    read_save(header ground rest)
    list(GET header 5 xp)
    list(GET header 6 gold)
    list(GET header 9 earned)
    list(GET header 10 workers)
    list(GET header 28 avatar)
    list(GET rest 0 head)
    list(GET rest 1 seen)
    count_records("${ground}" "${TYPES}" counts)
    set(got ${xp} ${gold} ${earned} ${workers} ${avatar} ${head} ${seen} ${counts})
    if(NOT got STREQUAL "${day${day}}")
        message(FATAL_ERROR "day ${day}: the save holds XP, gold, rainbows earned, workers, "
            "avatar, quest head, seen, records, gardens, worker houses, small stones, red "
            "mushrooms = ${got}; expected ${day${day}}")
    endif()
endfunction()

# Day 1 follows the tutorial's last step where its own script would quit.
file(READ ${TUTORIAL}/tutorial_path.script path)
file(READ ${TUTORIAL}/tutorial_yes.script yes)
if(NOT yes MATCHES "\nat ([0-9]+) quit 0\n*$")
    message(FATAL_ERROR "tutorial_yes.script no longer ends with a quit")
endif()
set(tutorialEnd ${CMAKE_MATCH_1})
string(REGEX REPLACE "\nat [0-9]+ quit 0\n*$" "\n" yes "${yes}")
play_to_script(${PLAYS}/day1.play ${tutorialEnd} week last)
play_day(day1 "${path}${yes}${week}" ${last} ${CLOCK_START})
expect_day(1)

foreach(day RANGE 2 7)
    play_to_script(${PLAYS}/day${day}.play 0 script last)
    math(EXPR clock "${CLOCK_START} + (${day} - 1) * ${DAY_MS}")
    play_day(day${day} "${script}" ${last} ${clock})
    expect_day(${day})
endforeach()

# A week of saves leaves the daily progress line once a day: seven, a day or more apart.
file(STRINGS ${storage}/data/game.log log)
list(LENGTH log lines)
if(NOT lines EQUAL 7)
    message(FATAL_ERROR "game.log holds ${lines} daily lines after a week, not 7:\n${log}")
endif()
set(previous 0)
foreach(line IN LISTS log)
    if(NOT line MATCHES "^\\[([0-9]+)\\] ")
        message(FATAL_ERROR "not a daily line: ${line}")
    endif()
    math(EXPR gap "${CMAKE_MATCH_1} - ${previous}")
    if(gap LESS 86400)
        message(FATAL_ERROR "two daily lines less than a day apart:\n${log}")
    endif()
    set(previous ${CMAKE_MATCH_1})
endforeach()

# The same farm after one more start: everything but the header's save and log times.
read_save(header ground rest)
list(SUBLIST header 4 -1 progress)
play_to_script(${PLAYS}/reload.play 0 script last)
math(EXPR clock "${CLOCK_START} + 7 * ${DAY_MS}")
play_day(reload "${script}" ${last} ${clock})
read_save(reloadedHeader reloadedGround reloadedRest)
list(SUBLIST reloadedHeader 4 -1 reloadedProgress)
list(GET reloadedHeader 2 savedAt)
if(NOT savedAt GREATER_EQUAL clock)
    message(FATAL_ERROR "the reload wrote no new save (save time ${savedAt})")
endif()
foreach(part progress ground rest)
    string(SUBSTRING ${part} 0 1 first)
    string(SUBSTRING ${part} 1 -1 tail)
    string(TOUPPER ${first} first)
    set(again reloaded${first}${tail})
    if(NOT "${${part}}" STREQUAL "${${again}}")
        message(FATAL_ERROR "the reloaded farm saved a different ${part}:\n${${part}}\n${${again}}")
    endif()
endforeach()
