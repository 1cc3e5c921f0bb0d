set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Two devices replay each other's games, so arithmetic must not depend on what the processor can fuse.
add_compile_options(-g1 -ffp-contract=off -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor -Werror)
# Designated initialisers are meant to leave members out, and GCC 12 sees overlaps in plain string appends.
add_compile_options(-Wno-missing-field-initializers -Wno-restrict)
# This linker can start the read-only-after-relocation region a few bytes before a writable segment that begins on a
# page of its own, in a page that nothing maps, and the program then fails to start. Segments that each begin on a page
# boundary leave no such gap.
add_link_options(-fuse-ld=mold -Wl,--as-needed -Wl,-z,separate-loadable-segments)

if(GLYPH_SANITIZE)
    add_compile_options(-Og -fsanitize=${GLYPH_SANITIZE} -fno-sanitize-recover=all -Wno-maybe-uninitialized)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${GLYPH_SANITIZE})
else()
    add_compile_options(-O2)
endif()

# Paths are made relative, so that every checkout on a machine shares one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
