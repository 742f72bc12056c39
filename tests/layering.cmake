# Which way the includes point. Each folder has a rank; a file may include its own folder's
# headers and those of folders ranked below it, never above or beside it, so that no two folders
# include each other; and no two files include each other. The arithmetic at the bottom includes no Qt header, and outside windows/
# only the tests make a designed window by its class.
#   cmake -DSOURCE_DIR=... -P layering.cmake
cmake_minimum_required(VERSION 3.25)
set(ranks
    core 0
    imaging 1 platform 1
    words 2
    windows 2 labs 2
    language 3 aids 3
    pictures 4 aids/explain 4 aids/playback 4 aids/help 4
    app/kinds 5 aids/plots 5 aids/practice 5
    app/desk 6 app/cli 6
    app 7)
set(qt_free core imaging words)

# Every header, by name, and the folder it belongs to.
set(folders)
list(LENGTH ranks count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
    list(GET ranks ${i} folder)
    math(EXPR j "${i} + 1")
    list(GET ranks ${j} rank)
    set(rank_of_${folder} ${rank})
    list(APPEND folders ${folder})
    file(GLOB headers RELATIVE ${SOURCE_DIR}/${folder} ${SOURCE_DIR}/${folder}/*.h)
    foreach(header ${headers})
        if(DEFINED home_of_${header})
            message(FATAL_ERROR "${header} is in both ${home_of_${header}} and ${folder}")
        endif()
        set(home_of_${header} ${folder})
    endforeach()
endforeach()

set(faults)
set(units)
foreach(folder ${folders})
    file(GLOB sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
    foreach(source ${sources})
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
        file(STRINGS ${source} includes REGEX "^#include ")
        foreach(line ${includes})
            if(line MATCHES "^#include <Q" AND folder IN_LIST qt_free)
                list(APPEND faults "${shown}: a Qt header in a folder without Qt: ${line}")
            endif()
            if(NOT line MATCHES "^#include \"([^\"]+)\"")
                continue()
            endif()
            set(header ${CMAKE_MATCH_1})
            if(header MATCHES "^form[1-5]\\.h$" AND NOT folder STREQUAL "windows")
                list(APPEND faults "${shown}: includes ${header}, but windows are made by the flow")
            endif()
            if(NOT DEFINED home_of_${header})
                continue()  # generated, or from a library
            endif()
            set(home ${home_of_${header}})
            get_filename_component(unit ${source} NAME_WE)
            get_filename_component(included_unit ${header} NAME_WE)
            if(NOT unit STREQUAL included_unit)
                list(APPEND units ${unit})
                list(APPEND includes_of_${unit} ${included_unit})
            endif()
            if(NOT home STREQUAL folder AND NOT rank_of_${home} LESS rank_of_${folder})
                list(APPEND faults "${shown}: includes ${header} from ${home}, which is not below")
            endif()
        endforeach()
    endforeach()
endforeach()

# No two classes or files include each other, within a folder either.
list(REMOVE_DUPLICATES units)
foreach(unit ${units})
    foreach(other ${includes_of_${unit}})
        if(unit IN_LIST includes_of_${other} AND unit STRLESS other)
            list(APPEND faults "${unit} and ${other} include each other")
        endif()
    endforeach()
endforeach()

# The program's entry and the benchmarks may use any folder, but make no window by its class.
file(GLOB outside ${SOURCE_DIR}/main.cpp ${SOURCE_DIR}/bench/*.cpp ${SOURCE_DIR}/bench/*.h)
foreach(source ${outside})
    file(STRINGS ${source} includes REGEX "^#include \"form[1-5]\\.h\"")
    if(includes)
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
        list(APPEND faults "${shown}: ${includes}, but windows are made by the flow")
    endif()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "the includes point the wrong way:\n  ${text}")
endif()
list(LENGTH folders folder_count)
message(STATUS "layering: the includes of ${folder_count} folders point down")
