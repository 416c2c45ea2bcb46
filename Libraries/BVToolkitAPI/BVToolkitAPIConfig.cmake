# The toolkit's tool interface, for tool libraries built apart. Defines BVToolkitAPI::BVToolkitAPI and
# bv_add_tool_library(NAME SOURCES...), which builds "<NAME>.bvtool".
include(CMakeFindDependencyMacro)
find_dependency(Qt6 COMPONENTS Widgets)

get_filename_component(_bv_toolkit_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET BVToolkitAPI::BVToolkitAPI)
    add_library(BVToolkitAPI::BVToolkitAPI SHARED IMPORTED)
    set_target_properties(BVToolkitAPI::BVToolkitAPI PROPERTIES
        IMPORTED_LOCATION "${_bv_toolkit_prefix}/lib/libBVToolkitAPI.so"
        INTERFACE_INCLUDE_DIRECTORIES "${_bv_toolkit_prefix}/include"
        INTERFACE_LINK_LIBRARIES Qt6::Widgets
        INTERFACE_COMPILE_FEATURES cxx_std_20)
endif()

if(NOT COMMAND bv_add_tool_library)
    function(bv_add_tool_library name)
        add_library(${name} MODULE ${ARGN})
        set(suffix ".bvtool")
        if(CMAKE_BUILD_TYPE STREQUAL "Debug")
            set(suffix ".bvtoold")
        endif()
        set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX "${suffix}" CXX_VISIBILITY_PRESET hidden)
        target_link_libraries(${name} PRIVATE BVToolkitAPI::BVToolkitAPI)
    endfunction()
endif()
