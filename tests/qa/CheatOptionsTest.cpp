/*
 * Checks which cheat groups the debug panel lists as scenes load and unload and as the cheat type
 * changes, along with how the panel orders options and how the time scale option works. Scene
 * changes are simulated by raising the engine's scene signals, to which the options respond by
 * showing or hiding groups in the panel. The fake groups carry one category each, so the list of
 * category names tells which groups are visible. The lobby and gameplay groups are reached through
 * QaCheats, which swaps them by scene.
 */
#include "qa/CheatOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace zuviva {
namespace {

using ::testing::ElementsAre;

/// A group of one action in a category of its own.
class FakeGroup final : public CheatGroup {
public:
    explicit FakeGroup(const std::string& category) {
        AddAction(category + " action", category, [] {});
    }
};

/// A group that shows the time scale.
class TimeGroup final : public CheatGroup {
public:
    TimeGroup() { AddTimeScaleOptions(); }
};

class CheatOptionsTest : public testing::Test {
protected:
    // Adds just the options object to the panel, so "Cheats To Display" is the sole category until
    // a scene brings in the groups.
    CheatOptionsTest() {
        options = engine::Object::Create<CheatOptions>(
            CheatOptions::Groups{.collectibles = collectibles, .qa = qa, .general = general});
        panel->AddOptionContainer(options);
    }
    // The scene signals and the time scale are global and outlive a test. Objects are destroyed
    // explicitly so that they do not answer the next test's signals, and the scale goes back to 1.
    ~CheatOptionsTest() override {
        const std::vector<std::shared_ptr<engine::Object>> objects{options, qa,           lobby, gameplay,
                                                                   general, collectibles, panel};
        for (const auto& object : objects)
            object->DestroyImmediately();
        engine::Time::SetTimeScale(1);
    }

    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        for (const auto& category : panel->Categories())
            names.push_back(category.name);
        return names;
    }
    // Raises the signal with a name; no scene is really loaded.
    static void Loaded(const std::string& scene) { engine::Scene::SceneLoaded().Raise(scene); }
    static void Unloaded(const std::string& scene) { engine::Scene::SceneUnloaded().Raise(scene); }

    std::shared_ptr<DebugOptions> panel = DebugOptions::Make();
    std::shared_ptr<CheatGroup> lobby = engine::Object::Create<FakeGroup>("Balance");
    std::shared_ptr<CheatGroup> gameplay = engine::Object::Create<FakeGroup>("QA");
    std::shared_ptr<CheatGroup> general = engine::Object::Create<FakeGroup>("Environment");
    std::shared_ptr<CheatGroup> collectibles = engine::Object::Create<FakeGroup>("Collectibles-Sets");
    // Has to stay below gameplay and lobby, because members are initialized in declaration order
    // and this one is built from them.
    std::shared_ptr<QaCheats> qa = engine::Object::Create<QaCheats>(gameplay, lobby);
    std::shared_ptr<CheatOptions> options;
};

TEST_F(CheatOptionsTest, TheGroupsFollowTheSceneOnceTheLobbyHasLoaded) {
    // Gameplay arriving first changes nothing: the groups wait for the "Main" scene before they
    // are set up.
    Loaded("Gameplay");
    EXPECT_THAT(Listed(), ElementsAre("Cheats To Display")) << "nothing before the lobby's scene";
    EXPECT_FALSE(options->IsInitialized());

    Loaded("Main");
    EXPECT_THAT(Listed(), ElementsAre("Cheats To Display", "Balance", "Environment", "Collectibles-Sets"));

    Loaded("Gameplay");
    EXPECT_THAT(Listed(), ElementsAre("Cheats To Display", "QA", "Environment", "Collectibles-Sets"));
    EXPECT_EQ(qa->SceneContext(), "Gameplay");

    // Unloading the match brings the lobby's group back without a new load of "Main".
    Unloaded("Gameplay");
    EXPECT_THAT(Listed(), ElementsAre("Cheats To Display", "Balance", "Environment", "Collectibles-Sets"));
    EXPECT_EQ(qa->SceneContext(), "Main");
}

