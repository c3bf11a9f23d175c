#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/result/Result.h"
#include "core/formerclient/SharedObject.h"
#include "engine/scene/Component.h"

namespace zuviva {

/// Where the former client kept its local store. The package and app folders are settings with no default: with
/// either unset no file is found.
struct FormerClientFolders {
    /// The phone's folder of app data.
    std::filesystem::path dataRoot = "/data/data/";
    std::string packageFolder;
    std::string appFolder;

    /// The former client's local-store folder, or none while a folder is unset.
    std::optional<std::filesystem::path> LocalStore() const;
    /// The shared object `name` in it: "#SharedObjects/Vantrel.swf/" + name + ".sol".
    std::optional<std::filesystem::path> SharedObjectPath(std::string_view name) const;
};

namespace FlashSharedObjectUtils {

/// Set by whoever reads the former client's settings; unset in the app.
inline FormerClientFolders folders;

/// Finds and parses the former client's shared object `name`. Fails off a phone, when there is no such file and
/// when the file is damaged, with a message that begins with the name.
Result<flash::SharedObject> LoadSharedObject(std::string_view name, bool onPhone = true);
/// The first text value of that key; `value` becomes none when there is none.
bool GetStringProperty(const flash::SharedObject& self, std::string_view name, std::optional<std::string>& value);
/// The first true-or-false value of that key; `value` becomes false when there is none.
bool GetBoolProperty(const flash::SharedObject& self, std::string_view name, bool& value);

} // namespace FlashSharedObjectUtils

/// The four settings that the app takes over from the former client.
struct BgFlashSharedObject {
    explicit BgFlashSharedObject(const flash::SharedObject& so);

    std::optional<std::string> deviceId;
    std::optional<std::string> languageIso;
    std::optional<bool> sfx;
    std::optional<bool> music;
};

namespace flash {

/// Logs what it finds of the former client's device settings when it starts; content places it to look at a phone.
class Test final : public engine::Component {
protected:
    void OnStart() override;
};

} // namespace flash

void RegisterFormerClient();

} // namespace zuviva
