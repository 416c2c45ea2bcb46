# One call per target. docs/development.md describes the calls and their options.

set(BV_TARGET_FLAGS QT)
set(BV_TARGET_VALUES OUTPUT_NAME EXPORT_MACRO)
set(BV_TARGET_LISTS DEPENDS PRIVATE_DEPENDS RUNS PRECOMPILE TEST_DEPENDS TEST_RUNS)

# For PRECOMPILE: the standard headers that nearly every source file ends up reading.
set(BV_STANDARD_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <complex> <filesystem> <functional> <list> <map> <memory> <mutex>
    <optional> <set> <sstream> <string> <unordered_map> <unordered_set> <variant> <vector>)

# Adds every folder with a build file that lies directly below one of the given folders.
function(bv_add_folders)
    foreach(parent IN LISTS ARGN)
        file(GLOB build_files CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${parent}/*/CMakeLists.txt")
        foreach(build_file IN LISTS build_files)
            cmake_path(GET build_file PARENT_PATH folder)
            add_subdirectory("${folder}")
        endforeach()
    endforeach()
endfunction()

# The sources below a folder, without its tests and without the folders that have a build file of their own.
function(_bv_find_sources result folder with_headers)
    set(patterns "${folder}/*.cpp")
    if(with_headers)
        list(APPEND patterns "${folder}/*.h" "${folder}/*.qrc")
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE "${folder}" ${patterns})
    file(GLOB_RECURSE build_files RELATIVE "${folder}" "${folder}/*/CMakeLists.txt")
    list(TRANSFORM build_files REPLACE "/CMakeLists.txt$" "")
    foreach(excluded IN LISTS build_files ITEMS tests)
        list(FILTER sources EXCLUDE REGEX "^${excluded}/")
    endforeach()
    list(TRANSFORM sources PREPEND "${folder}/")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Applies the options that all kinds of target share. Reads the caller's arg_* variables.
function(_bv_configure target)
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "${target}: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR PARENT_PATH include_root)
    target_include_directories(${target} PUBLIC "${include_root}")
    target_link_libraries(${target} PUBLIC ${arg_DEPENDS} PRIVATE ${arg_PRIVATE_DEPENDS})
    if(arg_QT)
        set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON AUTOGEN_ORIGIN_DEPENDS OFF)
    endif()
    if(arg_PRECOMPILE)
        target_precompile_headers(${target} PRIVATE ${arg_PRECOMPILE})
    endif()
endfunction()

function(_bv_finish target)
    if(arg_OUTPUT_NAME)
        set_target_properties(${target} PROPERTIES OUTPUT_NAME ${arg_OUTPUT_NAME})
    endif()
    if(arg_RUNS)
        add_dependencies(${target} ${arg_RUNS})
    endif()
endfunction()

# "BVDataStorage" gives BV_DATA_STORAGE_EXPORT.
function(_bv_export_macro result name)
    string(REGEX REPLACE "^BV" "" words "${name}")
    string(REGEX REPLACE "([a-z])([A-Z])" "\\1_\\2" words "${words}")
    string(REGEX REPLACE "([A-Z])([A-Z][a-z])" "\\1_\\2" words "${words}")
    string(TOUPPER "BV_${words}_EXPORT" macro)
    set(${result} ${macro} PARENT_SCOPE)
endfunction()

# A shared library, with its export macro in "<name>/Export.h".
function(bv_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "${BV_TARGET_FLAGS}" "${BV_TARGET_VALUES}" "${BV_TARGET_LISTS}")
    set(export_macro ${arg_EXPORT_MACRO})
    if(NOT export_macro)
        _bv_export_macro(export_macro ${name})
    endif()
    configure_file("${PROJECT_SOURCE_DIR}/cmake/Export.h.in" "${BV_GENERATED_DIR}/${name}/Export.h" @ONLY)

    _bv_find_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}" "${arg_QT}")
    add_library(${name} SHARED ${sources} "${BV_GENERATED_DIR}/${name}/Export.h")
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
    target_include_directories(${name} PUBLIC "${BV_GENERATED_DIR}")
    target_link_options(${name} PRIVATE LINKER:--no-undefined)
    _bv_configure(${name})
    _bv_finish(${name})
    _bv_add_tests(${name} ${name})
endfunction()

# Services and programs export nothing that a test could call. Their code, all but the file with the entry points,
# is therefore compiled as <name>Code, which both the target and its tests link.
function(_bv_add_code name entry_file)
    _bv_find_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}" "${arg_QT}")
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${entry_file}")
    if(NOT sources)
        _bv_configure(${name})
        _bv_add_tests(${name} "${arg_DEPENDS}")
        return()
    endif()
    add_library(${name}Code OBJECT ${sources})
    _bv_configure(${name}Code)
    target_link_libraries(${name} PRIVATE ${name}Code ${arg_PRIVATE_DEPENDS})
    _bv_add_tests(${name} "${name}Code;${arg_PRIVATE_DEPENDS}")
endfunction()

# A service library "<name>.so" for the host, with its C entry points in Exports.cpp.
function(bv_add_service name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "${BV_TARGET_FLAGS}" "${BV_TARGET_VALUES}" "${BV_TARGET_LISTS}")
    add_library(${name} MODULE Exports.cpp)
    set_target_properties(${name} PROPERTIES PREFIX "")
    target_link_options(${name} PRIVATE
        LINKER:--no-undefined "LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/ServiceExports.map")
    _bv_add_code(${name} Exports.cpp)
    _bv_finish(${name})
endfunction()

# A program, with its entry point in main.cpp.
function(bv_add_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "${BV_TARGET_FLAGS}" "${BV_TARGET_VALUES}" "${BV_TARGET_LISTS}")
    add_executable(${name} main.cpp)
    _bv_add_code(${name} main.cpp)
    _bv_finish(${name})
endfunction()

# The program behind "Benchmarks/run <folder name>".
function(bv_add_benchmark name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "${BV_TARGET_FLAGS}" "${BV_TARGET_VALUES}" "${BV_TARGET_LISTS}")
    _bv_find_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}" "${arg_QT}")
    add_executable(benchmark-${name} ${sources})
    set_target_properties(benchmark-${name} PROPERTIES
        OUTPUT_NAME ${name} RUNTIME_OUTPUT_DIRECTORY "${BV_BENCHMARKS_DIR}")
    target_link_libraries(benchmark-${name} PRIVATE TestSandbox)
    _bv_configure(benchmark-${name})
    _bv_finish(benchmark-${name})
endfunction()
