# One folder of src/ is one library. Its include root holds that folder alone, so a source
# reaches a header as "folder/header.h" only when its target links the folder's library: an
# include of a library that is not linked fails to build.
#
#   quarvelin_library(NAME FOLDER folder SOURCES a.cpp ... [PUBLIC libs...] [PRIVATE libs...])
#   quarvelin_include_root(target folder)   the same root for a target made another way
function(quarvelin_include_root target folder)
    set(root ${CMAKE_BINARY_DIR}/include_roots/${folder})
    if(NOT IS_SYMLINK ${root}/${folder})
        file(MAKE_DIRECTORY ${root})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC ${root})
endfunction()

function(quarvelin_library name)
    cmake_parse_arguments(PARSE_ARGV 1 LIB "" "FOLDER" "SOURCES;PUBLIC;PRIVATE")
    add_library(${name} STATIC ${LIB_SOURCES})
    quarvelin_include_root(${name} ${LIB_FOLDER})
    target_link_libraries(${name} PUBLIC ${LIB_PUBLIC} PRIVATE ${LIB_PRIVATE})
    set_property(TARGET ${name} PROPERTY QUARVELIN_FOLDER ${LIB_FOLDER})
endfunction()
