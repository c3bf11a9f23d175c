#include "engine/ui/Ui.h"
#include "engine/ui/text/Text.h"
#include "lobby/ingame/InMatchPopups.h"
#include "tests/zuviva/screen/hud/HudFixture.h"
#include "zuviva/screen/hud/players/ZuvivaBonusScoreView.h"

#include <fmt/format.h>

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

// The popups at the top of the match keep their design on screens as wide as the design's or wider; on a narrower
// one, where the opponent's panel comes in under their title, they come down clear of it and of the info bar, and
// stay on the screen.
TEST_F(HudContentTest, TheRulesAndThePipChoiceKeepClearOfTheOpponentsPanelOnEveryScreen) {
    RegisterInMatchPopups();
    canvas->GetComponent<engine::ui::Canvas>()->SetNarrowestWidth(960);
    auto hud = Hud();
    const auto rectOf = [](const engine::Ref<engine::Node>& node) {
        return node->GetComponent<engine::RectTransform>()->WorldRect();
    };
    const std::pair<const char*, const char*> popups[] = {{"lobby/ingame/rules_all_fives", "Box"},
                                                          {"lobby/ingame/rules_block", "Box"},
                                                          {"lobby/ingame/rules_draw", "Box"},
                                                          {"zuviva/screen/pip_selection", "Panel"}};
    const std::pair<glm::ivec2, bool> screens[] = {
        {{960, 720}, true}, {{1024, 768}, true}, {{1680, 720}, false}, {{1280, 720}, false}};
    for (const auto& [name, framePath] : popups) {
        engine::Service<engine::ui::Ui>().SetScreenSize({1280, 720});
        auto popup = library.Instantiate(name, canvas);
        Run(0.5);
        const auto frame = popup->Find(framePath);
        const engine::Rect designed = rectOf(frame);
        for (const auto& [screen, narrow] : screens) {
            SCOPED_TRACE(fmt::format("{} at {}x{}", name, screen.x, screen.y));
            engine::Service<engine::ui::Ui>().SetScreenSize(screen);
            RunFrames(3);
            const engine::Rect placed = rectOf(frame);
            if (!narrow) {
                const float scale = static_cast<float>(screen.y) / 720;
                EXPECT_FLOAT_EQ(placed.height, designed.height * scale);
                EXPECT_NEAR(placed.Center().y, designed.Center().y * scale, 0.01F);
                continue;
            }
            const engine::Rect ribbon = rectOf(frame->Find("Ribbon"));
            for (const char* path : {"OpponentPanel/Body", "OpponentPanel/Avatar", "InfoBar"})
                EXPECT_FALSE(ribbon.Overlaps(rectOf(hud->Find(path)))) << "the title over " << path;
            const engine::Rect screenRect = rectOf(canvas);
            EXPECT_GE(placed.YMin(), screenRect.YMin());
            EXPECT_LE(ribbon.YMax(), screenRect.YMax());
        }
        popup->Destroy();
        RunFrames(1);
    }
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
