# Fails when a file of a layer includes a file of a layer that its row in
# cmake/Layers.cmake does not name:
#   cmake -DSOURCE_DIR=<tree> -P tests/layers/CheckLayers.cmake
# An include is looked for as the compiler would: beside the including file,
# by folder name ("model/X.h") or bare name ("MediaCore.h"), then from the
# root or platform/ (where the tree once found everything). An include found
# nowhere in the tree (Qt, FFmpeg, the standard library) is not judged.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/Layers.cmake)
file(REAL_PATH ${SOURCE_DIR} root)

# The layer whose folder is the longest to hold <path> (relative to the root),
# or "" when none holds it.
function(layer_of path out)
    set(best "")
    set(best_length 0)
    foreach(layer ${CONVERTER_LAYERS})
        set(folder ${CONVERTER_LAYER_${layer}_FOLDER})
        string(LENGTH "${folder}" length)
        string(FIND "${path}" "${folder}/" at)
        if(at EQUAL 0 AND length GREATER best_length)
            set(best ${layer})
            set(best_length ${length})
        endif()
    endforeach()
    set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The file of the tree (relative to the root) that `#include <name>` in a file
# of <dir> reaches, or "" when it reaches none.
function(resolve_include dir name out)
    set(candidates ${dir}/${name})
    string(REGEX MATCH "^[^/]+" first "${name}")
    foreach(layer ${CONVERTER_LAYERS})
        set(folder ${root}/${CONVERTER_LAYER_${layer}_FOLDER})
        get_filename_component(folder_name ${folder} NAME)
        get_filename_component(parent ${folder} DIRECTORY)
        if(CONVERTER_LAYER_${layer}_BARE)
            list(APPEND candidates ${folder}/${name})
        elseif(first STREQUAL folder_name)
            list(APPEND candidates ${parent}/${name})
        endif()
    endforeach()
    list(APPEND candidates ${root}/${name} ${root}/platform/${name})
    foreach(candidate ${candidates})
        if(EXISTS ${candidate} AND NOT IS_DIRECTORY ${candidate})
            file(REAL_PATH ${candidate} found)
            file(RELATIVE_PATH found ${root} ${found})
            if(NOT found MATCHES "^\\.\\./")
                set(${out} ${found} PARENT_SCOPE)
                return()
            endif()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

set(include_line "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
set(checked 0)
set(offences 0)
foreach(layer ${CONVERTER_LAYERS})
    set(folder ${CONVERTER_LAYER_${layer}_FOLDER})
    file(GLOB_RECURSE files RELATIVE ${root}
        ${root}/${folder}/*.h ${root}/${folder}/*.hpp ${root}/${folder}/*.c ${root}/${folder}/*.cpp)
    foreach(file ${files})
        layer_of(${file} owner)
        if(NOT owner STREQUAL layer)
            continue()  # judged with the deeper layer that holds it
        endif()
        math(EXPR checked "${checked} + 1")
        get_filename_component(dir ${root}/${file} DIRECTORY)
        file(STRINGS ${root}/${file} lines REGEX "${include_line}")
        foreach(line ${lines})
            string(REGEX MATCH "${include_line}" matched "${line}")
            set(name ${CMAKE_MATCH_1})
            resolve_include(${dir} ${name} found)
            if(found STREQUAL "")
                continue()
            endif()
            layer_of(${found} reached)
            if(reached STREQUAL layer OR reached IN_LIST CONVERTER_LAYER_${layer}_INCLUDES)
                continue()
            endif()
            if(reached STREQUAL "")
                set(reached "no layer")
            endif()
            string(REPLACE ";" " " row "${CONVERTER_LAYER_${layer}_INCLUDES}")
            message("${file}: #include \"${name}\" reaches ${found} (${reached}); "
                "${layer} may include only ${layer} ${row}")
            math(EXPR offences "${offences} + 1")
        endforeach()
    endforeach()
endforeach()

if(offences GREATER 0)
    message(FATAL_ERROR "Includes that run up a layer: ${offences}, in ${checked} files checked "
        "(the rows are in cmake/Layers.cmake)")
endif()
message(STATUS "${checked} files checked: no include runs up a layer")
