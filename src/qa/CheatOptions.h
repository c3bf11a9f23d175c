#pragma once

#include "qa/DebugOptions.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

class CheatGroup;
class MMessage;

/// Sends a cheat over the game server's connection, and logs when it cannot go.
void SendCheat(const MMessage& message);

/// Where a feature's rows join a group that every screen shares. A group has one place for them, or one for its
/// values and one for its actions; the rows of several features keep the order of the feature list there.
enum class CheatPlace {
    /// The lobby's, after the account's level.
    Lobby,
    /// The match's values of "QA", after the points.
    MatchValues,
    /// The match's actions of "QA", after those of the points gap.
    MatchActions,
    /// The collectibles group's, which has no rows of its own.
    Collectibles,
};

/// A feature's rows in a shared group: made with the group and kept as long as it lives, it holds the values its
/// rows edit and adds the rows when the group comes to each of its places.
class CheatPart {
public:
    virtual ~CheatPart() = default;
    virtual void AddRows(CheatGroup& group, CheatPlace place) = 0;
};

/// A page of the debug view that a feature adds, with a tab of its own after the general one; tabs follow `order`.
struct CheatPage {
    int order = 0;
    std::string pageTemplate;
};

/// What a feature adds to the cheats of a test build: its part of each shared group (none where it adds nothing),
/// its debug pages and the components they name. Each feature of the app's list gives one, from its own file under
/// `qa/features/`.
struct FeatureCheats {
    using MakePart = std::unique_ptr<CheatPart> (*)();
    MakePart lobby = nullptr;
    MakePart match = nullptr;
    MakePart collectibles = nullptr;
    std::vector<CheatPage> pages;
    void (*registerComponents)() = nullptr;
};

/// Every feature's, in the order of the app's feature list.
const std::vector<FeatureCheats>& EveryFeatureCheats();

/// One group of cheats: its options show in the debug options panel while it is registered there.
class CheatGroup : public OptionContainer {
public:
    /// Registers the group with the current panel, unless it is registered already. `force` is not used.
    virtual void ShowGroup(bool force = false);
    /// Removes the group from the panel, when it is registered.
    virtual void HideGroup(bool force = false);
    bool IsVisible() const { return visible; }

    // What a feature's part adds its rows with.
    using OptionContainer::AddAction;
    using OptionContainer::AddChoice;
    using OptionContainer::AddDecimal;
    using OptionContainer::AddInt;
    using OptionContainer::AddLabel;
    using OptionContainer::AddText;
    using OptionContainer::RaisePropertyChanged;

    /// The part of that type that a feature gave the group, or null.
    template <class Part>
    Part* FindPart() const {
        for (const auto& part : _parts)
            if (auto* found = dynamic_cast<Part*>(part.get()))
                return found;
        return nullptr;
    }

protected:
    /// The "Time" category's "Time Scale" (0 to 5) and "Reset Time Scale": one option over the frame clock's time
    /// scale, whichever group shows it.
    void AddTimeScaleOptions();
    /// Makes the parts that the features give groups of this kind, before the group adds its first row.
    void MakeFeatureParts(FeatureCheats::MakePart FeatureCheats::* kind);
    /// Lets each feature's part add the rows that go at `place`.
    void AddFeatureRows(CheatPlace place);

    bool visible = false;

private:
    std::vector<std::unique_ptr<CheatPart>> _parts;
};

/// The QA group: the lobby cheats while the lobby scene "Main" is the context, the match's cheats while the scene
/// "Gameplay" is loaded. It hears of scene loads before the options root, so that its context is right when the root
/// shows the groups again.
class QaCheats final : public CheatGroup {
public:
    static constexpr std::string_view MAIN_SCENE = "Main";
    static constexpr std::string_view GAMEPLAY_SCENE = "Gameplay";

    /// Either subgroup may be absent; the group then shows nothing in that context.
    QaCheats(std::shared_ptr<CheatGroup> gameplay, std::shared_ptr<CheatGroup> lobby);

    void ShowGroup(bool force = false) override;
    void HideGroup(bool force = false) override;

    const std::string& SceneContext() const { return sceneContext; }
    const std::shared_ptr<CheatGroup>& GameplayCheats() const { return _gamePlayCheats; }
    const std::shared_ptr<CheatGroup>& LobbyCheats() const { return _lobbyCheats; }

protected:
    void OnCreated() override;

private:
    std::shared_ptr<CheatGroup> _gamePlayCheats;
    std::shared_ptr<CheatGroup> _lobbyCheats;
    std::string sceneContext;
};

/// The options object of the debug options panel: owns the cheat groups and registers those that "Cheats Type" and
/// the shown scene call for. Nothing is registered before the scene "Main" has loaded once; from then on every
/// scene load or unload registers them again.
class CheatOptions final : public OptionContainer {
public:
    enum class DisplayedCheats { All = 0, General = 1, Collectibles = 2 };

    /// The groups the root owns; any may be absent, and is then left out.
    struct Groups {
        std::shared_ptr<CheatGroup> collectibles;
        std::shared_ptr<QaCheats> qa;
        std::shared_ptr<CheatGroup> general;
    };

    explicit CheatOptions(Groups groups);

    DisplayedCheats CurrentCheatCategory() const { return currentCheatCategory; }
    /// Stores it, shows the groups it calls for and raises the change notice "Cheats".
    void SetCurrentCheatCategory(DisplayedCheats category);

    void LoadCheats();
    void HideAllCheats();
    void AddAllCheats();
    void AddGeneralCheats();
    void AddCollectiblesCheats();

    bool IsInitialized() const { return initialized; }
    const Groups& GetGroups() const { return _groups; }

protected:
    void OnCreated() override;

private:
    DisplayedCheats currentCheatCategory = DisplayedCheats::All;
    Groups _groups;
    bool initialized = false;
};

} // namespace zuviva
