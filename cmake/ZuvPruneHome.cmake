# cmake -DHOME=<home dir> -DLIST=<file> -P ZuvPruneHome.cmake: removes every library of the
# home directory's File/, Prog/ and Devs/ that the list (one path a line) does not name.
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${LIST} made)
foreach(folder File Prog Devs)
    file(GLOB found ${HOME}/${folder}/*.dll)
    foreach(library ${found})
        if(NOT library IN_LIST made)
            message(STATUS "Removing ${library}: no target makes it")
            file(REMOVE ${library})
        endif()
    endforeach()
endforeach()
