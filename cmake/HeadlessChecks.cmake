# For the scripts (cmake -P) that run the farm binary headless and check its screenshots;
# they receive FARM (the binary) and PNG_PIXEL (the pixel reader).

# Runs FARM in `dir` with the arguments after `dir`, and fails unless it exits with `expected`.
# What it wrote to standard error is left in farm_errors.
function(run_farm_headless expected dir)
    execute_process(COMMAND ${FARM} ${ARGN}
        WORKING_DIRECTORY ${dir}
        RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL expected)
        message(FATAL_ERROR "farm exited with ${code}, expected ${expected}\n${out}\n${err}")
    endif()
    set(farm_errors "${err}" PARENT_SCOPE)
endfunction()

# The pixel at x,y of a PNG file as "r g b a", into `result`.
function(read_pixel picture x y result)
    execute_process(COMMAND ${PNG_PIXEL} ${picture} ${x} ${y}
        RESULT_VARIABLE code OUTPUT_VARIABLE rgba ERROR_VARIABLE err
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "cannot read a pixel of ${picture}: ${err}")
    endif()
    set(${result} "${rgba}" PARENT_SCOPE)
endfunction()

# By how much a colour channel ("red", "green" or "blue") leads the larger of the other two at
# a pixel, into `lead`; the pixel itself into `rgba`.
function(channel_lead picture x y channel lead rgba)
    read_pixel(${picture} ${x} ${y} pixel)
    separate_arguments(parts UNIX_COMMAND "${pixel}")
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
    if(second GREATER first)
        set(first ${second})
    endif()
    math(EXPR difference "${own} - ${first}")
    set(${lead} ${difference} PARENT_SCOPE)
    set(${rgba} "${pixel}" PARENT_SCOPE)
endfunction()
