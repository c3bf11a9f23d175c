/*
 * Keeps typed key-value settings in a map and mirrors them to one JSON file. Construction reads
 * the file; setting and deleting only change the map and raise a flag, and Save writes the whole
 * map as JSON and lowers the flag again. An empty path means that nothing is read or written,
 * which is so for a temporary data folder and after a damaged file could not be moved away.
 * Lookups check the stored type, so a value asked for as another type counts as absent.
 */
#include "engine/storage/StoredSettings.h"

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

constexpr const char* FileName = "settings.json";

// Each value keeps its type on disk: a float that happens to be whole must not come back as an integer.
Json ToJson(const StoredSettings::Values& values) {
    Json strings = Json::Object(), integers = Json::Object(), floats = Json::Object();
    // The last branch relies on float being the one type left; a fourth type in Value would make
    // std::get throw here.
    for (const auto& [key, value] : values) {
        if (const auto* text = std::get_if<std::string>(&value))
            strings.Set(key, *text);
        else if (const auto* integer = std::get_if<int>(&value))
            integers.Set(key, *integer);
        else
            floats.Set(key, std::get<float>(value));
    }
    return Json::Object({{"strings", strings}, {"integers", integers}, {"floats", floats}});
}

StoredSettings::Values FromJson(const Json& json) {
    if (!json.IsObject())
        throw JsonError("the settings are not an object");
    // emplace keeps the first value of a key, so a key found under both strings and floats ends up
    // as the string. ToJson cannot produce such a file, since the map holds each key once.
    StoredSettings::Values values;
    for (const auto& [key, value] : json.At("strings").Members())
        values.emplace(key, value.RequireString());
    for (const auto& [key, value] : json.At("integers").Members())
        values.emplace(key, value.RequireInt());
    for (const auto& [key, value] : json.At("floats").Members())
        values.emplace(key, value.RequireFloat());
    return values;
}

} // namespace

StoredSettings::StoredSettings() {
    auto& folder = Service<DataFolder>();
    if (!folder.IsTemporary())
        _file = folder.Path() / FileName;
    Load();
}

StoredSettings::~StoredSettings() {
    // Last chance to write pending changes. An exception that leaves a destructor ends the
    // program, so whatever Save does not catch itself stops here.
    if (_hasChanges) {
        try {
            Save();
        } catch (...) {
        }
    }
}

void StoredSettings::Load() {
    if (_file.empty())
        return;
    std::optional<std::string> text;
    try {
        text = ReadFile(_file);
        // No text is not an error: the map stays empty and the path stays set, so a later Save
        // writes the file.
        if (!text)
            return;
        _values = FromJson(Json::Parse(*text));
    } catch (const std::exception& error) {
        _values.clear();
        try {
            const auto aside = SetFileAside(_file);
            LogError("The stored settings were damaged ({}); they were set aside as {}", error.what(), aside.string());
        } catch (const std::exception& moveError) {
            LogError("The stored settings were damaged ({}) and could not be set aside: {}; they are kept in memory "
                     "only",
                     error.what(), moveError.what());
            // Without a path Save writes nothing, so the damaged file stays on disk instead of
            // being replaced by this run's values.
            _file.clear();
        }
    }
}

std::string StoredSettings::GetString(std::string_view key, std::string_view fallback) const {
    auto found = _values.find(key);
    if (found != _values.end())
        if (const auto* text = std::get_if<std::string>(&found->second))
            return *text;
    return std::string(fallback);
}

int StoredSettings::GetInt(std::string_view key, int fallback) const {
    auto found = _values.find(key);
    if (found != _values.end())
        if (const auto* integer = std::get_if<int>(&found->second))
            return *integer;
    return fallback;
}

float StoredSettings::GetFloat(std::string_view key, float fallback) const {
    auto found = _values.find(key);
    if (found != _values.end())
        if (const auto* number = std::get_if<float>(&found->second))
            return *number;
    return fallback;
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void StoredSettings::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void StoredSettings::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

bool StoredSettings::HasKey(std::string_view key) const {
    return _values.contains(key);
}

void StoredSettings::DeleteKey(std::string_view key) {
    auto found = _values.find(key);
    if (found == _values.end())
        return;
    _values.erase(found);
    NoteChange();
}

void StoredSettings::DeleteAll() {
    if (_values.empty())
        return;
    _values.clear();
    NoteChange();
}

void StoredSettings::Set(std::string_view key, Value value) {
    auto found = _values.find(key);
    if (found != _values.end()) {
        // Equal means the same type and value: int 1 over int 1 changes nothing, while float 1
        // over int 1 replaces both value and type and counts as a change.
        if (found->second == value)
            return;
        found->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
    NoteChange();
}

void StoredSettings::NoteChange() {
    _hasChanges = true;
}

void StoredSettings::Save() {
    if (_file.empty()) {
        // Lowering the flag keeps SaveIfChanged from coming back here on every frame when there is
        // no file.
        _hasChanges = false;
        return;
    }
    try {
        WriteFileAtomically(_file, ToJson(_values).Dump(1));
        // Reached only if the write did not throw; after a failure the flag stays up and the
        // values still count as unsaved.
        _hasChanges = false;
    } catch (const std::exception& error) {
        LogError("The stored settings could not be written: {}", error.what());
    }
}

} // namespace engine
