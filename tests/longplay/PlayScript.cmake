# Turns a day's play (a .play file) into the program's input script. A play is written in
# steps after one another rather than at absolute frames, so that a step can be added without
# renumbering a day: every line is "+N COMMAND", N frames after the previous line's command,
# where COMMAND is any input-script command or "tap X Y" (a finger down on one frame and up on
# the next, at root units). "#" starts a comment.

# The script of `play` whose first step counts from frame `after`, into `out`; the frame of its
# last command into `last`.
function(play_to_script play after out last)
    file(STRINGS ${play} lines)
    set(frame ${after})
    set(script "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "#.*" "" line "${line}")
        string(STRIP "${line}" line)
        if(line STREQUAL "")
            continue()
        endif()
        if(NOT line MATCHES "^\\+([0-9]+) +(.+)$")
            message(FATAL_ERROR "${play}: a step must read \"+FRAMES COMMAND\": ${line}")
        endif()
        math(EXPR frame "${frame} + ${CMAKE_MATCH_1}")
        set(command "${CMAKE_MATCH_2}")
        if(command MATCHES "^tap +([0-9.]+) +([0-9.]+)$")
            math(EXPR up "${frame} + 1")
            string(APPEND script "at ${frame} touch began 1 ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}\n"
                                 "at ${up} touch ended 1 ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}\n")
            set(frame ${up})
        else()
            string(APPEND script "at ${frame} ${command}\n")
        endif()
    endforeach()
    set(${out} "${script}" PARENT_SCOPE)
    set(${last} ${frame} PARENT_SCOPE)
endfunction()
