# Third-party libraries, all from Debian packages (scripts/setup installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(TOMLPP REQUIRED IMPORTED_TARGET tomlplusplus)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# Header-only date library: the Debian package ships no CMake config.
find_path(DATE_INCLUDE_DIR date/date.h REQUIRED)
add_library(duvuzev_date INTERFACE)
target_include_directories(duvuzev_date SYSTEM INTERFACE ${DATE_INCLUDE_DIR})

# msgpack-cxx, header-only, used without boost.
find_path(MSGPACK_INCLUDE_DIR msgpack.hpp REQUIRED)
add_library(duvuzev_msgpack INTERFACE)
target_include_directories(duvuzev_msgpack SYSTEM INTERFACE ${MSGPACK_INCLUDE_DIR})
target_compile_definitions(duvuzev_msgpack INTERFACE MSGPACK_NO_BOOST)

# Recast/Detour: Debian ships the static libraries under recastnavigation/.
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
add_library(duvuzev_recast INTERFACE)
target_include_directories(duvuzev_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR}/recastnavigation)
target_link_libraries(duvuzev_recast INTERFACE ${DETOUR_LIB} ${RECAST_LIB})

# The desktop front end (src/platform/window) alone links these: SDL2 with its font, mixer and
# image libraries, and libepoxy for the OpenGL entry points. Nothing headless depends on them.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_mixer SDL2_image)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

# FFmpeg's libraries: the video player's decoding backend (src/platform/video) and the tool
# that encodes the promotion clip (tools/videogen). Headless code never links them.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
