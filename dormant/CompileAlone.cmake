# The files of the dormant library that a unity build compiles alone (see cmake/Unity.cmake).
zuviva_compile_alone_here(dormant
    featurehost/AppMiniGameCommands.cpp
    popups/ims/IMSCashierPopup.cpp
    popups/ims/IMSPopups.cpp
    popups/ims/PromotionTemplates.cpp
    engine/text/TextImage.cpp
)
