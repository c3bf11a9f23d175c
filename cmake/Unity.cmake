# A unity build (`make ... UNITY=1`, what CI runs) compiles each target's files in batches, one compiler run for a
# batch, so that the headers and the inline code they share are compiled once a batch rather than once a file: it
# saves about a third of the processor time of a build from nothing, and costs an edit a batch's recompile instead
# of one file's, which is why a build folder of one's own compiles file by file.
#
# The files of a batch share their file-local names. The files below define a helper, type or constant under a name
# that another file of the same target also defines, or open a namespace to the files after them: each is compiled
# on its own. A new clash shows as a redefinition in the unity build; rename the helper or add its file to the list.
# A feature keeps its own list, `CompileAlone.cmake` in its folder (the app's, the cheats' and the server's), and its
# gallery files theirs, `NAMECompileAlone.cmake` beside them, with paths from there; so do the dormant library and
# the soak.
# This file lists the areas' files and includes every other list.
function(zuviva_compile_alone target)
    set(files ${ARGN})
    list(TRANSFORM files PREPEND ${PROJECT_SOURCE_DIR}/)
    set_source_files_properties(${files} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# The same, for files named from the folder of the list that calls it.
function(zuviva_compile_alone_here target)
    set(files ${ARGN})
    list(TRANSFORM files PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
    set_source_files_properties(${files} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

file(GLOB zuviva_feature_lists CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/features/*/CompileAlone.cmake
    ${PROJECT_SOURCE_DIR}/src/qa/CompileAlone.cmake
    ${PROJECT_SOURCE_DIR}/sandbox/*/CompileAlone.cmake
    ${PROJECT_SOURCE_DIR}/dormant/CompileAlone.cmake
    ${PROJECT_SOURCE_DIR}/tools/gallery/features/*CompileAlone.cmake
    ${PROJECT_SOURCE_DIR}/tools/soak/CompileAlone.cmake
)
foreach(list_file IN LISTS zuviva_feature_lists)
    include(${list_file})
endforeach()

zuviva_compile_alone(engine
    src/engine/async/Scheduler.cpp
    src/engine/render/Renderer.cpp
    src/engine/scene/ComponentClass.cpp
    src/engine/scene/FieldLists.cpp
    src/engine/text/RichText.cpp
    src/engine/ui/canvas/CanvasTree.cpp
    src/engine/ui/canvas/ScreenCover.cpp
    src/engine/ui/events/EventSystem.cpp
    src/engine/ui/layout/LayoutGroup.cpp
    src/engine/ui/layout/LayoutRebuilder.cpp
)
zuviva_compile_alone(common
    src/common/time/DateUtils.cpp
)
zuviva_compile_alone(game
    src/assets/images/DynamicAssetsController.cpp
    src/assets/web/LoaderTools.cpp
    src/comms/connection/ClientSocketMonitor.cpp
    src/comms/connection/CommsController.cpp
    src/core/app/shell/AppStoreScreens.cpp
    src/core/config/ConfigController.cpp
    src/core/log/BgErrorController.cpp
    src/core/sound/SoundsController.cpp
    src/economy/goods/VouchersGroup.cpp
    src/economy/goods/framework/QuorvaleGoodsJsonParser.cpp
    src/economy/offers/IMSOfferView.cpp
    src/economy/store/PurchaseController.cpp
    src/economy/store/Purchaser.cpp
    src/ims/handler/BgIMSHandler.cpp
    src/ims/service/BgIMSController.cpp
    src/ims/tracking/TrackingImpressionsController.cpp
    src/lobby/footer/FeatureFooterButton.cpp
    src/progression/endgame/EndGamePopup.cpp
    src/progression/goods/FlyGoodsToPlaceController.cpp
    src/services/profile/ProfileEdit.cpp
    src/services/sharing/FacebookShareManager.cpp
    src/services/sharing/PolaroidShare.cpp
    src/ui/assets/images/AtlasRegistrationListener.cpp
    src/ui/geometry/RectExtensions.cpp
    src/ui/popups/base/BgPopupBase.cpp
    src/ui/popups/kinds/GenericPopup.cpp
    src/ui/text/LangTools.cpp
    src/ui/views/AvatarView.cpp
    src/zuviva/screen/ZuvivaGameScreen.cpp
    src/zuviva/screen/tiles/hand/PlayerHandView.cpp
)
zuviva_compile_alone(sandbox
    sandbox/ims/DefaultEvents.cpp
    sandbox/wire/Message.cpp
)
zuviva_compile_alone(galleryentries
    tools/gallery/Entries.cpp
    tools/gallery/match/BoardEntries.cpp
    tools/gallery/screens/CheatPageEntries.cpp
    tools/gallery/screens/OfferEntries.cpp
    tools/gallery/screens/SharingEntries.cpp
    tools/gallery/screens/ToolkitEntries.cpp
)
