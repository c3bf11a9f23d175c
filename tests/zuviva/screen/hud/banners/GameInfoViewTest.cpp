/*
 * Checks the stars badge and its tooltip, the parser of the variant title table, and the variant
 * title in the match HUD. The stars tests stand in for the match: they write to a shared stars
 * object, call the view, and run frames until its clips have ended before they look at the nodes.
 * The parser tests need no HUD and hand text straight to the field codec with a small set of known
 * names. The title tests initialise one view several times, so they also show what a call replaces
 * and what it leaves.
 */
#include "zuviva/screen/hud/banners/GameInfoView.h"

#include "engine/log/Log.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "progression/stars/StarsBarTooltipPopup.h"
#include "progression/stars/StarsModel.h"
#include "tests/zuviva/screen/hud/HudFixture.h"
#include "ui/views/pointer/UiClickCatcher.h"
#include "zuviva/screen/hud/settings/InGameSettingsView.h"

#include <set>
#include <string>
#include <vector>

namespace zuviva::testing {
namespace {

class GameInfoStarsTest : public HudTest {
protected:
    // The base set-up has to run first, since the catcher goes under its canvas. Both callbacks
    // are in place before a test calls StartGame, so the view reads its stars and builds its
    // popups from here.
    void SetUp() override {
        HudTest::SetUp();
        // The tooltip waits for a tap anywhere on the screen's click catcher.
        catcher = engine::Node::Create("Catcher");
        catcher->SetParent(canvas, false);
        catcher->AddComponent<engine::RectTransform>();
        catcher->AddComponent<engine::ui::Image>();
        catcher->AddComponent<UiClickCatcher>();
        hud = Hud();
        info = hud->GetComponentInChildren<GameInfoView>(true);
        // The callback hands out the same shared object each time, so a test changes what the view
        // reads next by writing to that object, with no need to set the callback again.
        info->visualStars = [this] { return shown; };
        info->instantiate = [this](std::string_view name, engine::Ref<engine::Node> parent) {
            return library.Instantiate(name, parent);
        };
    }
    std::string Label() { return hud->Find("InfoBar/StarsArea/Star/Label")->GetComponent<engine::ui::Text>()->Value(); }
    std::string Sprite() {
        return hud->Find("InfoBar/StarsArea/Star/Star")->GetComponent<engine::ui::Image>()->SpriteName();
    }

