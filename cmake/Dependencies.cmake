find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)

pkg_check_modules(ENGINE_LIBRARIES REQUIRED IMPORTED_TARGET
    sdl2 SDL2_mixer glesv2 egl freetype2 harfbuzz raqm libutf8proc libpng stb libcurl pugixml zlib libzip openssl fmt spdlog)
pkg_check_modules(HTTP_SERVER REQUIRED IMPORTED_TARGET cpp-httplib)
