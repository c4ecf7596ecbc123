# Starts the game headless on a 16:9 screen, lets it enter the first farm and checks the
# screenshot at the default zoom: open grass in the middle (where the first garden goes), the
# worker house's red roof left of it, the river's water at the right.
#   -DFARM=<farm binary> -DPNG_PIXEL=<png_pixel tool> -DOUT=<picture to write>
#   -DSCRIPT=<input script that plays from the main menu into the farm>
execute_process(COMMAND ${FARM} --headless --frames 300 --script ${SCRIPT} --screenshot ${OUT}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "farm exited with ${code}\n${out}\n${err}")
endif()

# Which colour channel leads at a pixel, by a clear margin.
function(expect_colour x y channel what)
    execute_process(COMMAND ${PNG_PIXEL} ${OUT} ${x} ${y}
        RESULT_VARIABLE code OUTPUT_VARIABLE rgba ERROR_VARIABLE err
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "cannot read a pixel of ${OUT}: ${err}")
    endif()
    separate_arguments(parts UNIX_COMMAND "${rgba}")
    list(GET parts 0 r)
    list(GET parts 1 g)
    list(GET parts 2 b)
    if(channel STREQUAL "red")
        set(own ${r})
        set(others ${g} ${b})
    elseif(channel STREQUAL "green")
        set(own ${g})
        set(others ${r} ${b})
    else()
        set(own ${b})
        set(others ${r} ${g})
    endif()
    list(GET others 0 first)
    list(GET others 1 second)
    if(first GREATER second)
        math(EXPR lead "${own} - ${first}")
    else()
        math(EXPR lead "${own} - ${second}")
    endif()
    if(lead LESS 40)
        message(FATAL_ERROR "${OUT} at ${x},${y} is ${rgba}: expected ${what}")
    endif()
endfunction()

expect_colour(640 360 green "open grass at the view's centre")
expect_colour(180 330 red "the worker house's roof")
expect_colour(1250 200 blue "the river")
