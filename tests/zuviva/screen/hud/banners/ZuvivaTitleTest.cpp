/*
 * Checks the title banners of the HUD: ordinary titles share one banner whose text and height
 * change, while special ones have a banner each. A call shows its banner at once and returns a
 * handle that is done when the clip ends and the banner is hidden again.
 */
#include "zuviva/screen/hud/banners/ZuvivaTitle.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "tests/zuviva/screen/hud/HudFixture.h"

namespace zuviva::testing {
namespace {

class ZuvivaTitleTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        hud = Hud();
        titles = hud->GetComponentInChildren<ZuvivaTitle>(true);
        text = hud->Find("Titles/Regular/TitleText")->GetComponent<engine::ui::Text>();
        base = hud->Find("Titles/Regular/TitleBase")->GetComponent<engine::RectTransform>();
    }
    bool Shown(std::string_view banner) {
        return hud->Find(std::string("Titles/") + std::string(banner))->ActiveSelf();
    }

    engine::Ref<engine::Node> hud;
    engine::Ref<ZuvivaTitle> titles;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::RectTransform> base;
};

TEST_F(ZuvivaTitleTest, RegularTitlesTakeTheirTextAndHeightAndKeepTheWidth) {
    EXPECT_FALSE(Shown("Regular"));
    // Read before the first title, because the calls below may set the height but must leave this
    // width as the layout gave it.
    const float width = base->SizeDelta().x;
    struct Case {
        TitleType type;
        const char* text;
        float height;
    };
    for (const auto& [type, words, height] :
         {Case{TitleType::YourTurn, "YOUR TURN", 96}, Case{TitleType::RoundWon, "ROUND WON!", 110}}) {
        auto title = titles->InitAndInstantiateTitle(type);
        EXPECT_TRUE(Shown("Regular"));
        EXPECT_EQ(text->Value(), words);
        EXPECT_EQ(base->SizeDelta(), glm::vec2(width, height));
        // The clip has to end before the next pass, which uses the same banner with another text
        // and height.
        RunFrames(100);
        EXPECT_TRUE(title.IsDone());
        EXPECT_FALSE(Shown("Regular")) << "the banner shows only for its clip";
    }
}

TEST_F(ZuvivaTitleTest, SpecialTitlesUseTheirOwnBanners) {
    // Gives the regular banner a known text without playing it, so the last check can tell whether
    // a special title wrote over it.
    titles->SetTitle(TitleType::RoundLost);
    for (const auto& [type, banner] : {std::pair{TitleType::Spinner, "Spinner"},
                                       {TitleType::SuperTile, "Super_tile"},
                                       {TitleType::SuperSpinner, "Super_spinner"}}) {
        auto title = titles->InitAndInstantiateTitle(type);
        EXPECT_TRUE(Shown(banner));
        EXPECT_FALSE(Shown("Regular"));
        RunFrames(100);
        EXPECT_TRUE(title.IsDone());
        EXPECT_FALSE(Shown(banner));
    }
    EXPECT_EQ(text->Value(), "ROUND LOST") << "special titles leave the regular banner alone";
}

TEST_F(ZuvivaTitleTest, ATypeWithoutSettingsFailsItsCaller) {
    // The value 42 matches no title with settings. The call itself must not throw: the exception
    // is kept in the returned handle and comes out at Get, where the caller waits.
    auto title = titles->InitAndInstantiateTitle(static_cast<TitleType>(42));
    EXPECT_THROW(title.Get(), std::out_of_range);
}

} // namespace
} // namespace zuviva::testing
