# Writes DevRevisions.h: for the library project and each source part, the revision
# identification from version control (file name, commit, date and time, state).
# Run at build time: cmake -DSOURCE_DIR=<src/devlib> -DOUTPUT=<header> -P Revisions.cmake
find_package(Git QUIET)

function(revision_of file result)
    set(commit "unknown")
    set(stamp "unknown")
    set(state "Unknown")
    if(GIT_FOUND)
        execute_process(
            COMMAND ${GIT_EXECUTABLE} log -1 --format=%h\ %ad --date=format:%Y/%m/%d\ %H:%M:%S
                    -- ${file}
            WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE last RESULT_VARIABLE failed
            OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        execute_process(
            COMMAND ${GIT_EXECUTABLE} status --porcelain -- ${file}
            WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE changes
            OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(NOT failed AND last MATCHES "^([^ ]+) (.+)$")
            set(commit "${CMAKE_MATCH_1}")
            set(stamp "${CMAKE_MATCH_2}")
            set(state "Committed")
        elseif(NOT failed)
            set(state "New")
        endif()
        if(changes AND state STREQUAL "Committed")
            set(state "Modified")
        endif()
    endif()
    set(${result} "${file} ${commit} ${stamp} ${state}" PARENT_SCOPE)
endfunction()

set(content "// Generated at build time from version control; do not edit.\n#pragma once\n\n")
foreach(pair "kLibraryRevision;CMakeLists.txt" "kDevStartRevision;DevStart.cpp"
             "kDevRecRevision;DevRec.cpp" "kFramewkRevision;Framewk.cpp"
             "kProgramrRevision;Programr.cpp" "kDevEndRevision;DevEnd.cpp")
    list(GET pair 0 name)
    list(GET pair 1 file)
    revision_of(${file} revision)
    string(APPEND content "inline constexpr const char* ${name} = \"${revision}\";\n")
endforeach()

file(WRITE ${OUTPUT}.tmp "${content}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
