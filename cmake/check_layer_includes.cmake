# Fails when a file includes a header of a layer that its own layer does not link, or when a
# layer's tests link layers that the layer itself does not:
#   cmake -DLAYER_TABLE=FILE -DROOT=DIR -P check_layer_includes.cmake
#
# LAYER_TABLE (written by cmake/layer_check.cmake) names every layer folder (or file), relative
# to ROOT, and the folders each may include: its own and those of the targets it links, directly
# or through others. The files of src/, tests/, bench/, fuzz/ and tools/ are checked, each as the
# layer of the deepest folder (or the file itself) that the table names. An include "a/b/C.h"
# belongs to the deepest folder of src/a/b (else of tests/a/b) that is a layer; includes without
# a folder and those of no layer (the system's, the libraries') are not checked. A test folder's
# helpers may also be included by the tests of any layer that may use everything those helpers
# use. The tests of src/X (tests/X) may link the layers of src/ that src/X may, and test helpers
# that link no others.
cmake_minimum_required(VERSION 3.25)
if(NOT LAYER_TABLE OR NOT ROOT)
    message(FATAL_ERROR "usage: cmake -DLAYER_TABLE=FILE -DROOT=DIR -P check_layer_includes.cmake")
endif()
include(${LAYER_TABLE})

# The layer folder that holds `path` (relative to ROOT), the path itself when the table names
# it, or "" for none.
function(layer_folder_of path out)
    set(folder "${path}")
    while(TRUE)
        if(DEFINED "layer_uses_${folder}")
            set(${out} "${folder}" PARENT_SCOPE)
            return()
        endif()
        if(NOT folder MATCHES "/")
            break()
        endif()
        string(REGEX REPLACE "/[^/]*$" "" folder "${folder}")
    endwhile()
    set(${out} "" PARENT_SCOPE)
endfunction()

# Whether the layer `user` may include headers of the layer `used`.
function(layer_may_use user used out)
    set(${out} TRUE PARENT_SCOPE)
    if(used IN_LIST "layer_uses_${user}")
        return()
    endif()
    if(used MATCHES "^tests/" AND user MATCHES "^tests/")
        set(helpers_use ${layer_uses_${used}})
        list(REMOVE_ITEM helpers_use "${used}")
        foreach(folder ${helpers_use})
            if(NOT folder IN_LIST "layer_uses_${user}")
                set(${out} FALSE PARENT_SCOPE)
                return()
            endif()
        endforeach()
        return()
    endif()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

# The line number of the first line of `file` that is `text`.
function(line_number_of file text out)
    file(READ "${ROOT}/${file}" content)
    string(FIND "${content}" "${text}" at)
    string(SUBSTRING "${content}" 0 ${at} before)
    string(REGEX REPLACE "[^\n]" "" newlines "${before}")
    string(LENGTH "${newlines}" count)
    math(EXPR line "${count} + 1")
    set(${out} ${line} PARENT_SCOPE)
endfunction()

set(files)
foreach(folder src tests bench fuzz tools)
    file(GLOB_RECURSE found RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    list(APPEND files ${found})
endforeach()
list(SORT files)
set(faults 0)
foreach(file ${files})
    layer_folder_of("${file}" user)
    if(NOT user)
        continue()
    endif()
    file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*/")
    foreach(line ${includes})
        string(REGEX MATCH "[\"<]([^\">]+)[\">]" unused "${line}")
        set(header "${CMAKE_MATCH_1}")
        if(NOT DEFINED "layer_of_${header}")
            layer_folder_of("src/${header}" used)
            if(NOT used)
                layer_folder_of("tests/${header}" used)
            endif()
            set("layer_of_${header}" "${used}")
        endif()
        set(used "${layer_of_${header}}")
        if(NOT used OR used STREQUAL user)
            continue()
        endif()
        if(NOT DEFINED "may_${user}_use_${used}")
            layer_may_use("${user}" "${used}" allowed)
            set("may_${user}_use_${used}" ${allowed})
        endif()
        if(NOT "${may_${user}_use_${used}}")
            line_number_of("${file}" "${line}" number)
            list(JOIN "layer_uses_${user}" ", " may)
            message(NOTICE "${file}:${number}: error: includes \"${header}\" of ${used} (${layer_target_${used}}), "
                           "which ${user} (${layer_target_${user}}) does not link; it may include ${may}")
            math(EXPR faults "${faults} + 1")
        endif()
    endforeach()
endforeach()

# A layer's tests link no layer of src/ that the layer does not, nor through a test helper.
foreach(tests ${layer_folders})
    string(REGEX REPLACE "^tests/" "src/" layer "${tests}")
    if(NOT tests MATCHES "^tests/" OR NOT DEFINED "layer_uses_${layer}")
        continue()
    endif()
    set(above ${layer_uses_${tests}})
    list(FILTER above INCLUDE REGEX "^src/")
    list(REMOVE_ITEM above ${layer_uses_${layer}})
    if(above)
        list(JOIN above ", " above)
        message(NOTICE "${tests}: error: its tests (${layer_target_${tests}}) link ${above}, "
                       "which ${layer} (${layer_target_${layer}}) does not link")
        math(EXPR faults "${faults} + 1")
    endif()
endforeach()

if(faults GREATER 0)
    message(FATAL_ERROR "${faults} use(s) of a layer above: a layer may include only what it links in "
                        "cmake/layers.cmake (see docs/architecture.md)")
endif()
