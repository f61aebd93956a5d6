# zuv_glob_library(<target> <STATIC|OBJECT|SHARED>): a library of every .cpp in the folder of
# the calling CMakeLists.txt and its subfolders, or an INTERFACE library while there is none.
function(zuv_glob_library target kind)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(sources)
        add_library(${target} ${kind} ${sources})
        set(ZUV_GLOB_SCOPE PUBLIC PARENT_SCOPE)
    else()
        add_library(${target} INTERFACE)
        set(ZUV_GLOB_SCOPE INTERFACE PARENT_SCOPE)
    endif()
endfunction()

# zuv_add_subdirectories(): adds every direct subdirectory that has a CMakeLists.txt.
function(zuv_add_subdirectories)
    file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(child ${children})
        if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()
