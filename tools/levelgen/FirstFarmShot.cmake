# Starts the game headless on a 16:9 screen, lets it enter the first farm and checks the
# screenshot at the default zoom: open grass in the middle (where the first garden goes), the
# worker house's red roof left of it, the river's water at the right.
#   -DFARM=<farm binary> -DPNG_PIXEL=<png_pixel tool> -DOUT=<picture to write>
#   -DSCRIPT=<input script that plays from the main menu into the farm>
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/HeadlessChecks.cmake)
get_filename_component(dir ${OUT} DIRECTORY)
run_farm_headless(0 ${dir} --headless --frames 300 --script ${SCRIPT} --screenshot ${OUT})

# Which colour channel leads at a pixel, by a clear margin.
function(expect_colour x y channel what)
    channel_lead(${OUT} ${x} ${y} ${channel} lead rgba)
    if(lead LESS 40)
        message(FATAL_ERROR "${OUT} at ${x},${y} is ${rgba}: expected ${what}")
    endif()
endfunction()

expect_colour(640 360 green "open grass at the view's centre")
expect_colour(180 330 red "the worker house's roof")
expect_colour(1250 200 blue "the river")
