# Plays headless from the main menu into the first farm (menu_path.script): every screen's
# screenshot is kept in OUT and checked at one pixel, and the first run leaves no save behind
# (the tutorial has only begun).
#   -DFARM=<farm binary> -DPNG_PIXEL=<png_pixel tool> -DSCRIPT=<script> -DOUT=<folder>
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/HeadlessChecks.cmake)
run_farm_headless(0 ${OUT} --headless --frames 400 --seed 1 --clock-start 1700000000000
    --data-dir ${OUT}/storage --script ${SCRIPT})

# Whether a colour channel leads at a pixel of a screenshot by a clear margin, into `result`.
function(leads picture x y channel result)
    channel_lead(${OUT}/${picture} ${x} ${y} ${channel} lead rgba)
    if(lead LESS 20)
        set(${result} FALSE PARENT_SCOPE)
    else()
        set(${result} TRUE PARENT_SCOPE)
    endif()
    set(last_rgba "${rgba}" PARENT_SCOPE)
endfunction()

function(expect_lead picture x y channel what)
    leads(${picture} ${x} ${y} ${channel} found)
    if(NOT found)
        message(FATAL_ERROR "${picture} at ${x},${y} is ${last_rgba}: expected ${what}")
    endif()
endfunction()

expect_lead(menu.png 920 210 green "the menu's green play button")
expect_lead(settings.png 1080 230 green "the play button beside the settings panel")
expect_lead(support.png 640 480 red "the support screen's warm box")
expect_lead(name.png 200 450 red "the name screen's light band")
expect_lead(story.png 200 450 red "the story's light band")
# The first farm, or over it Sohrab's opening conversation once the quests run.
leads(farm.png 640 360 green grass)
if(NOT grass)
    leads(farm.png 200 520 red warm)
    separate_arguments(bar UNIX_COMMAND "${last_rgba}")
    list(GET bar 1 barGreen)
    if(NOT warm OR barGreen LESS 200)
        message(FATAL_ERROR "farm.png is neither open grass at 640,360 nor the first "
                            "conversation's light bar at 200,520 (${last_rgba})")
    endif()
endif()
read_pixel(${OUT}/loading.png 640 100 loading)
separate_arguments(loading UNIX_COMMAND "${loading}")
list(GET loading 0 loadingRed)
if(loadingRed GREATER 40)
    message(FATAL_ERROR "loading.png is not the black loading screen")
endif()
if(EXISTS ${OUT}/storage/data/tolvemarsave.dat)
    message(FATAL_ERROR "a save was written during the tutorial's first stage")
endif()
