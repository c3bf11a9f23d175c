/*
 * Checks small components that write to the text of their own node, and the loading of badges from
 * templates held in memory. Each text component is added to a node that already has a Text, and
 * the test reads that Text back after a number of frames. The badge test builds templates by name
 * and expects either no exception or a content error with an exact message.
 */
#include "ui/widgets/SmallTexts.h"

#include "app/GameComponents.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/ui/text/Text.h"
#include "tests/engine/content/MemorySource.h"
#include "tests/engine/ui/UiFixture.h"

#include <map>

#include <fmt/format.h>

namespace zuviva {
namespace {

using SmallTextsTest = engine::testing::UiTest;

TEST_F(SmallTextsTest, TheLoadingDotsRunAndTheFrameCounterSettles) {
    auto node = Box("Loading", canvas, {0, 0}, {200, 40});
    node->AddComponent<engine::ui::Text>()->SetText("Loading");
    node->AddComponent<AnimatedLoadingText>();
    std::vector<std::string> shown;
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        const auto& value = node->GetComponent<engine::ui::Text>()->Value();
        // Only changes are recorded, so the list gives the order of the texts however many frames
        // each one stays up.
        if (shown.empty() || shown.back() != value)
            shown.push_back(value);
    }
    EXPECT_THAT(std::vector(shown.begin(), shown.begin() + 5),
                ::testing::ElementsAre("Loading.", "Loading..", "Loading...", "Loading", "Loading."));

    // The smoothing starts from a sixtieth of a second and is fed a thirtieth sixty times, by
    // which time the old rate has faded to within 0.01 of 30.
    float smoothed = 1.0f / 60;
    for (int frame = 0; frame < 60; ++frame)
        smoothed = FPS_Counter::Smooth(smoothed, 1.0f / 30);
    EXPECT_NEAR(1 / smoothed, 30, 0.01) << "at a steady 30 frames a second the first value is about 30";

    auto counter = Box("Fps", canvas, {0, 0}, {80, 40});
    counter->AddComponent<engine::ui::Text>();
    counter->AddComponent<FPS_Counter>();
    // The counter first writes on its sixtieth frame: after 59 the text is still empty, and one
    // more frame shows the rate.
    for (int frame = 0; frame < 59; ++frame)
        Frame();
    EXPECT_EQ(counter->GetComponent<engine::ui::Text>()->Value(), "");
    Frame();
    EXPECT_EQ(counter->GetComponent<engine::ui::Text>()->Value(), "60");

    auto balance = Box("Balance", canvas, {0, 0}, {80, 40});
    balance->AddComponent<engine::ui::Text>();
    balance->AddComponent<BalanceCoinTextbox>()->SetAmount(12450);
    // Only the presence of a text is checked, so the format of the amount can change without
    // breaking this.
    EXPECT_FALSE(balance->GetComponent<engine::ui::Text>()->Value().empty());
}

// A badge may name only a count that a feature declared as it registered: a misspelled name fails to load, naming
// the template and the name, where it would otherwise show zero unseen. The albums' names load as content spells them.
TEST_F(SmallTextsTest, ABadgeNamingACountThatNoFeatureDeclaredFailsToLoad) {
    // The counts must be declared before any badge is built, as a badge's name is checked while it
    // loads.
    RegisterGameComponents();
    const auto badge = [](std::string_view name) {
        return fmt::format(R"(<Node name="Badge"><CounterIndicationView _indicationInfoType="{}"/></Node>)", name);
    };
    engine::TemplateLibrary library;
    // The declared name is spelled NmberOfTotalPacks, so the usual spelling is the one that must
    // fail. Changing the spelling in the declaration alone would stop content that uses it from
    // loading. A badge that names no count loads as well.
    library.AddSource(std::make_shared<engine::testing::MemorySource>(std::map<std::string, std::string>{
        {"test/badges/total.xml", badge("NmberOfTotalPacks")},
        {"test/badges/jokers.xml", badge("NumberOfJokerPacks")},
        {"test/badges/other.xml", badge("Other")},
        {"test/badges/plain.xml", R"(<Node name="Badge"><CounterIndicationView/></Node>)"},
        {"test/badges/misspelled.xml", badge("NumberOfTotalPacks")},
    }));
    for (const auto* name : {"test/badges/total", "test/badges/jokers", "test/badges/other", "test/badges/plain"})
        EXPECT_NO_THROW(library.Build(name)) << name;
    EXPECT_THAT([&] { library.Build("test/badges/misspelled"); },
                ::testing::ThrowsMessage<engine::ContentError>(::testing::HasSubstr(
                    "test/badges/misspelled.xml:1: _indicationInfoType of CounterIndicationView: 'NumberOfTotalPacks' "
                    "is no count that a feature declared for badges")));
}

} // namespace
} // namespace zuviva