    engine::Ref<engine::Node> catcher;
    engine::Ref<engine::Node> hud;
    engine::Ref<GameInfoView> info;
    std::shared_ptr<StarsBarData> shown = std::make_shared<StarsBarData>(
        StarsBarData{std::make_shared<const std::vector<MultiplierThresholdCouple>>(
                         std::vector<MultiplierThresholdCouple>{{1, 10}, {2, 20}, {3, 40}}),
                     0, 1, true});
};

TEST_F(GameInfoStarsTest, TheStarShowsOnlyAtAStarsTableAndFollowsTheShownStars) {
    info->StartGame({.target = 100}, false);
    EXPECT_FALSE(hud->Find("InfoBar/StarsArea")->ActiveSelf()) << "a table without stars";

    info->StartGame({.target = 100, .starsMultiplier = 1}, false);
    EXPECT_TRUE(hud->Find("InfoBar/StarsArea")->ActiveSelf());
    EXPECT_EQ(Label(), "1x");
    // Both values are written before the check, so the view reads one finished state: multiplier 2
    // at a gap of 15, which lies between the 10 and 20 of the table above.
    shown->CurrentMultiplier = 2;
    shown->PointGap = 15;
    info->CheckAndUpdateMultiplier();
    EXPECT_EQ(Label(), "1x") << "the change clip writes the new number as the star dips";
    // Forty frames outlast the change clip, so the label and the scale are read at rest.
    RunFrames(40);
    EXPECT_EQ(Label(), "2x");
    EXPECT_EQ(hud->Find("InfoBar/StarsArea/Star/Star")->LocalScale(), glm::vec3(1)) << "and the star springs back";
    EXPECT_EQ(Sprite(), "kit/star/gold");
    // No frames run after this check. The sprite has to change within the call itself, unlike the
    // number, which waits for the clip.
    shown->IsLeadingInPoints = false;
    info->CheckAndUpdateMultiplier();
    EXPECT_EQ(Sprite(), "kit/star/grey") << "the trailing player's star";
}

TEST_F(GameInfoStarsTest, ThePressedStarOpensOneTooltipThatATapOrTheGamesEndCloses) {
    info->StartGame({.target = 100, .starsMultiplier = 1}, false);
    info->ShowStarsTooltip();
    // The second call comes before a frame has run, so the view must already know of the first
    // popup when the first call returns.
    info->ShowStarsTooltip();
    RunFrames(2);
    EXPECT_TRUE(info->IsStarsTooltipOpen());
    EXPECT_EQ(hud->GetComponentsInChildren<StarsBarTooltipPopup>().size(), 1u) << "a second press opens no second one";

    // A tap anywhere closes it, and the next press opens a new one.
    engine::ui::PointerData tap;
    // The handler is called directly, so this test does not depend on where the catcher lies or
    // what covers it. The test below sends its tap through the screen instead.
    catcher->GetComponent<UiClickCatcher>()->OnPointerClick(tap);
    RunFrames(30);
    EXPECT_FALSE(info->IsStarsTooltipOpen());
    // Checked apart from the view's own answer, because a view that calls itself closed could
    // still have the popup's node hanging in the HUD.
    EXPECT_TRUE(hud->GetComponentsInChildren<StarsBarTooltipPopup>().empty());

    info->ShowStarsTooltip();
    RunFrames(2);
    // The test stops here if the tooltip did not open, as the check after the game's end would
    // then pass with nothing to take down.
    ASSERT_TRUE(info->IsStarsTooltipOpen());
    auto end = info->PlayEndGame();
    RunFrames(90);
    EXPECT_TRUE(end.IsDone());
    EXPECT_TRUE(hud->GetComponentsInChildren<StarsBarTooltipPopup>().empty()) << "the game's end takes it down";
}

TEST_F(GameInfoStarsTest, TheTapThatClosesTheTooltipPressesNothingUnderIt) {
    // On screen the catcher lies over the match's panels, on the topmost canvas.
    catcher->SetSiblingIndex(canvas->Children().size() - 1);
    const auto area = catcher->GetComponent<engine::RectTransform>();
    // Anchors at opposite corners with no size delta stretch the catcher over its whole parent, so
    // the tap on the settings button also falls within it.
    area->SetAnchors({0, 0}, {1, 1});
    area->SetSizeDelta({0, 0});
    info->StartGame({.target = 100, .starsMultiplier = 1}, false);
    info->ShowStarsTooltip();
    RunFrames(2);
    const auto settings = hud->GetComponentInChildren<InGameSettingsView>(true);
    ASSERT_TRUE(settings);
    // Both taps go to the same point, so it is the open tooltip that makes their results differ.
    Tap(ScreenCentre(*hud->Find("Settings/Button")));
    RunFrames(30);
    EXPECT_FALSE(info->IsStarsTooltipOpen());
    EXPECT_FALSE(settings->IsOpen()) << "the tap only closed the tooltip";
    Tap(ScreenCentre(*hud->Find("Settings/Button")));
    RunFrames(30);
    EXPECT_TRUE(settings->IsOpen()) << "the next tap reaches the button";
}

/// Knows a few sprites and styles by name, as the content loader's checks do.
class NamesContext final : public engine::BindContext {
public:
    // The rows parsed here refer to sprites and styles, so nodes and actions can stay unresolved.
    std::shared_ptr<engine::Node> FindNode(std::string_view) override { return {}; }
    engine::Action FindAction(std::string_view) override { return {}; }
    // Kind and name must match together: "label" is known as a style but would be refused as a
    // sprite.
    bool HasAsset(std::string_view kind, std::string_view name) override {
        return (kind == "sprite" && sprites.contains(std::string(name))) ||
               (kind == "style" && styles.contains(std::string(name)));
    }
    // The sets are public so that a test can add a name before it binds. A sprite or style missing
    // from its set makes the parse throw.
    std::set<std::string> sprites{"basic", "joker", "icon"};
    std::set<std::string> styles{"label"};
};

using TitleTable = std::vector<VariantTitleDataByGameVariant>;

// Reads text as a bound field is read and lets a BindError through to the caller, which the
// refusal test relies on.
TitleTable ParseTable(std::string_view text) {
    NamesContext context;
    return engine::FieldCodec<TitleTable>::Parse(text, context);
}

TEST(VariantTitleTableTest, ReadsOneRowAVariantAndARowWithoutLooks) {
    // Semicolons part the rows and commas the pairs, while line breaks, spaces around the equals
    // sign and the order of the keys make no difference. "Draw:" has nothing after its colon,
    // which gives a row whose data pointer is null.
    const TitleTable table = ParseTable("AllFives: Icon = icon, TextMaterial=label, BasicBackground=basic,\n"
                                        "          JokerBackground=joker; Draw:");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].GameVariant, ZuvivaGameVariant::AllFives);
    // This must hold before the lines below follow the pointer.
    ASSERT_TRUE(table[0].VariantTitleData);
    EXPECT_EQ(table[0].VariantTitleData->BasicBackground.name, "basic");
    EXPECT_EQ(table[0].VariantTitleData->JokerBackground.name, "joker");
    EXPECT_EQ(table[0].VariantTitleData->Icon.name, "icon");
    EXPECT_EQ(table[0].VariantTitleData->TextMaterial.name, "label");
    EXPECT_EQ(table[1].GameVariant, ZuvivaGameVariant::Draw);
    EXPECT_FALSE(table[1].VariantTitleData);
}

