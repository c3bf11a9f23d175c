#include "engine/ui/Text.h"
#include "lobby/ingame/InMatchPopups.h"
#include "tests/zuviva/screen/hud/HudFixture.h"
#include "zuviva/screen/hud/ZuvivaBonusScoreView.h"

namespace zuviva::testing {
namespace {

class HudContentTest : public HudTest {};

// The match panels' and popups' templates, clips and animators load strictly, with every sprite, style, clip and
// state they name.
TEST_F(HudContentTest, ThePanelsAndPopupsLoad) {
    RegisterInMatchPopups();
    EXPECT_NO_THROW(clips->CheckAll());
    int checked = 0;
    for (const auto& name : library.Templates()) {
        if (!name.starts_with("zuviva/screen/hud/") && !name.starts_with("lobby/ingame/"))
            continue;
        EXPECT_NO_THROW(library.Check(name)) << name;
        ++checked;
    }
    EXPECT_GE(checked, 10);
}

TEST_F(HudContentTest, TheDominoBonusShowsItsNumberThroughBothClips) {
    auto bonus = library.Instantiate("zuviva/screen/hud/bonus_score", canvas);
    auto view = bonus->GetComponent<ZuvivaBonusScoreView>();
    view->SetBonusText(10);
    EXPECT_EQ(bonus->Find("Number")->GetComponent<engine::ui::Text>()->Value(), "10");
    auto in = view->PlayInAnimation();
    RunFrames(12);
    EXPECT_FALSE(in.IsDone());
    RunFrames(14);
    EXPECT_TRUE(in.IsDone());
    auto given = view->PlayOnBonusGivenAnimation();
    RunFrames(40);
    EXPECT_TRUE(given.IsDone());
    EXPECT_LT(bonus->LocalScale().x, 0.6f);
}

} // namespace
} // namespace zuviva::testing
