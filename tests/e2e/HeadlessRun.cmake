# Runs farm headless twice with one script: checks the exit code, the screenshots' size, and
# that both runs drew the same pictures.
file(REMOVE_RECURSE ${OUT})

# One headless run into ${dir}; its exit code must be the script's.
function(run_farm dir)
    file(REMOVE_RECURSE ${dir})
    file(MAKE_DIRECTORY ${dir}/data)
    execute_process(
        COMMAND ${FARM} --headless --window 640x360 --frames 100 --seed 1
                --clock-start 1700000000000 --data-dir ${dir}/data --script ${SCRIPT}
                --screenshot ${dir}/last.png
        WORKING_DIRECTORY ${dir}
        RESULT_VARIABLE code
        OUTPUT_VARIABLE out
        ERROR_VARIABLE err)
    if(NOT code EQUAL 7)
        message(FATAL_ERROR "farm exited with ${code}, expected the script's 7\n${out}\n${err}")
    endif()
    # SDL's own complaint about a missing runtime folder is harmless here.
    string(REGEX REPLACE "[^\n]*XDG_RUNTIME_DIR[^\n]*" "" err "${err}")
    if(err MATCHES "error")
        message(FATAL_ERROR "farm reported an error:\n${err}")
    endif()
endfunction()

run_farm(${OUT}/first)
run_farm(${OUT}/second)

# A PNG's size sits in its header chunk: width and height as big-endian 32-bit numbers.
function(check_png file width height)
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "no screenshot ${file}")
    endif()
    file(READ ${file} signature LIMIT 8 HEX)
    if(NOT signature STREQUAL "89504e470d0a1a0a")
        message(FATAL_ERROR "${file} is not a PNG file")
    endif()
    file(READ ${file} size OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING ${size} 0 8 wHex)
    string(SUBSTRING ${size} 8 8 hHex)
    math(EXPR w "0x${wHex}")
    math(EXPR h "0x${hHex}")
    if(NOT w EQUAL ${width} OR NOT h EQUAL ${height})
        message(FATAL_ERROR "${file} is ${w}x${h}, expected ${width}x${height}")
    endif()
endfunction()

check_png(${OUT}/first/middle.png 640 360)
check_png(${OUT}/first/last.png 640 360)

# Same seed, same clock, same script: the same pictures.
foreach(shot middle.png last.png)
    file(SHA256 ${OUT}/first/${shot} first)
    file(SHA256 ${OUT}/second/${shot} second)
    if(NOT first STREQUAL second)
        message(FATAL_ERROR "two equal headless runs drew different ${shot}")
    endif()
endforeach()