TEST(VariantTitleTableTest, RefusesARowThatWouldDrawWrongOrBlank) {
    // A text with two faults fixes which one is reported. "Draw: Icon=icon, Icon=icon" also lacks
    // three keys, yet the repeated key has to be named. The fifth text sets three of the four keys
    // and lacks TextMaterial, so it fails as incomplete.
    const struct {
        std::string_view text;
        std::string_view error;
    } cases[] = {
        {"Block BasicBackground=basic", "names no variant"},
        {"Domino: Icon=icon", "'Domino' is none of Block, Draw, AllFives"},
        {"Block: Icon", "'Icon' is no Key=name pair"},
        {"Block: Badge=icon", "'Badge' is none of BasicBackground"},
        {"Block: BasicBackground=basic, JokerBackground=joker, Icon=icon", "the row of Block needs each of"},
        {"Draw: Icon=icon, Icon=icon", "the row of Draw sets Icon twice"},
        {"Block: BasicBackground=lost, JokerBackground=joker, Icon=icon, TextMaterial=label", "no sprite named 'lost'"},
        {"Block: BasicBackground=basic, JokerBackground=joker, Icon=icon, TextMaterial=bold", "no style named 'bold'"},
    };
    for (const auto& [text, error] : cases) {
        try {
            ParseTable(text);
            // Reached only when the parse throws nothing. The failure is recorded without leaving
            // the loop, so the remaining texts are still tried.
            ADD_FAILURE() << text << " was read";
        } catch (const engine::BindError& thrown) {
            EXPECT_THAT(thrown.what(), ::testing::HasSubstr(error)) << text;
        }
    }
}

class VariantTitleTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        hud = Hud();
        title = hud->GetComponentInChildren<GameInfoVariantTitleView>(true);
    }
    std::string Sprite(std::string_view path) {
        return hud->Find(path)->GetComponent<engine::ui::Image>()->SpriteName();
    }
    engine::Ref<engine::ui::Text> Name() {
        return hud->Find("InfoBar/Variant/VariantText")->GetComponent<engine::ui::Text>();
    }

    engine::Ref<engine::Node> hud;
    engine::Ref<GameInfoVariantTitleView> title;
};

