# The layer check run on a small tree of its own, written here: it must name
# every include that runs up a layer, none of the allowed ones, and fail.
#   cmake -DWORK_DIR=<scratch folder> -P tests/layers/CheckLayersSelfTest.cmake
cmake_minimum_required(VERSION 3.25)
set(tree ${WORK_DIR}/layers-self-test)
file(REMOVE_RECURSE ${tree})
# Headers to reach.
file(WRITE ${tree}/model/Below.h "#pragma once\n")
file(WRITE ${tree}/controls/Widget.h "#pragma once\n")
file(WRITE ${tree}/app/Above.h "#pragma once\n")
file(WRITE ${tree}/platform/mediacore/include/MediaCore.h "#pragma once\n")
file(WRITE ${tree}/platform/media/Inside.h "#pragma once\n")
# Allowed: downward, the engine's public header, beside itself, not ours.
file(WRITE ${tree}/jobs/Allowed.cpp
    "#include \"model/Below.h\"\n#include \"MediaCore.h\"\n#include \"Allowed.h\"\n#include <QString>\n")
file(WRITE ${tree}/jobs/Allowed.h "#pragma once\n")
# Each runs up a layer.
set(offenders
    jobs/IncludesApp.cpp          "#include \"app/Above.h\""
    jobs/IncludesWidgets.cpp      "  #  include <controls/Widget.h>"
    jobs/ClimbsRelatively.cpp     "#include \"../app/Above.h\""
    app/IntoThePipeline.cpp       "#include \"media/Inside.h\""
    platform/media/IntoEngine.h   "#include \"MediaCore.h\"")
set(expected "")
while(offenders)
    list(POP_FRONT offenders path text)
    file(WRITE ${tree}/${path} "// a comment first\n${text}\n")
    list(APPEND expected ${path})
endwhile()

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
set(faults "")
if(result EQUAL 0)
    list(APPEND faults "the check passed")
endif()
foreach(path ${expected})
    string(FIND "${output}" "${path}: #include" at)
    if(at EQUAL -1)
        list(APPEND faults "${path} not named")
    endif()
endforeach()
string(FIND "${output}" "jobs/Allowed" at)
if(NOT at EQUAL -1)
    list(APPEND faults "an allowed include named")
endif()
list(LENGTH expected count)
string(FIND "${output}" "Includes that run up a layer: ${count}," at)
if(at EQUAL -1)
    list(APPEND faults "not ${count} offences counted")
endif()
if(faults)
    message(FATAL_ERROR "The layer check missed: ${faults}")
endif()
message(STATUS "The layer check named all ${count} upward includes and failed")
