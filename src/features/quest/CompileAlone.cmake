# The files of the quest that a unity build compiles alone (see cmake/Unity.cmake).
zuviva_compile_alone_here(game
    InstallQuest.cpp
    controllers/DiceQuestController.cpp
    controllers/DiceQuestControllerPopups.cpp
    saga/QuestInfoPopups.cpp
    saga/SagaQuestPopup.cpp
    saga/SagaRouteViews.cpp
)
