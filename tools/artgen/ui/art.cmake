# The interface pictures: HUD, dialogs, menus, avatars, splash logos and the window icon.
file(GLOB artgen_ui_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp
    ${CMAKE_CURRENT_LIST_DIR}/*.h)

# The pictures that carry Persian encode it with the game's glyph code and draw the stored
# presentation forms with the game's font.
if(TARGET glyphcode)
    target_link_libraries(artgen PRIVATE glyphcode)
endif()
set(ARTGEN_UI_FONT ${FARM_VAZIRMATN_DIR}/Vazirmatn-Bold.ttf)
set(ARTGEN_UI_GLYPH_TABLE ${CMAKE_SOURCE_DIR}/assets/fonts/glyphcode.tsv)
target_compile_definitions(artgen PRIVATE
    ARTGEN_UI_FONT="${ARTGEN_UI_FONT}" ARTGEN_UI_GLYPH_TABLE="${ARTGEN_UI_GLYPH_TABLE}")

farm_asset_group(ui REUSABLE
    COMMAND $<TARGET_FILE:artgen> --group ui --out ${FARM_GEN_DIR}/ui
    DEPENDS artgen ${artgen_ui_sources} ${ARTGEN_UI_FONT} ${ARTGEN_UI_GLYPH_TABLE})

# Contact sheets and the farm-screen mock-up for review.
artgen_sheets(ui_art_sheet ui "Writing the interface contact sheets")
# The cast sheet sets the walkers and portraits of the world group beside the menu figures.
add_dependencies(ui_art_sheet gen_world)
