/*
 * Adds five pictures to the gallery's list: a lounge, three states of the match bar and the table
 * icons. Filling the list draws nothing, as each entry holds a function that runs later on the app
 * it is given. The bar and the icons are parented to the backdrop that Room makes, while the
 * lounge leaves its scene to LoungeWith and only sets the progress.
 */
#include "tools/gallery/TollmereEntries.h"

#include "tools/gallery/TollmereLoungeEntries.h"

#include "app/GameComponents.h"
#include "engine/app/Application.h"
#include "engine/assets/Bundle.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/storage/ContentFolder.h"
#include "engine/storage/Files.h"
#include "features/tollmere/controllers/BgTollmereController.h"
#include "features/tollmere/views/TollmereInGameViews.h"
#include "features/tollmere/views/TollmereLoungeViews.h"
#include "features/tollmere/views/TollmerePopup.h"

namespace zuviva::gallery {
namespace {

using Bar = InGameMetaFeatureProgressBar;

// Registers the game's components before the first template is made, because callers look up game
// views on what they instantiate next. The backdrop is returned so that they can parent their
// pieces to it.
engine::Ref<engine::Node> Room(engine::Application& app) {
    RegisterGameComponents();
    return app.Library().Instantiate("gallery/room_backdrop");
}

/// The match's bar over the room with this many points of the stage's twenty.
void BarAt(engine::Application& app, int points, bool animated) {
    auto room = Room(app);
    auto bar = app.Library().Instantiate("features/tollmere/in_game_bar", room);
    if (auto rect = bar->GetComponent<engine::RectTransform>().Lock())
        rect->SetAnchoredPosition({-540, 0});
    auto view = bar->GetComponent<TollmereInGameProgressBarView>();
    // Set without animation first, which gives the animated case a start to move from: BarAt(app,
    // 13, true) shows 4 of 20 here and then fills to 13 of 20 below. A still bar goes straight to
    // its points.
    view->UpdateView({.AwardedRolls = 0,
                      .ItemValue = 5,
                      .FillProgressBarDetails = Bar::FillProgressBarDetails{std::make_shared<Bar::ProgressBarData>(
                          Bar::ProgressBarData{animated ? 4 : points, 20})}},
                     false);
    if (animated)
        view->UpdateView({.AwardedRolls = 1,
                          .ItemValue = 5,
                          .FillProgressBarDetails =
                              Bar::FillProgressBarWithAnimationDetails{
                                  {std::make_shared<Bar::ProgressBarData>(Bar::ProgressBarData{points, 20})}}},
                         true);
}

void TableIcons(engine::Application& app) {
    auto room = Room(app);
    // One icon for each factor, on either side of the centre: 1.5 at x -120 and 2 at x 120.
    for (const auto& [factor, x] : {std::pair{1.5f, -120.0f}, std::pair{2.0f, 120.0f}}) {
        auto icon = app.Library().Instantiate("features/tollmere/table_icon", room);
        icon->GetComponent<TollmereIconTableView>()->Initialize(factor);
        icon->SetLocalScale(glm::vec3(2));
        if (auto rect = icon->GetComponent<engine::RectTransform>().Lock())
            rect->SetAnchoredPosition({x, 0});
    }
}

/// The lounge of a plan of three tiers at its first, dressed in the sandbox's lounge bundle.
void Lounge(engine::Application& app) {
    LoungeWith(app, [](TollmereProgressModel& progress) {
        progress.currentTier = 1;
        progress.tiersAmount = 3;
    });
}

} // namespace

void AppendTollmereEntries(std::vector<Entry>& entries) {
    entries.push_back({"tollmere_lounge", Lounge, 1.0});
    entries.push_back({"tollmere_bar_empty", [](engine::Application& app) { BarAt(app, 0, false); }, 0.6});
    // Settles for half the time of the still bars, so that the picture falls earlier in the fill.
    entries.push_back({"tollmere_bar_filling", [](engine::Application& app) { BarAt(app, 13, true); }, 0.3});
    entries.push_back({"tollmere_bar_full", [](engine::Application& app) { BarAt(app, 20, false); }, 0.6});
    entries.push_back({"tollmere_table_icons", TableIcons, 0.5});
}

} // namespace zuviva::gallery