TEST_F(CheatOptionsTest, CheatsTypePicksTheGroups) {
    Loaded("Main");
    // Looked up by its name, which differs from the label shown to the user.
    const auto* type = options->FindOption("CurrentCheatCategory");
    ASSERT_TRUE(type);
    EXPECT_EQ(type->Label(), "Cheats Type");
    std::vector<std::string> notices;
    // Subscribed after the scene has loaded, so the list holds just the notices caused by the
    // choices below.
    options->propertyChanged.Subscribe(*options, [&](const std::string& name) { notices.push_back(name); });

    type->set(std::int64_t{2});
    EXPECT_EQ(options->CurrentCheatCategory(), CheatOptions::DisplayedCheats::Collectibles);
    EXPECT_THAT(Listed(), ElementsAre("Cheats To Display", "Collectibles-Sets"));
    EXPECT_FALSE(qa->IsVisible() || lobby->IsVisible() || general->IsVisible());

    type->set(std::int64_t{1});
    EXPECT_THAT(Listed(), ElementsAre("Cheats To Display", "Balance", "Environment"));
    // A value outside the choices is ignored: the category stays General and no notice is sent,
    // which leaves two notices for three calls.
    type->set(std::int64_t{3});
    EXPECT_EQ(options->CurrentCheatCategory(), CheatOptions::DisplayedCheats::General) << "no fourth choice";
    EXPECT_THAT(notices, ElementsAre("Cheats", "Cheats"));
}

TEST_F(CheatOptionsTest, AGroupIsRegisteredOnceAndNotIntoADestroyedPanel) {
    general->ShowGroup();
    general->ShowGroup();
    // Two containers are the options object and this group, so the second call added nothing.
    // Hiding twice is equally harmless.
    EXPECT_EQ(panel->Containers().size(), 2u);
    general->HideGroup();
    general->HideGroup();
    EXPECT_EQ(panel->Containers().size(), 1u);

    panel->Show();
    panel->DestroyPanel();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(panel->Containers().empty());
    // After the panel is destroyed a group can neither join it nor count itself visible, and Show
    // does not bring the panel back.
    general->ShowGroup();
    EXPECT_FALSE(general->IsVisible());
    panel->Show();
    EXPECT_FALSE(panel->IsShown());
}

TEST_F(CheatOptionsTest, CategoriesKeepTheirFirstPlaceAndSortTheirOptions) {
    class Sorted final : public OptionContainer {
    public:
        Sorted() {
            // "Sets" is met first and keeps the first place, although "Other" comes before its
            // remaining options. Inside it the sort value decides, and a and b, both at 1, appear
            // in the order they were added.
            AddAction("c", "Sets", [] {}).Sort(3);
            AddAction("other", "Other", [] {});
            AddAction("a", "Sets", [] {}).Sort(1);
            AddAction("b", "Sets", [] {}).Sort(1);
        }
    };
    auto sorted = engine::Object::Create<Sorted>();
    // Removes the fixture's own options so that the two categories counted below come from this
    // container.
    panel->RemoveOptionContainer(*options);
    panel->AddOptionContainer(sorted);
    const auto categories = panel->Categories();
    ASSERT_EQ(categories.size(), 2u);
    std::vector<std::string> sets;
    for (const auto& [container, option] : categories[0].options)
        sets.push_back(option->name);
    EXPECT_EQ(categories[0].name, "Sets");
    EXPECT_THAT(sets, ElementsAre("a", "b", "c"));
    // The fixture's destructor does not know this object, so it is destroyed here.
    sorted->DestroyImmediately();
}

TEST_F(CheatOptionsTest, TheTimeScaleIsOneOptionOverTheFrameClock) {
    auto lobbyTime = engine::Object::Create<TimeGroup>();
    auto matchTime = engine::Object::Create<TimeGroup>();
    // The setter takes a variant, so the literal has to be a double. Zero is inside the range and
    // stops the scaled clock.
    lobbyTime->FindOption("TimeScale")->set(0.0);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_EQ(std::get<double>(matchTime->FindOption("TimeScale")->get()), 0) << "both groups read one clock";
    // 9 lies above the range and is held at its upper end, 5, instead of being refused.
    matchTime->FindOption("TimeScale")->set(9.0);
    EXPECT_EQ(engine::Time::TimeScale(), 5) << "kept inside its range";
    lobbyTime->FindOption("ResetTimeScale")->invoke();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    lobbyTime->DestroyImmediately();
    matchTime->DestroyImmediately();
}

} // namespace
} // namespace zuviva
