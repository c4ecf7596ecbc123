# Runs farm headless twice with one script: checks the exit code, the screenshots' size and a
# pixel of the splash they show, that both runs drew the same pictures, and that the game's
# files landed in DIR/data/ of --data-dir DIR.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/HeadlessChecks.cmake)
file(REMOVE_RECURSE ${OUT})

# One headless run into ${dir}; its exit code must be the script's.
function(run_farm dir)
    file(REMOVE_RECURSE ${dir})
    file(MAKE_DIRECTORY ${dir})
    run_farm_headless(7 ${dir} --headless --window 640x360 --frames 100 --seed 1
        --clock-start 1700000000000 --data-dir ${dir}/storage --script ${SCRIPT}
        --screenshot ${dir}/last.png)
    # SDL's own complaint about a missing runtime folder is harmless here.
    string(REGEX REPLACE "[^\n]*XDG_RUNTIME_DIR[^\n]*" "" err "${farm_errors}")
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

# The logo splash fills the screen in its green while its logo sits in the middle: a black or
# empty frame fails here.
function(check_pixel file x y expected)
    read_pixel(${file} ${x} ${y} rgba)
    if(NOT rgba STREQUAL expected)
        message(FATAL_ERROR "${file} at ${x},${y} is ${rgba}, expected ${expected}")
    endif()
endfunction()
foreach(shot middle.png last.png)
    check_pixel(${OUT}/first/${shot} 4 4 "100 180 60 255")
    check_pixel(${OUT}/first/${shot} 635 355 "100 180 60 255")
endforeach()

# The sound setting is stored at every start, in the data folder inside the storage folder.
set(stored ${OUT}/first/storage/data/sound)
if(NOT EXISTS ${stored})
    message(FATAL_ERROR "no ${stored}: the game's files are not in DIR/data/")
endif()
file(READ ${stored} sound)
if(NOT sound STREQUAL "true")
    message(FATAL_ERROR "${stored} holds \"${sound}\", expected \"true\"")
endif()
if(EXISTS ${OUT}/first/storage/data/data)
    message(FATAL_ERROR "the game's files went into data/data/")
endif()

# Same seed, same clock, same script: the same pictures.
foreach(shot middle.png last.png)
    file(SHA256 ${OUT}/first/${shot} first)
    file(SHA256 ${OUT}/second/${shot} second)
    if(NOT first STREQUAL second)
        message(FATAL_ERROR "two equal headless runs drew different ${shot}")
    endif()
endforeach()
