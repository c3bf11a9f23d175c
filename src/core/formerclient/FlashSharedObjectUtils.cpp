/*
 * Finds the former client's settings file on a phone, parses it and picks out the values the app
 * takes over. The build's phone selects a folder layout, `folders` completes the path, the parser
 * reads the file, and `BgFlashSharedObject` looks up its settings by key. `folders` is shared by
 * the whole process and must be filled in before a load can find anything. `LoadSharedObject`
 * turns a missing or damaged file into a failed result, while the component at the end only logs
 * what it meets along the same path.
 */
#include "core/formerclient/FlashSharedObjectUtils.h"

#include <stdexcept>

#include "core/app/Bg.h"
#include "core/config/BgConsts.h"
#include "core/log/AppLog.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/storage/ContentFolder.h"
#include "engine/storage/DataFolder.h"

namespace zuviva {

namespace {

// This is a folder in the path, not a file to open; it must match the name on disk or no shared
// object is found.
constexpr std::string_view MOVIE_FOLDER = "Vantrel.swf";

// `ToString` gives a value's key and type number, so the report built from these lines shows which
// settings exist but not what they hold.
std::string ValueLines(const flash::SharedObject& so) {
    std::string lines;
    for (const auto& value : so.values) {
        if (!lines.empty())
            lines += '\n';
        lines += value.ToString();
    }
    return lines;
}

} // namespace

FormerClientPhone BuildPhone() {
    // Tested first, so a build that is not mobile gets none whatever the other platform flags say.
    if (!BgConsts::IsMobile())
        return FormerClientPhone::None;
    if (BgConsts::IsAndroid())
        return FormerClientPhone::Android;
    return BgConsts::IsIos() ? FormerClientPhone::Ios : FormerClientPhone::None;
}

std::optional<std::filesystem::path>
FormerClientFolders::LocalStore(FormerClientPhone phone, const std::filesystem::path& persistentData) const {
    switch (phone) {
    case FormerClientPhone::Android:
        // An empty part would vanish from the joined path and leave it pointing at another folder.
        // With package "p" and app folder "a", the default root gives "/data/data/p/a/Local
        // Store".
        if (packageFolder.empty() || appFolder.empty())
            return std::nullopt;
        return dataRoot / packageFolder / appFolder / "Local Store";
    case FormerClientPhone::Ios: {
        if (appFolder.empty())
            return std::nullopt;
        // The app's data lies in its container's "Documents"; the former client's store lies in the same container.
        std::string container = persistentData.string();
        // After an erase the rest of the text closes up at `at`, so the search resumes there.
        // "/c/Documents" becomes "/c/", and app folder "a" then gives "/c/Library/Application
        // Support/a/Local Store".
        for (auto at = container.find("Documents"); at != std::string::npos; at = container.find("Documents", at))
            container.erase(at, std::string_view("Documents").size());
        return std::filesystem::path(container) / "Library" / "Application Support" / appFolder / "Local Store";
    }
    case FormerClientPhone::None:
        break;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path>
FormerClientFolders::SharedObjectPath(std::string_view name, FormerClientPhone phone,
                                      const std::filesystem::path& persistentData) const {
    auto store = LocalStore(phone, persistentData);
    if (!store)
        return std::nullopt;
    // The path is only put together here; whether the file exists is left to the caller.
    return *store / "#SharedObjects" / MOVIE_FOLDER / (std::string(name) + ".sol");
}

namespace FlashSharedObjectUtils {

Result<flash::SharedObject> LoadSharedObject(std::string_view name) {
    return LoadSharedObject(name, BuildPhone(), engine::Service<engine::DataFolder>().Path());
}

Result<flash::SharedObject> LoadSharedObject(std::string_view name, FormerClientPhone phone,
                                             const std::filesystem::path& persistentData) {
    const std::string prefix(name);
    if (phone == FormerClientPhone::None)
        return std::make_exception_ptr(std::runtime_error(prefix + " not on mobile or in editor"));
    const auto path = folders.SharedObjectPath(name, phone, persistentData);
    std::error_code error;
    // This check is needed because the parser returns an empty object for a missing file, which
    // would pass as a successful load. With the error code, a failed file query counts as no file
    // instead of throwing.
    if (!path || !std::filesystem::is_regular_file(*path, error))
        return std::make_exception_ptr(std::runtime_error(
            prefix + " SharedObject No shared object file was found at path:" + (path ? path->string() : "")));
    try {
        flash::SharedObject so = flash::SharedObjectParser::Parse(*path);
        Bg::Report(prefix + " SharedObject parsed. valueCount:" + std::to_string(so.values.size()) +
                   " values:" + ValueLines(so));
        // The parser reports damage by throwing; the handler below turns that into a failed
        // result, so callers need only check the result.
        return so;
    } catch (const std::exception& parseError) {
        return std::make_exception_ptr(std::runtime_error(prefix + " SharedObject Parse error. " + parseError.what()));
    }
}

// Key and type must both match, so an entry of that key with another type is passed over and the
// search goes on. A text entry whose reference the parser could not resolve returns true with
// `value` none.
bool GetStringProperty(const flash::SharedObject& self, std::string_view name, std::optional<std::string>& value) {
    for (const auto& entry : self.values)
        if (entry.key == name && entry.type == flash::SOTypes::TYPE_STRING) {
            value = entry.string_val;
            return true;
        }
    value.reset();
    return false;
}

bool GetBoolProperty(const flash::SharedObject& self, std::string_view name, bool& value) {
    for (const auto& entry : self.values)
        if (entry.key == name &&
            (entry.type == flash::SOTypes::TYPE_BOOL_FALSE || entry.type == flash::SOTypes::TYPE_BOOL_TRUE)) {
            // The parser sets `bool_val` only for the true marker, so it agrees with the type
            // tested above.
            value = entry.bool_val;
            return true;
        }
    value = false;
    return false;
}

} // namespace FlashSharedObjectUtils

BgFlashSharedObject::BgFlashSharedObject(const flash::SharedObject& so) {
    FlashSharedObjectUtils::GetStringProperty(so, "deviceId", deviceId);
    FlashSharedObjectUtils::GetStringProperty(so, "clientLanguage", languageIso);
    // The lookup gives false for a missing key, so its return value decides whether the field is
    // set. This keeps "saved as off" apart from "never saved", which stays none.
    if (bool value = false; FlashSharedObjectUtils::GetBoolProperty(so, "fxSound", value))
        sfx = value;
    if (bool value = false; FlashSharedObjectUtils::GetBoolProperty(so, "bgSound", value))
        music = value;
}

namespace flash {

// Existence is logged level by level, so the first "False" shows where the path breaks off.
void Test::OnStart() {
    const auto& folders = FlashSharedObjectUtils::folders;
    const auto exists = [](const std::optional<std::filesystem::path>& path) {
        std::error_code error;
        return path && std::filesystem::exists(*path, error) ? "True" : "False";
    };
    const auto persistentData = engine::Service<engine::DataFolder>().Path();
    const auto store = folders.LocalStore(BuildPhone(), persistentData);
    const auto objects = store ? std::optional(*store / "#SharedObjects/") : std::nullopt;
    const auto file = folders.SharedObjectPath("deviceData", BuildPhone(), persistentData);
    AppLog::Report(std::string("SharedObject storDir:") + exists(store));
    AppLog::Report(std::string("sharedObject sharedObjectDir:") + exists(objects));
    AppLog::Report(std::string("SharedObject so_path:") + exists(file));
    AppLog::Report("SharedObject full path:" + (file ? file->string() : std::string()));
    const auto data = engine::Service<engine::ContentFolder>().Path();
    AppLog::Report("SharedObject dataPath:" + data.string() + " persistentDataPath:" + persistentData.string() +
                   " exists:" + exists(data));
    try {
        // With no path, off a phone or with a folder unset, throwing here leads to the error
        // report below and keeps the empty optional from being dereferenced.
        if (!file)
            throw std::runtime_error("the former client's folders are not set");
        // A missing file does not throw: the parser returns an empty object, and "SharedObject
        // parsed" is logged with no key lines before it.
        const SharedObject so = SharedObjectParser::Parse(*file);
        for (const auto& value : so.values)
            AppLog::Report("SharedObject key:" + value.key + " type:" + std::to_string(value.type) +
                           " str:" + value.ToString() + " stringVal:" + value.string_val.value_or(""));
        AppLog::Report("SharedObject parsed");
    } catch (const std::exception& error) {
        AppLog::ReportError(std::string("SharedObject Exception:") + error.what());
    }
}

} // namespace flash

void RegisterFormerClient() {
    engine::RegisterComponent<flash::Test>("Flash.Test");
}

} // namespace zuviva
