# The standard headers, compiled once for every target.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/precompiled.cpp CONTENT "")
set(STANDARD_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map>
    <memory> <mutex> <numeric> <optional> <set> <span> <sstream> <stdexcept> <string> <string_view> <thread>
    <typeindex> <unordered_map> <unordered_set> <utility> <variant> <vector>
    <fmt/format.h> <glm/common.hpp> <glm/geometric.hpp> <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp>)
add_library(precompiled OBJECT ${CMAKE_BINARY_DIR}/precompiled.cpp)
target_precompile_headers(precompiled PRIVATE ${STANDARD_HEADERS})
set(PRECOMPILED precompiled)

# For code whose own speed is never felt: it builds in half the time.
function(glyph_optimise_lightly)
    foreach(target ${ARGN})
        target_compile_options(${target} PRIVATE -Og -Wno-maybe-uninitialized)
    endforeach()
endfunction()

function(glyph_add_sources target)
    foreach(place ${ARGN})
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${place})
            file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${place}/*.cpp)
            list(FILTER sources EXCLUDE REGEX "/main\\.cpp$|/module/")
            target_sources(${target} PRIVATE ${sources})
        elseif(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${place})
            target_sources(${target} PRIVATE ${place})
        endif()
    endforeach()
    target_precompile_headers(${target} REUSE_FROM ${PRECOMPILED})
endfunction()

# A library of every source under FOLDER (by default the folder of its own name), less main.cpp and any module/.
function(glyph_library name)
    cmake_parse_arguments(arg "" "FOLDER" "USES;LIBRARIES" ${ARGN})
    if(NOT arg_FOLDER)
        set(arg_FOLDER ${name})
    endif()
    add_library(${name} STATIC ${CMAKE_BINARY_DIR}/precompiled.cpp)
    glyph_add_sources(${name} ${arg_FOLDER})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_LIBRARIES})
endfunction()

# A program in build/bin, made of the SOURCES, which are files or folders.
function(glyph_program name)
    cmake_parse_arguments(arg "BUILD_TOOL" "" "SOURCES;USES" ${ARGN})
    add_executable(${name})
    glyph_add_sources(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_USES})
    # Components and record classes register themselves, and are often named by no other code.
    set_property(TARGET ${name} PROPERTY LINK_LIBRARY_OVERRIDE
        "WHOLE_ARCHIVE,engine,rules,progress,online,board,ui,tutorial,app")
    if(NOT arg_BUILD_TOOL)
        add_dependencies(${name} assets)
    endif()
endfunction()
