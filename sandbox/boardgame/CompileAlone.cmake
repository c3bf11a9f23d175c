# The files of the board game service that a unity build compiles alone (see cmake/Unity.cmake).
zuviva_compile_alone_here(sandbox
    BoardGameService.cpp
    InstallBoardGame.cpp
)
