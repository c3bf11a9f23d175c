# The files of the board game that a unity build compiles alone (see cmake/Unity.cmake).
zuviva_compile_alone_here(game
    InstallTollmere.cpp
    comms/TollmereCommands.cpp
    controllers/BaseTollmereController.cpp
    lounge/board/TollmereBoardViews.cpp
    models/TollmereModels.cpp
    views/TollmereInGameViews.cpp
    views/TollmerePopup.cpp
)
