# The gallery files of the missions that a unity build compiles alone (see cmake/Unity.cmake).
zuviva_compile_alone_here(galleryentries
    MissionEntries.cpp
)
