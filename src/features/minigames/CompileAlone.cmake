# The files of the mini-games that a unity build compiles alone (see cmake/Unity.cmake).
zuviva_compile_alone_here(game
    InstallMiniGames.cpp
    app/ZuvivaAdapter.cpp
    comms/MiniGameSocketImpl.cpp
    controllers/MiniGamesController.cpp
    views/MiniGameBoxes.cpp
    views/MiniGameDialogueView.cpp
    views/MiniGameEnding.cpp
    views/MiniGameFooterButton.cpp
    views/MiniGameGoods.cpp
    views/MiniGameStages.cpp
    views/MiniGameWidgets.cpp
)
