# Third-party libraries, as imported targets. scripts/setup.sh installs them all.

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

find_package(ZLIB REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Boost 1.74 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network WebSockets OpenGLWidgets Svg SvgWidgets Test)

pkg_check_modules(Bson REQUIRED IMPORTED_TARGET libbson-1.0)
pkg_check_modules(Mongoc REQUIRED IMPORTED_TARGET libmongoc-1.0)
pkg_check_modules(Nghttp2 REQUIRED IMPORTED_TARGET libnghttp2)
pkg_check_modules(Gssapi REQUIRED IMPORTED_TARGET krb5-gssapi)

find_path(BV_RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)
add_library(RapidJSON::RapidJSON INTERFACE IMPORTED)
target_include_directories(RapidJSON::RapidJSON INTERFACE "${BV_RAPIDJSON_INCLUDE_DIR}")
target_compile_definitions(RapidJSON::RapidJSON INTERFACE RAPIDJSON_HAS_STDSTRING=1)

# Debian's interpreter: another one on PATH may lack the modules that the packages bring.
set(BV_PYTHON /usr/bin/python3)
