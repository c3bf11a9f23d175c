# The files of the cheats that a unity build compiles alone (see cmake/Unity.cmake).
zuviva_compile_alone_here(game
    AssetBundleTester.cpp
    DebugOptions.cpp
    DebugOptionsView.cpp
    pages/GameplayCheats.cpp
    pages/LobbyCheats.cpp
)
