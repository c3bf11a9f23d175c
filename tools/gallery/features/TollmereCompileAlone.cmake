# The gallery files of the board game that a unity build compiles alone (see cmake/Unity.cmake).
zuviva_compile_alone_here(galleryentries
    TollmereEntries.cpp
    TollmereLoungeEntries.cpp
)
