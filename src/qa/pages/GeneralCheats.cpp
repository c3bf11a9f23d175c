/*
 * Fills the panel's general page and carries out its rows: the environment, the language choice,
 * the stored settings and the connection. Choosing an environment stores it and updates the model
 * at once, but the app restarts on it only when the Set action calls SwitchEnvironment. The choice
 * therefore has to come before Set.
 */
#include "qa/pages/GeneralCheats.h"

#include "comms/commands/CheatCommands.h"
#include "comms/connection/CommsController.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/config/BgConsts.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/storage/StoredSettings.h"

namespace zuviva {

void GeneralCheats::OnCreated() {
    CheatGroup::OnCreated();
    // The chosen number is cast straight to EnvironmentType, so the labels must keep the order of
    // that enum's values.
    AddChoice(
        "Environment", "Environment", {"Production", "Staging", "QA"},
        [this] { return static_cast<std::int64_t>(Environment()); },
        [this](std::int64_t value) { SetEnvironment(static_cast<EnvironmentType>(value)); });
    AddAction("SwitchEnvironment", "Environment", [this] { SwitchEnvironment(); }).Display("Set");
    AddChoice(
        "Languages", "Localization", {"English", "Portuguese", "Thai", "Spanish"},
        [this] { return static_cast<std::int64_t>(languages); },
        [this](std::int64_t value) { languages = static_cast<AppLanguages>(value); });
    AddAction("SetAppLanguage", "Localization", [this] { SetAppLanguage(); }).Display("Set Language");
    AddAction("ClearPlayerPrefs", "Tools", [this] { ClearPlayerPrefs(); });
    AddAction("Reconnect", "Tools", [this] { Reconnect(); });
}

EnvironmentType GeneralCheats::Environment() const {
    return Bg::M().Environment;
}

void GeneralCheats::SetEnvironment(EnvironmentType environment) {
    engine::Service<engine::StoredSettings>().SetInt(Bg::ENVIRONMENT_KEY, static_cast<int>(environment));
    Bg::M().Environment = environment;
}

void GeneralCheats::SwitchEnvironment() {
    if (auto panel = DebugOptions::Current().Lock())
        panel->DestroyPanel();
    CheatCommandBase::Relogin();
}

void GeneralCheats::ClearPlayerPrefs() {
    engine::LogInfo("{}", CLEARED);
    // This also removes the number that SetEnvironment stored under ENVIRONMENT_KEY, while the
    // model keeps its environment for the current run.
    engine::Service<engine::StoredSettings>().DeleteAll();
}

void GeneralCheats::Reconnect() {
    if (Bg::HasC())
        Bg::C().comms->BeginReconnect();
}

} // namespace zuviva
