# Compiler, linker and cache settings that hold for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Release, Quick or Debug" FORCE)
endif()
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_QUICK "-O0 -D_GLIBCXX_ASSERTIONS")
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g -D_GLIBCXX_ASSERTIONS")

# g++ 12 raises -Wrestrict inside std::string's own operators (GCC bug 105329).
add_compile_options(-Wall -Wextra -Wno-restrict -pipe)

# Libraries that are used only through their registrars must stay linked.
add_link_options(LINKER:--no-as-needed)

find_program(BV_MOLD mold)
if(BV_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

set(BV_SANITIZERS "" CACHE STRING "Value of -fsanitize, or empty")
if(BV_SANITIZERS)
    add_compile_options(-fsanitize=${BV_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer -g1)
    add_link_options(-fsanitize=${BV_SANITIZERS})
endif()

# With paths taken relative to the checkout, all checkouts on a machine share their cached objects.
find_program(BV_CCACHE ccache)
if(BV_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${BV_CCACHE})
endif()

# bin/ is a complete deployment that can be moved; what only tests and benchmarks need lies beside it.
set(BV_BIN_DIR "${PROJECT_BINARY_DIR}/bin")
set(BV_TESTS_DIR "${PROJECT_BINARY_DIR}/tests")
set(BV_BENCHMARKS_DIR "${PROJECT_BINARY_DIR}/benchmarks")
set(BV_GENERATED_DIR "${PROJECT_BINARY_DIR}/generated")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${BV_BIN_DIR}")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${BV_BIN_DIR}")
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# The moc of Qt 6.4 cannot parse the standard library's <concepts>. With its include guard defined, it skips it.
set(CMAKE_AUTOMOC_MOC_OPTIONS -D_GLIBCXX_CONCEPTS)
