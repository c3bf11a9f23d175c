# The soak's files that a unity build compiles alone (see cmake/Unity.cmake).
zuviva_compile_alone_here(zuviva-soak
    SoakGoods.cpp
    SoakMissions.cpp
)
