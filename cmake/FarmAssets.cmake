# Generated assets. Each generator writes its files into ${FARM_GEN_DIR}/<group>/ and a
# manifest.tsv there with one "resource-name<TAB>absolute-path" line per file.
# tools/embed turns all manifests into the farm_assets library.
set(FARM_GEN_DIR ${CMAKE_BINARY_DIR}/gen)
file(MAKE_DIRECTORY ${FARM_GEN_DIR})
set_property(GLOBAL PROPERTY FARM_ASSET_MANIFESTS "")
set_property(GLOBAL PROPERTY FARM_ASSET_TARGETS "")

# farm_asset_group(<group> [REUSABLE] COMMAND <cmd...> DEPENDS <files/targets...>)
# Adds target gen_<group>. The command must write ${FARM_GEN_DIR}/<group>/manifest.tsv.
# REUSABLE groups (slow ones: pictures, sounds) are taken as they are from
# FARM_REUSE_GEN_DIR when that is set.
function(farm_asset_group group)
    cmake_parse_arguments(ARG "REUSABLE" "" "COMMAND;DEPENDS" ${ARGN})
    if(ARG_REUSABLE AND FARM_REUSE_GEN_DIR)
        set(manifest ${FARM_REUSE_GEN_DIR}/${group}/manifest.tsv)
        if(NOT EXISTS ${manifest})
            message(FATAL_ERROR "FARM_REUSE_GEN_DIR has no ${group}/manifest.tsv: ${manifest}")
        endif()
        add_custom_target(gen_${group})
    else()
        set(out ${FARM_GEN_DIR}/${group})
        set(manifest ${out}/manifest.tsv)
        add_custom_command(OUTPUT ${manifest}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
            COMMAND ${ARG_COMMAND}
            DEPENDS ${ARG_DEPENDS}
            WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
            COMMENT "Generating ${group} assets"
            VERBATIM)
        add_custom_target(gen_${group} DEPENDS ${manifest})
    endif()
    set_property(GLOBAL APPEND PROPERTY FARM_ASSET_MANIFESTS ${manifest})
    set_property(GLOBAL APPEND PROPERTY FARM_ASSET_TARGETS gen_${group})
    set(FARM_GROUP_DIR_${group} ${FARM_GEN_DIR}/${group} PARENT_SCOPE)
endfunction()

# The folder a group's files are read from (the reused one in a sanitizer build).
function(farm_asset_dir group outvar)
    get_property(manifests GLOBAL PROPERTY FARM_ASSET_MANIFESTS)
    foreach(m ${manifests})
        get_filename_component(d ${m} DIRECTORY)
        get_filename_component(g ${d} NAME)
        if(g STREQUAL group)
            set(${outvar} ${d} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "no asset group named ${group}")
endfunction()
