# The layers of the tree, written once. The build gives each library the
# include folders of its own row and nothing else, so an include that runs up
# a layer does not compile; tests/layers reads every layer's #include lines
# against the same rows. tests/, bench/ and tools/ may include anything.
#
# converter_layer(<layer> <folder> [BARE] [INCLUDES <layer>...])
#   <folder>  from the repository root. A file belongs to the layer with the
#             longest folder holding it, so a library's public include/
#             folder is a layer of its own above its sources.
#   BARE      its headers are included by bare name ("MediaCore.h"): the
#             platform libraries' public headers and the records. The others
#             are included by folder name ("foundation/...", "model/...").
#   INCLUDES  every layer its files may include besides their own.
macro(converter_layer layer folder)
    cmake_parse_arguments(_layer "BARE" "" "INCLUDES" ${ARGN})
    list(APPEND CONVERTER_LAYERS ${layer})
    set(CONVERTER_LAYER_${layer}_FOLDER ${folder})
    set(CONVERTER_LAYER_${layer}_BARE ${_layer_BARE})
    set(CONVERTER_LAYER_${layer}_INCLUDES ${_layer_INCLUDES})
endmacro()

set(CONVERTER_LAYERS "")
# platform/: the records, the Foundation stand-ins, the usage tracker, the
# picture pipeline (internal to the engine and the player), the engine and the
# player. Above platform/ the libraries are reached only by their public headers.
converter_layer(records            platform/records               BARE)
converter_layer(foundation         platform/foundation)
converter_layer(MfSensorsAnalytics platform/sensors/include       BARE)
converter_layer(sensors            platform/sensors               INCLUDES MfSensorsAnalytics)
converter_layer(media              platform/media                 INCLUDES records)
converter_layer(MediaCore          platform/mediacore/include     BARE INCLUDES records)
converter_layer(mediacore          platform/mediacore             INCLUDES MediaCore records media)
converter_layer(playback           platform/mediaplayer/playback  INCLUDES records media)
converter_layer(MediaPlayer        platform/mediaplayer/include   BARE INCLUDES MediaCore records foundation)
converter_layer(mediaplayer        platform/mediaplayer
    INCLUDES MediaPlayer MediaCore records foundation media playback)
# model/ and controls/ side by side, then jobs/ (which knows no widget), then
# editor/, then app/.
converter_layer(model              model       INCLUDES foundation MediaCore records)
converter_layer(controls           controls    INCLUDES foundation)
converter_layer(jobs               jobs        INCLUDES model foundation MediaCore records)
converter_layer(editor             editor
    INCLUDES jobs model controls foundation MediaPlayer MediaCore records)
converter_layer(app                app
    INCLUDES editor jobs model controls foundation MediaPlayer MediaCore MfSensorsAnalytics records)

# The folders where a layer's headers are found: its own folder for a bare
# layer; for the others a folder of this build holding one link named after
# the layer's folder, so that "model/X.h" finds model/ and nothing beside it.
function(converter_layer_include_dirs layer out)
    set(folder ${CMAKE_SOURCE_DIR}/${CONVERTER_LAYER_${layer}_FOLDER})
    if(CONVERTER_LAYER_${layer}_BARE)
        set(${out} ${folder} PARENT_SCOPE)
        return()
    endif()
    get_filename_component(name ${folder} NAME)
    set(links ${CMAKE_BINARY_DIR}/layers/${layer})
    set(linked "")
    if(IS_SYMLINK ${links}/${name})
        file(READ_SYMLINK ${links}/${name} linked)
    endif()
    if(NOT linked STREQUAL folder)
        file(REMOVE_RECURSE ${links})
        file(MAKE_DIRECTORY ${links})
        file(CREATE_LINK ${folder} ${links}/${name} SYMBOLIC)
    endif()
    set(${out} ${links} PARENT_SCOPE)
endfunction()

# A target of <layer> compiles against its row's folders only. Libraries
# export no folder of theirs besides the frameworks' public headers, so what a
# target may include is its row, not what it happens to link.
function(converter_in_layer target layer)
    if(NOT DEFINED CONVERTER_LAYER_${layer}_FOLDER)
        message(FATAL_ERROR "converter_in_layer: no layer named ${layer} in cmake/Layers.cmake")
    endif()
    set(dirs "")
    foreach(seen ${layer} ${CONVERTER_LAYER_${layer}_INCLUDES})
        converter_layer_include_dirs(${seen} dir)
        list(APPEND dirs ${dir})
    endforeach()
    target_include_directories(${target} PRIVATE ${dirs})
endfunction()

# Tests and benchmarks see every layer, each where its includes find it.
function(converter_sees_every_layer target scope)
    set(dirs "")
    foreach(layer ${CONVERTER_LAYERS})
        converter_layer_include_dirs(${layer} dir)
        list(APPEND dirs ${dir})
    endforeach()
    target_include_directories(${target} ${scope} ${dirs})
endfunction()
