# The files of the albums that a unity build compiles alone (see cmake/Unity.cmake).
zuviva_compile_alone_here(game
    controllers/BgCollectiblesController.cpp
    gifts/GiftViews.cpp
    jokers/JokerViews.cpp
    models/CollectiblesModel.cpp
    packs/PacksViews.cpp
    popups/ReactivationViews.cpp
    trophies/TrophyViews.cpp
    tutorial/CollectiblesFtue.cpp
    views/AlbumPageViews.cpp
    views/AlbumPanels.cpp
    views/AlbumSkin.cpp
    views/CollectiblesView.cpp
    views/FooterButtons.cpp
)
