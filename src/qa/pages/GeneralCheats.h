#pragma once

#include "qa/CheatOptions.h"

namespace zuviva {

enum class EnvironmentType;

/// The cheats of every screen: the server environment to start on, the language to try, the stored settings and the
/// connection.
class GeneralCheats final : public CheatGroup {
public:
    /// The app's own languages for testers, apart from those the texts come in.
    enum class AppLanguages { English = 0, Portuguese = 1, Thai = 2, Spanish = 3 };

    static constexpr std::string_view CLEARED = "GeneralCheats deletes every stored setting";

    /// The model root's environment.
    EnvironmentType Environment() const;
    /// Stores it for the next start and sets it on the model root.
    void SetEnvironment(EnvironmentType environment);
    /// Closes the panel for good, ends the connection for the reason `Cheat` and restarts, on the environment set.
    void SwitchEnvironment();

    AppLanguages Languages() const { return languages; }
    void SetLanguages(AppLanguages language) { languages = language; }
    /// Does nothing: the texts follow the device's language.
    void SetAppLanguage() {}

    void ClearPlayerPrefs();
    void Reconnect();

protected:
    void OnCreated() override;

private:
    AppLanguages languages = AppLanguages::English;
};

} // namespace zuviva
