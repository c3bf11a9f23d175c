/*
 * Registers the component classes of the match screen's panels with the engine, each under a
 * string equal to its class name. The calls stand alone: none uses another's result.
 */
#include "zuviva/screen/hud/Hud.h"

#include "engine/scene/Component.h"
#include "zuviva/screen/hud/banners/GameInfoView.h"
#include "zuviva/screen/hud/banners/InternalOverlayDebug.h"
#include "zuviva/screen/hud/banners/ZuvivaTitle.h"
#include "zuviva/screen/hud/boneyard/BoneyardTileElementView.h"
#include "zuviva/screen/hud/boneyard/BoneyardView.h"
#include "zuviva/screen/hud/players/PlayerPanelView.h"
#include "zuviva/screen/hud/players/ScoreTextView.h"
#include "zuviva/screen/hud/players/TurnTimersView.h"
#include "zuviva/screen/hud/players/ZuvivaBonusScoreView.h"
#include "zuviva/screen/hud/settings/InGameSettingsView.h"

namespace zuviva {

// The string is written apart from the type, so renaming a class does not change the name that
// content looks up. A new panel component needs its own line here before content can name it;
// changing a string breaks content that still uses the old one.
void RegisterHud() {
    engine::RegisterComponent<TurnTimersView>("TurnTimersView");
    engine::RegisterComponent<TitleEntry>("TitleEntry");
    engine::RegisterComponent<ZuvivaTitle>("ZuvivaTitle");
    engine::RegisterComponent<MainPlayerView>("MainPlayerView");
    engine::RegisterComponent<OpponentView>("OpponentView");
    engine::RegisterComponent<BoneyardTileElementView>("BoneyardTileElementView");
    engine::RegisterComponent<BoneyardView>("BoneyardView");
    engine::RegisterComponent<InGameSettingsView>("InGameSettingsView");
    engine::RegisterComponent<GameIdView>("GameIdView");
    engine::RegisterComponent<GameInfoVariantTitleView>("GameInfoVariantTitleView");
    engine::RegisterComponent<GameInfoView>("GameInfoView");
    engine::RegisterComponent<ZuvivaBonusScoreView>("ZuvivaBonusScoreView");
    engine::RegisterComponent<ScoreTextView>("ScoreTextView");
    engine::RegisterComponent<InternalOverlayDebug>("InternalOverlayDebug");
}

} // namespace zuviva
