# Third-party libraries, as imported targets. scripts/setup.sh installs them all.

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

find_package(ZLIB REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(Boost 1.74 REQUIRED COMPONENTS program_options)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network WebSockets OpenGL OpenGLWidgets Svg SvgWidgets Qml Test Multimedia)

pkg_check_modules(Bson REQUIRED IMPORTED_TARGET libbson-1.0)
pkg_check_modules(Mongoc REQUIRED IMPORTED_TARGET libmongoc-1.0)
pkg_check_modules(Muparser REQUIRED IMPORTED_TARGET muparser)
pkg_check_modules(Pcre2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(Yaml REQUIRED IMPORTED_TARGET yaml-0.1)
pkg_check_modules(Nghttp2 REQUIRED IMPORTED_TARGET libnghttp2)
pkg_check_modules(Gssapi REQUIRED IMPORTED_TARGET krb5-gssapi)
# The system call filter of the sandboxes in which users' scripts and solvers run.
pkg_check_modules(Seccomp REQUIRED IMPORTED_TARGET libseccomp)
pkg_check_modules(OpenSceneGraph REQUIRED IMPORTED_TARGET openscenegraph-osg)
pkg_check_modules(OpenSceneGraphViewer REQUIRED IMPORTED_TARGET openscenegraph-osgViewer)
pkg_check_modules(OpenSceneGraphDB REQUIRED IMPORTED_TARGET openscenegraph-osgDB)
pkg_check_modules(TinyXml2 REQUIRED IMPORTED_TARGET tinyxml2)
# Debian's Python 3.11, embedded by the script runner.
pkg_check_modules(PythonEmbed REQUIRED IMPORTED_TARGET python3-embed)

# Field pictures: VTK's filters and its rendering core, without an OpenGL back end, since nothing is drawn by VTK.
find_package(VTK 9.1 REQUIRED COMPONENTS CommonCore CommonDataModel CommonExecutionModel CommonMisc CommonTransforms
    FiltersCore FiltersExtraction FiltersGeneral FiltersGeometry FiltersModeling FiltersSources IOXML RenderingCore)

# The circuit simulator's shared library, which the SPICE executor drives.
pkg_check_modules(Ngspice REQUIRED IMPORTED_TARGET ngspice)

# OpenCascade::OpenCascade is the kernel with primitives and tessellation. Further sets of toolkits get targets of their
# own, so that a library loads only those that it uses.
find_path(BV_OPEN_CASCADE_INCLUDE_DIR TopoDS_Shape.hxx PATH_SUFFIXES opencascade REQUIRED)
function(_bv_import_open_cascade target)
    add_library(${target} INTERFACE IMPORTED)
    target_include_directories(${target} INTERFACE "${BV_OPEN_CASCADE_INCLUDE_DIR}")
    foreach(toolkit IN LISTS ARGN)
        find_library(BV_${toolkit}_LIBRARY ${toolkit} REQUIRED)
        target_link_libraries(${target} INTERFACE "${BV_${toolkit}_LIBRARY}")
    endforeach()
endfunction()
_bv_import_open_cascade(OpenCascade::OpenCascade TKernel TKMath TKG3d TKGeomBase TKBRep TKTopAlgo TKPrim TKMesh)
# Booleans, fillets, defeaturing and shape healing.
_bv_import_open_cascade(OpenCascade::Modelling TKGeomAlgo TKBO TKBool TKFillet TKFeat TKOffset TKShHealing)
# STEP files with names and colours, read into and written from XCAF documents.
_bv_import_open_cascade(OpenCascade::Exchange TKXSBase TKSTEP TKSTEPBase TKSTEPAttr TKXDESTEP TKXCAF TKLCAF TKCAF TKCDF)

# gmsh through its C interface; the mesher that uses it must link the Open CASCADE that gmsh was built with.
find_path(BV_GMSH_INCLUDE_DIR gmshc.h REQUIRED)
find_library(BV_GMSH_LIBRARY gmsh REQUIRED)
add_library(Gmsh::Gmsh INTERFACE IMPORTED)
target_include_directories(Gmsh::Gmsh INTERFACE "${BV_GMSH_INCLUDE_DIR}")
target_link_libraries(Gmsh::Gmsh INTERFACE "${BV_GMSH_LIBRARY}")

# Computational geometry, header-only, for the tetrahedral mesher's self-intersection test. Its exact predicates
# fall back on GMP and MPFR, and its interval arithmetic needs the rounding mode to be honoured.
find_path(BV_CGAL_INCLUDE_DIR CGAL/Surface_mesh.h REQUIRED)
find_library(BV_GMP_LIBRARY gmp REQUIRED)
find_library(BV_MPFR_LIBRARY mpfr REQUIRED)
add_library(CGAL::CGAL INTERFACE IMPORTED)
target_include_directories(CGAL::CGAL INTERFACE "${BV_CGAL_INCLUDE_DIR}")
target_link_libraries(CGAL::CGAL INTERFACE "${BV_MPFR_LIBRARY}" "${BV_GMP_LIBRARY}")
target_compile_options(CGAL::CGAL INTERFACE -frounding-math)

# Ray casting for the Cartesian mesher; the package exports the target "embree".
find_package(embree 3 REQUIRED)

find_path(BV_RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)
add_library(RapidJSON::RapidJSON INTERFACE IMPORTED)
target_include_directories(RapidJSON::RapidJSON INTERFACE "${BV_RAPIDJSON_INCLUDE_DIR}")
target_compile_definitions(RapidJSON::RapidJSON INTERFACE RAPIDJSON_HAS_STDSTRING=1)

# Debian's interpreter: another one on PATH may lack the modules that the packages bring.
set(BV_PYTHON /usr/bin/python3)

# Built from Debian's source packages into the user's cache folder, and copied from there into the deployment.
if(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(BV_BUILT_DEPENDENCIES "$ENV{XDG_CACHE_HOME}/bravine/dependencies")
else()
    set(BV_BUILT_DEPENDENCIES "$ENV{HOME}/.cache/bravine/dependencies")
endif()

function(_bv_import_built target library headers)
    if(NOT EXISTS "${BV_BUILT_DEPENDENCIES}/lib/${library}")
        message(FATAL_ERROR "${library} has not been built yet: run scripts/setup.sh")
    endif()
    file(COPY "${BV_BUILT_DEPENDENCIES}/lib/${library}" DESTINATION "${BV_BIN_DIR}")
    add_library(${target} SHARED IMPORTED)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${BV_BIN_DIR}/${library}")
    target_include_directories(${target} INTERFACE "${BV_BUILT_DEPENDENCIES}/include/${headers}")
    target_link_libraries(${target} INTERFACE Qt6::Widgets)
endfunction()

_bv_import_built(Qwt::Qwt libqwt-qt6.so qwt)
_bv_import_built(Docking::Docking libqtadvanceddocking.so.3.8.3 qtadvanceddocking)
