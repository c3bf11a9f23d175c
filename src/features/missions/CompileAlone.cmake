# The files of the missions that a unity build compiles alone (see cmake/Unity.cmake).
zuviva_compile_alone_here(game
    controllers/MissionController.cpp
    models/MissionModelParser.cpp
    views/popup/AdHocMissionContainer.cpp
)
