# Helpers for the libraries that the program loads at run time.

# zuv_add_dll(<target> NAME <file name without .dll> DIR <output dir> SOURCES ...)
# Builds a loadable library named <NAME>.dll (an ELF shared object) into DIR.
function(zuv_add_dll target)
    cmake_parse_arguments(ARG "" "NAME;DIR" "SOURCES" ${ARGN})
    add_library(${target} MODULE ${ARG_SOURCES})
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        SUFFIX ".dll"
        OUTPUT_NAME ${ARG_NAME}
        LIBRARY_OUTPUT_DIRECTORY ${ARG_DIR})
    target_link_libraries(${target} PRIVATE zuv_interface)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
    # GCC's unique symbols would pin the first library that defines one in memory for good;
    # a library must go away when its last reference is freed.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
    string(FIND "${ARG_DIR}/" "${ZUV_HOME}/" at)
    if(at EQUAL 0)
        add_dependencies(home ${target})
        set_property(GLOBAL APPEND PROPERTY ZUV_HOME_LIBRARIES ${ARG_DIR}/${ARG_NAME}.dll)
    endif()
endfunction()

# zuv_prune_home(): after every library is declared, a build removes the libraries of the home
# directory's library folders that no target makes any more (a plug-in taken out of the tree
# would otherwise still be loaded from there).
function(zuv_prune_home)
    get_property(libraries GLOBAL PROPERTY ZUV_HOME_LIBRARIES)
    set(list ${CMAKE_BINARY_DIR}/home-libraries.txt)
    string(REPLACE ";" "\n" lines "${libraries}")
    file(CONFIGURE OUTPUT ${list} CONTENT "${lines}\n" @ONLY)
    add_custom_target(prune_home ALL
        COMMAND ${CMAKE_COMMAND} -DHOME=${ZUV_HOME} -DLIST=${list}
                -P ${CMAKE_SOURCE_DIR}/cmake/ZuvPruneHome.cmake)
    add_dependencies(home prune_home)
endfunction()

# zuv_add_filetype(<target> NAME <file name without .dll> SOURCES ...)
# A file-type library in File/: its format's sources plus the entry points and helpers that all
# file-type libraries share (plugins/filetype).
function(zuv_add_filetype target)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES" ${ARGN})
    zuv_add_dll(${target} NAME ${ARG_NAME} DIR ${ZUV_HOME}/File SOURCES ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE zuvfiletype_exports zuvfiletype)
endfunction()

# zuv_embed_resources(<target> <TYPE> <NAME> <file> [<TYPE> <NAME> <file> ...])
# Compiles the files into the target and exports zuv_find_resource, the stand-in
# for the resources of a Windows library.
function(zuv_embed_resources target)
    set(args ${ARGN})
    set(arrays "")
    set(entries "")
    set(index 0)
    while(args)
        list(POP_FRONT args type name file)
        get_filename_component(file ${file} ABSOLUTE)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
        file(READ ${file} hex HEX)
        string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
        file(SIZE ${file} size)
        string(APPEND arrays "static const unsigned char res${index}[] = {${bytes}};\n")
        string(APPEND entries "    {\"${type}\", \"${name}\", res${index}, ${size}u},\n")
        math(EXPR index "${index} + 1")
    endwhile()
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
    file(WRITE ${out}.tmp
"// Generated from the resource list of ${target}.
#include <strings.h>
#include \"zuv/Resource.h\"

${arrays}
namespace {
struct Entry { const char* type; const char* name; const unsigned char* data; uint32_t size; };
const Entry entries[] = {
${entries}};
} // namespace

ZUV_EXPORT int32_t zuv_find_resource(const char* type, const char* name,
                                     const uint8_t** data, uint32_t* size) {
    if (!type || !name || !data || !size)
        return ZUV_FALSE;
    for (const Entry& e : entries) {
        if (strcasecmp(e.type, type) == 0 && strcasecmp(e.name, name) == 0) {
            *data = e.data;
            *size = e.size;
            return ZUV_TRUE;
        }
    }
    return ZUV_FALSE;
}
")
    configure_file(${out}.tmp ${out} COPYONLY)
    target_sources(${target} PRIVATE ${out})
endfunction()
