# The build fails on an include that goes up the layers: every folder that layer_folder() named
# may include only the folders of the targets its target links (directly or through others), and
# one that layer_folder_as() named also its target's own. The table is written here from the
# targets of cmake/layers.cmake and CMakeLists.txt; cmake/check_layer_includes.cmake reads it and
# the includes of src/, tests/, bench/, fuzz/ and tools/ before anything is compiled.

# Every target of this project that `target` links, directly or through others, into `out`.
function(layer_links target out)
    set(found)
    set(pending ${target})
    while(pending)
        list(POP_FRONT pending current)
        get_target_property(type ${current} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
        else()
            get_target_property(links ${current} LINK_LIBRARIES)
        endif()
        foreach(link ${links})
            if(TARGET ${link} AND NOT link IN_LIST found)
                get_target_property(imported ${link} IMPORTED)
                if(NOT imported)
                    list(APPEND found ${link})
                    list(APPEND pending ${link})
                endif()
            endif()
        endforeach()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

get_property(layer_entries GLOBAL PROPERTY SUPERMARKET_LAYER_FOLDERS)
foreach(entry ${layer_entries})
    string(REPLACE "=" ";" entry "${entry}")
    list(GET entry 0 folder)
    list(GET entry 1 target)
    list(GET entry 2 kind)
    set("target_of_${folder}" ${target})
    list(APPEND layer_folders ${folder})
    if(kind STREQUAL "own")
        set(folder_of_${target} ${folder})
        list(APPEND layer_targets ${target})
    endif()
endforeach()

set(layer_table "# Written by cmake/layer_check.cmake: the folders each layer folder may include.\n")
foreach(folder ${layer_folders})
    set(target ${target_of_${folder}})
    set(uses ${folder})
    layer_links(${target} links)
    foreach(link ${target} ${links})
        if(DEFINED folder_of_${link})
            list(APPEND uses ${folder_of_${link}})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES uses)
    list(SORT uses)
    string(APPEND layer_table "set(\"layer_target_${folder}\" ${target})\n"
                              "set(\"layer_uses_${folder}\" \"${uses}\")\n")
endforeach()
string(APPEND layer_table "set(layer_folders \"${layer_folders}\")\n")
set(layer_table_file ${CMAKE_BINARY_DIR}/layer_table.cmake)
file(CONFIGURE OUTPUT ${layer_table_file} CONTENT "${layer_table}" @ONLY)

set(layer_check_script ${CMAKE_SOURCE_DIR}/cmake/check_layer_includes.cmake)
set(layer_checked_files)
foreach(folder src tests bench fuzz tools)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND layer_checked_files ${files})
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/layer_check.stamp
                   COMMAND ${CMAKE_COMMAND} -DLAYER_TABLE=${layer_table_file} -DROOT=${CMAKE_SOURCE_DIR}
                           -P ${layer_check_script}
                   COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/layer_check.stamp
                   DEPENDS ${layer_table_file} ${layer_check_script} ${layer_checked_files}
                   COMMENT "Checking that every include goes down the layers")
add_custom_target(layer_check ALL DEPENDS ${CMAKE_BINARY_DIR}/layer_check.stamp)
foreach(target ${layer_targets})
    add_dependencies(${target} layer_check)
endforeach()

# The check itself, on a small tree with one include up a layer.
add_test(NAME layers.check_finds_upward_includes
         COMMAND ${CMAKE_COMMAND} -DCHECK_SCRIPT=${layer_check_script} -DLAYER_TABLE=${layer_table_file}
                 -DFIXTURE=${CMAKE_SOURCE_DIR}/tests/layers/fixture -DWORK=${CMAKE_BINARY_DIR}/layer-check-test
                 -P ${CMAKE_SOURCE_DIR}/tests/layers/check_layer_includes_test.cmake)