TEST_F(VariantTitleTest, EachVariantShowsItsOwnLooksAndAJokerTableTheJokers) {
    const std::string art = "zuviva/screen/hud/variant_title/";
    // A joker table swaps the background and the icon but keeps the variant's name and style, as
    // the two AllFives rows show.
    const struct {
        ZuvivaGameVariant variant;
        bool joker;
        std::string name, style, background, icon;
    } cases[] = {
        {ZuvivaGameVariant::Block, false, "Block", "variant_block", art + "chip_block", art + "block"},
        {ZuvivaGameVariant::Draw, false, "Draw", "variant_draw", art + "chip_draw", art + "draw"},
        {ZuvivaGameVariant::AllFives, false, "All 5's", "variant_all_fives", art + "chip_all_fives", art + "all_fives"},
        {ZuvivaGameVariant::AllFives, true, "All 5's", "variant_all_fives", art + "chip_joker",
         "zuviva/screen/tile/joker"},
        {ZuvivaGameVariant::Block, true, "Block", "variant_block", art + "chip_joker", "zuviva/screen/tile/joker"},
    };
    // Colours are compared with the style looked up by name, so a restyled theme does not break
    // the test.
    const auto& styles = engine::Service<engine::ui::Ui>().Styles();
    for (const auto& row : cases) {
        // One view runs through all the rows, so each call must replace what the last one set: the
        // fourth row has to turn the chip of AllFives into the joker chip.
        title->Initialize(row.variant, row.joker);
        EXPECT_EQ(Name()->Value(), row.name);
        EXPECT_EQ(Name()->EffectiveStyle().outlineColour, styles.Get(row.style).outlineColour) << row.name;
        EXPECT_EQ(Name()->EffectiveStyle().colour, styles.Get(row.style).colour) << row.name;
        EXPECT_EQ(Sprite("InfoBar/Variant"), row.background) << row.name << " joker " << row.joker;
        EXPECT_EQ(Sprite("InfoBar/Variant/VariantIcon"), row.icon) << row.name << " joker " << row.joker;
    }
}

TEST_F(VariantTitleTest, AVariantWithoutTitleDataIsReportedAndLeavesTheTitleAsItWas) {
    NamesContext context;
    // Binding checks every name against the context, so this sprite has to be added first. The
    // row's other names are in the default sets.
    context.sprites.insert("zuviva/screen/hud/variant_title/block");
    // The table is set through the field's registered name, from text as in the parser tests, and
    // takes the place of the looks the HUD came with.
    const auto* field =
        engine::ComponentRegistry::Find(typeid(GameInfoVariantTitleView))->FindField("_variantTitlesData");
    field->bind(*title.Lock(),
                "Block: BasicBackground=basic, JokerBackground=joker, Icon=zuviva/screen/hud/variant_title/block, "
                "TextMaterial=label; Draw:",
                context);
    title->Initialize(ZuvivaGameVariant::Block, false);

    std::vector<std::string> errors;
    // The hook holds a reference to the local vector, so it has to be taken out again before the
    // test ends.
    engine::SetLogHook([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error)
            errors.emplace_back(line);
    });
    // The two calls miss in different ways: Draw has a row with null data, while AllFives has no
    // row at all. Each must log one error, in the order of the calls.
    title->Initialize(ZuvivaGameVariant::Draw, true);
    title->Initialize(ZuvivaGameVariant::AllFives, true);
    engine::SetLogHook({});
    EXPECT_THAT(errors, ::testing::ElementsAre(::testing::HasSubstr("no title data for game variant Draw"),
                                               ::testing::HasSubstr("no title data for game variant AllFives")));
    // The name and icon from the Block call are still there, so a failed lookup must return before
    // it touches a label or an image.
    EXPECT_EQ(Name()->Value(), "Block");
    EXPECT_EQ(Sprite("InfoBar/Variant/VariantIcon"), "zuviva/screen/hud/variant_title/block");
}

} // namespace
} // namespace zuviva::testing
