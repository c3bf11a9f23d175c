#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/result/Result.h"
#include "core/formerclient/SharedObject.h"
#include "engine/scene/Component.h"

namespace zuviva {

/// The phones on which the former client ran, each keeping its local store in its own place.
enum class FormerClientPhone { None, Android, Ios };

/// The phone this build is for, from the platform flags; none off a phone.
FormerClientPhone BuildPhone();

/// Where the former client kept its local store. The package and app folders are settings with no default: with
/// one that a phone needs unset, no file is found.
struct FormerClientFolders {
    /// Android's folder of app data.
    std::filesystem::path dataRoot = "/data/data/";
    std::string packageFolder;
    std::string appFolder;

    /// The former client's local-store folder: on Android under `dataRoot`, its package and its app folder; on iOS in
    /// "Library/Application Support/" and its app folder, beside this app's data folder `persistentData` (every
    /// "Documents" taken out of it). None off a phone, or while a folder that the phone needs is unset.
    std::optional<std::filesystem::path> LocalStore(FormerClientPhone phone,
                                                    const std::filesystem::path& persistentData) const;
    /// The shared object `name` in it: "#SharedObjects/Vantrel.swf/" + name + ".sol".
    std::optional<std::filesystem::path> SharedObjectPath(std::string_view name, FormerClientPhone phone,
                                                          const std::filesystem::path& persistentData) const;
};

namespace FlashSharedObjectUtils {

/// Set by whoever reads the former client's settings; unset in the app.
inline FormerClientFolders folders;

/// Finds and parses the former client's shared object `name` on this build's phone, beside the app's data folder.
/// Fails off a phone, when there is no such file and when the file is damaged, with a message that begins with the
/// name.
Result<flash::SharedObject> LoadSharedObject(std::string_view name);
/// The same on that phone, beside that data folder.
Result<flash::SharedObject> LoadSharedObject(std::string_view name, FormerClientPhone phone,
                                             const std::filesystem::path& persistentData);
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
