if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR "Zuviva needs clang 19 or later: g++ 12 frees the temporaries of a co_await twice. "
                        "Run `make build`, or configure with `cmake --preset release`.")
endif()

option(ZUVIVA_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
option(ZUVIVA_FUZZ "Build the fuzz targets, with every object instrumented for the fuzzer" OFF)

set(CMAKE_CXX_STANDARD 23)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)

# Programs find their content beside themselves.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Thin archives only name their objects, which saves copying them after every edit.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcST <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qST <TARGET> <OBJECTS>")

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-unused-parameter -Wno-mismatched-tags
                    "SHELL:-Xclang -fno-pch-timestamp")
add_link_options(-fuse-ld=mold)
# The optimised programs keep only the code and data that something reaches, and fold functions whose code came out
# identical (mostly template instances over different types) into one copy where nothing compares their addresses:
# less code to load, and less of it paged in around what runs.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
    add_compile_options(-ffunction-sections -fdata-sections)
    add_link_options(-Wl,--gc-sections -Wl,--icf=safe)
endif()

if(ZUVIVA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # Every test runs in a process of its own; a position-dependent program starts without relocating its millions of
    # sanitizer records first, which would cost each process a fifth of a second.
    add_link_options(-no-pie)
endif()
if(ZUVIVA_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Without these allowances ccache passes over every file that uses a precompiled header.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime CCACHE_DEPEND=1 ${CCACHE})
endif()
