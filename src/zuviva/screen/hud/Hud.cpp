#include "zuviva/screen/hud/Hud.h"

#include "engine/scene/Component.h"
#include "zuviva/screen/hud/BoneyardTileElementView.h"
#include "zuviva/screen/hud/BoneyardView.h"
#include "zuviva/screen/hud/GameInfoView.h"
#include "zuviva/screen/hud/InGameSettingsView.h"
#include "zuviva/screen/hud/InternalOverlayDebug.h"
#include "zuviva/screen/hud/PlayerPanelView.h"
#include "zuviva/screen/hud/ScoreTextView.h"
#include "zuviva/screen/hud/TurnTimersView.h"
#include "zuviva/screen/hud/ZuvivaBonusScoreView.h"
#include "zuviva/screen/hud/ZuvivaTitle.h"

namespace zuviva {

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
