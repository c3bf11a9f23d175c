/*
 * Decides which groups of cheats are registered with the debug options panel. CheatOptions reacts
 * to scene changes and to the chosen category by hiding its groups and showing those that fit, and
 * QaCheats does the same for its lobby and gameplay subgroups. The panel lists containers in the
 * order they were added, so the order of the ShowGroup calls is the order on screen.
 */
#include "qa/CheatOptions.h"

#include "comms/codec/MMessage.h"
#include "comms/connection/CommsController.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace zuviva {

namespace {

constexpr double MAX_TIME_SCALE = 5;

} // namespace

void SendCheat(const MMessage& message) {
    const auto& comms = Bg::C().comms;
    // A missing connection and a refused send both end in the same warning.
    if (!comms || !comms->Send(message))
        engine::LogWarning("The cheat {} could not be sent", message.Code());
}

void CheatGroup::ShowGroup(bool /*force*/) {
    if (visible)
        return;
    auto panel = DebugOptions::Current().Lock();
    // A destroyed panel ignores new containers, so going on would mark the group visible though it
    // was never added.
    if (!panel || panel->IsDestroyed())
        return;
    panel->AddOptionContainer(std::static_pointer_cast<OptionContainer>(SharedFromThis()));
    visible = true;
}

void CheatGroup::HideGroup(bool /*force*/) {
    if (!visible)
        return;
    if (auto panel = DebugOptions::Current().Lock())
        panel->RemoveOptionContainer(*this);
    // Cleared even when there is no panel, so that a later ShowGroup can register the group with a
    // new one.
    visible = false;
}

void CheatGroup::AddTimeScaleOptions() {
    AddDecimal(
        "TimeScale", "Time", [] { return engine::Time::TimeScale(); },
        [](double scale) { engine::Time::SetTimeScale(std::clamp(scale, 0.0, MAX_TIME_SCALE)); })
        .Display("Time Scale")
        .Range(0, MAX_TIME_SCALE)
        .Step(0.25);
    AddAction("ResetTimeScale", "Time", [this] {
        engine::Time::SetTimeScale(1);
        // The scale was changed without going through the option, so the panel has to be told to
        // read it again.
        RaisePropertyChanged("TimeScale");
    }).Display("Reset Time Scale");
}

void CheatGroup::MakeFeatureParts(FeatureCheats::MakePart FeatureCheats::* kind) {
    // `kind` selects one of the factory members of FeatureCheats, and features that leave it null
    // are skipped. A second call would add a second set of parts, and with them duplicate rows.
    for (const auto& feature : EveryFeatureCheats())
        if (const auto make = feature.*kind)
            _parts.push_back(make());
}

void CheatGroup::AddFeatureRows(CheatPlace place) {
    for (const auto& part : _parts)
        part->AddRows(*this, place);
}

QaCheats::QaCheats(std::shared_ptr<CheatGroup> gameplay, std::shared_ptr<CheatGroup> lobby)
    : _gamePlayCheats(std::move(gameplay)), _lobbyCheats(std::move(lobby)) {}

void QaCheats::OnCreated() {
    CheatGroup::OnCreated();
    engine::Scene::SceneLoaded().Subscribe(*this, [this](const std::string& scene) {
        // Other scenes leave the context as it was. Until one of these two loads it is empty, and
        // neither subgroup is shown.
        if (scene == MAIN_SCENE || scene == GAMEPLAY_SCENE)
            sceneContext = scene;
    });
    engine::Scene::SceneUnloaded().Subscribe(*this, [this](const std::string& scene) {
        if (scene == GAMEPLAY_SCENE)
            sceneContext = MAIN_SCENE;
    });
}

void QaCheats::ShowGroup(bool force) {
    // Hiding the subgroups first drops the one from the previous context and lets the right one be
    // added again behind this group's own rows.
    for (const auto* group : {&_gamePlayCheats, &_lobbyCheats})
        if (*group)
            (*group)->HideGroup(force);
    CheatGroup::ShowGroup(force);
    // Still not visible means there was no usable panel, so the subgroups are left alone.
    if (!visible)
        return;
    if (sceneContext == MAIN_SCENE && _lobbyCheats)
        _lobbyCheats->ShowGroup(force);
    else if (sceneContext == GAMEPLAY_SCENE && _gamePlayCheats)
        _gamePlayCheats->ShowGroup(force);
}

void QaCheats::HideGroup(bool force) {
    for (const auto* group : {&_gamePlayCheats, &_lobbyCheats})
        if (*group)
            (*group)->HideGroup(force);
    CheatGroup::HideGroup(force);
}

CheatOptions::CheatOptions(Groups groups) : _groups(std::move(groups)) {}

void CheatOptions::OnCreated() {
    OptionContainer::OnCreated();
    // The chosen index is cast straight to DisplayedCheats, so the labels must keep the enum's
    // order: index 2 is Collectibles.
    AddChoice(
        "CurrentCheatCategory", "Cheats To Display", {"All", "General", "Collectibles"},
        [this] { return static_cast<std::int64_t>(currentCheatCategory); },
        [this](std::int64_t category) { SetCurrentCheatCategory(static_cast<DisplayedCheats>(category)); })
        .Display("Cheats Type");
    // After the QA group's, so that its context is right by the time the groups are shown again.
    engine::Scene::SceneLoaded().Subscribe(*this, [this](const std::string& scene) {
        // If "Gameplay" loads first, nothing happens; once "Main" has loaded, any later scene load
        // gets through.
        if (!initialized && scene != QaCheats::MAIN_SCENE)
            return;
        initialized = true;
        LoadCheats();
    });
    engine::Scene::SceneUnloaded().Subscribe(*this, [this](const std::string& /*scene*/) {
        if (initialized)
            LoadCheats();
    });
}

void CheatOptions::SetCurrentCheatCategory(DisplayedCheats category) {
    currentCheatCategory = category;
    LoadCheats();
    RaisePropertyChanged("Cheats");
}

void CheatOptions::LoadCheats() {
    // Groups that are already visible ignore ShowGroup, so without this the old category's groups
    // would stay and the order would not be rebuilt.
    HideAllCheats();
    switch (currentCheatCategory) {
    case DisplayedCheats::All:
        AddAllCheats();
        break;
    case DisplayedCheats::General:
        AddGeneralCheats();
        break;
    case DisplayedCheats::Collectibles:
        AddCollectiblesCheats();
        break;
    default:
        engine::LogWarning("CheatOptions shows nothing for the category {}", static_cast<int>(currentCheatCategory));
        break;
    }
}

void CheatOptions::HideAllCheats() {
    if (_groups.general)
        _groups.general->HideGroup();
    if (_groups.qa)
        _groups.qa->HideGroup();
    if (_groups.collectibles)
        _groups.collectibles->HideGroup();
}

void CheatOptions::AddAllCheats() {
    AddGeneralCheats();
    if (_groups.collectibles)
        _groups.collectibles->ShowGroup();
}

void CheatOptions::AddGeneralCheats() {
    // The QA group goes first and brings its subgroup along, so the general rows come after both.
    if (_groups.qa)
        _groups.qa->ShowGroup();
    if (_groups.general)
        _groups.general->ShowGroup();
}

void CheatOptions::AddCollectiblesCheats() {
    if (_groups.collectibles)
        _groups.collectibles->ShowGroup();
}

} // namespace zuviva
