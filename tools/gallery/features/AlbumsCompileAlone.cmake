# The gallery files of the albums that a unity build compiles alone (see cmake/Unity.cmake).
zuviva_compile_alone_here(galleryentries
    AlbumMetaEntries.cpp
)
