#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// Small values that last between runs, kept in the data folder: `Service<StoredSettings>()`.
/// A key holds one value of one type; asked for as another type, it gives the fallback.
/// Changes reach the disk by themselves at the end of the frame.
class StoredSettings {
public:
    using Value = std::variant<std::string, int, float>;
    using Values = std::map<std::string, Value, std::less<>>;

    /// Reads the file in the data folder, if one is set. A damaged file is set aside and reported.
    StoredSettings();
    ~StoredSettings();
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    const Values& All() const { return _values; }

    /// Writes the changes now. A failure is reported, and they are tried again with the next change.
    void Save();
    /// What the frame loop calls at the frame's end.
    void SaveIfChanged() {
        if (_hasChanges)
            Save();
    }
    bool HasChanges() const { return _hasChanges; }

private:
    void Load();
    void Set(std::string_view key, Value value);
    void NoteChange();

    /// Empty while the values are kept in memory only.
    std::filesystem::path _file;
    Values _values;
    bool _hasChanges = false;
};

} // namespace engine
