# The files of the albums service that a unity build compiles alone (see cmake/Unity.cmake).
zuviva_compile_alone_here(sandbox
    AlbumService.cpp
    InstallAlbums.cpp
)
