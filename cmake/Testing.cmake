# Registers tests with CTest. Each carries the names of the targets that it exercises as labels.

include(GoogleTest)

set(BV_TEST_TIMEOUT 300)
# The thread sanitizer slows a program down several times over, and the longest solver tests take most of the limit.
if(BV_SANITIZERS MATCHES "thread")
    set(BV_TEST_TIMEOUT 600)
endif()
# Tests never read or write the machine's own settings; a test that needs them names its own files.
set(BV_TEST_MACHINE "${PROJECT_BINARY_DIR}/tests/no-machine")
set(BV_TEST_MACHINE_ENVIRONMENT
    "BRAVINE_MACHINE_ENVIRONMENT=set:${BV_TEST_MACHINE}/environment"
    "BRAVINE_MACHINE_SECRETS=set:${BV_TEST_MACHINE}/secrets")
# What the sanitizers are told to pass over in dependencies, for test programs and the programs that whole-system
# tests start alike.
set(BV_TEST_SANITIZER_ENVIRONMENT)
if(BV_SANITIZERS MATCHES "address")
    set(BV_TEST_SANITIZER_ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan-suppressions.txt")
elseif(BV_SANITIZERS MATCHES "thread")
    # The dependencies are built without the sanitizer, and several hand work to threads of their own through locks
    # and atomics that it cannot see: Qt to its pools and event queues, Open CASCADE, VTK and Embree to TBB's. What
    # their code allocates, copies and frees is therefore not checked; our code's own accesses always are.
    set(BV_TEST_SANITIZER_ENVIRONMENT
        "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan-suppressions.txt:ignore_noninstrumented_modules=1")
endif()
# A GoogleTest program's tests are listed again only when the program changes, and keep the environment of the last
# listing: when the environment changes, every list goes.
if(NOT "${BV_TEST_SANITIZER_ENVIRONMENT}" STREQUAL "${BV_LISTED_TEST_ENVIRONMENT}")
    file(GLOB_RECURSE listed "${PROJECT_BINARY_DIR}/*_tests.cmake")
    if(listed)
        file(REMOVE ${listed})
    endif()
    set(BV_LISTED_TEST_ENVIRONMENT "${BV_TEST_SANITIZER_ENVIRONMENT}" CACHE INTERNAL "")
endif()

# One CTest test for each of the given pytest files.
function(bv_add_python_tests)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "TIMEOUT" "FILES;RUNS")
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT ${BV_TEST_TIMEOUT})
    endif()
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME owner)
    foreach(file IN LISTS arg_FILES)
        cmake_path(ABSOLUTE_PATH file)
        cmake_path(GET file STEM stem)
        add_test(NAME ${owner}.${stem} COMMAND ${BV_PYTHON} -B -m pytest "${file}")
        set(environment "BRAVINE_BUILD_FOLDER=${PROJECT_BINARY_DIR}" ${BV_TEST_SANITIZER_ENVIRONMENT})
        set_tests_properties(${owner}.${stem} PROPERTIES
            LABELS "${arg_RUNS}" TIMEOUT ${arg_TIMEOUT} ENVIRONMENT "${environment}"
            ENVIRONMENT_MODIFICATION "${BV_TEST_MACHINE_ENVIRONMENT}")
    endforeach()
endfunction()

# The tests in a target's tests/ folder: <name>Tests from the C++ files, and every test_*.py.
# Reads the arg_* variables of the target's call.
function(_bv_add_tests name code)
    set(folder "${CMAKE_CURRENT_SOURCE_DIR}/tests")
    bv_add_folders(tests)

    set(labels ${name} ${arg_TEST_RUNS})
    file(GLOB scripts CONFIGURE_DEPENDS "${folder}/test_*.py")
    bv_add_python_tests(FILES ${scripts} RUNS ${labels})

    _bv_find_sources(sources "${folder}" "${arg_QT}")
    if(NOT sources)
        add_custom_target(${name}Tests)
        add_dependencies(${name}Tests ${labels})
        return()
    endif()

    add_executable(${name}Tests ${sources})
    set_target_properties(${name}Tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${BV_TESTS_DIR}")
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR PARENT_PATH include_root)
    target_include_directories(${name}Tests PRIVATE "${include_root}")
    target_link_libraries(${name}Tests PRIVATE ${code} ${arg_TEST_DEPENDS} TestSandbox GTest::gmock GTest::gtest_main)
    _bv_batch_sources(${name}Tests 6)
    # Optimising the assertions would take longer than it could ever save.
    target_compile_options(${name}Tests PRIVATE -O0)
    add_dependencies(${name}Tests ${labels} BuildInfo)
    if(arg_QT)
        set_target_properties(${name}Tests PROPERTIES AUTOMOC ON AUTOGEN_ORIGIN_DEPENDS OFF)
    endif()

    set(environment)
    if(BV_TEST_SANITIZER_ENVIRONMENT)
        set(environment ENVIRONMENT "${BV_TEST_SANITIZER_ENVIRONMENT}")
    endif()
    gtest_discover_tests(${name}Tests TEST_PREFIX "${name}." TEST_LIST ${name}_tests NO_PRETTY_VALUES
        DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT ${BV_TEST_TIMEOUT} ${environment})

    # Discovery cannot pass on a property whose value is a list.
    set(label_script "${CMAKE_CURRENT_BINARY_DIR}/${name}Labels.cmake")
    file(CONFIGURE OUTPUT "${label_script}" @ONLY CONTENT [[
if(@name@_tests)
    set_tests_properties(${@name@_tests} PROPERTIES LABELS "@labels@"
        ENVIRONMENT_MODIFICATION "@BV_TEST_MACHINE_ENVIRONMENT@")
endif()
]])
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${label_script}")
endfunction()

# A static library of fixtures that the tests of several targets share, included as "Support/<folder>/...".
function(bv_add_test_support name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "${BV_TARGET_FLAGS}" "${BV_TARGET_VALUES}" "${BV_TARGET_LISTS}")
    _bv_find_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}" "${arg_QT}")
    add_library(${name} STATIC ${sources})
    set_target_properties(${name} PROPERTIES OPTIMIZE_DEPENDENCIES OFF)
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/Tests")
    _bv_configure(${name})
    _bv_finish(${name})
endfunction()

# A program that only tests start.
function(bv_add_test_program name)
    bv_add_program(${ARGV})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${BV_TESTS_DIR}")
endfunction()

# A service library that only tests load.
function(bv_add_test_service name)
    bv_add_service(${ARGV})
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${BV_TESTS_DIR}")
endfunction()

# A toolkit tool library that only tests load, in tests/tools/.
function(bv_add_test_tool_library name)
    bv_add_tool_library(${ARGV})
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${BV_TESTS_DIR}/tools")
endfunction()
