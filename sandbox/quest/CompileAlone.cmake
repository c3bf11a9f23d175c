# The files of the quest service that a unity build compiles alone (see cmake/Unity.cmake).
zuviva_compile_alone_here(sandbox
    InstallQuest.cpp
)
