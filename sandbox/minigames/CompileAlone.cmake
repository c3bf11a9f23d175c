# The files of the mini-games service that a unity build compiles alone (see cmake/Unity.cmake).
zuviva_compile_alone_here(sandbox
    MiniGameService.cpp
)
