find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Python3 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# Each becomes the target lib::<name>. Only their headers and link lines are taken: a compile flag that some layers
# had and others lacked would keep them from sharing the precompiled header.
foreach(name cpp-httplib fluidsynth fmt freetype2 glesv2 harfbuzz libavcodec libavformat libavutil libswscale
             libcurl libsecret-1 libsodium openssl pugixml sdl2 sqlite3
             stb zlib)
    pkg_check_modules(${name} REQUIRED QUIET ${name})
    add_library(lib::${name} INTERFACE IMPORTED)
    target_include_directories(lib::${name} SYSTEM INTERFACE ${${name}_INCLUDE_DIRS})
    target_link_libraries(lib::${name} INTERFACE ${${name}_LINK_LIBRARIES})
endforeach()
