#pragma once

#include "qa/DebugOptions.h"

#include <memory>
#include <string>
#include <string_view>

namespace zuviva {

/// One group of cheats: its options show in the debug options panel while it is registered there.
class CheatGroup : public OptionContainer {
public:
    /// Registers the group with the current panel, unless it is registered already. `force` is not used.
    virtual void ShowGroup(bool force = false);
    /// Removes the group from the panel, when it is registered.
    virtual void HideGroup(bool force = false);
    bool IsVisible() const { return visible; }

protected:
    /// The "Time" category's "Time Scale" (0 to 5) and "Reset Time Scale": one option over the frame clock's time
    /// scale, whichever group shows it.
    void AddTimeScaleOptions();

    bool visible = false;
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
