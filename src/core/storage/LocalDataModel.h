#pragma once

#include <string>
#include <string_view>

namespace engine {
class Json;
class StoredSettings;
} // namespace engine

namespace zuviva {

/// The app's typed front to the stored settings: every name it is given is stored under "orvantabg_" + name. It holds
/// no values, so a new one loses nothing. Nothing here flushes; callers that must not lose a write call `Flush`.
class LocalDataModel {
public:
    static constexpr std::string_view HOST_ID = "orvantabg_";

    /// The engine's stored settings unless a test gives its own.
    LocalDataModel();
    explicit LocalDataModel(engine::StoredSettings& store) : _store(&store) {}

    std::string GetKey(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view property);

    std::string LoadString(std::string_view property, std::string_view defaultValue = {}) const;
    void SaveString(std::string_view property, std::string_view value);
    int LoadInt(std::string_view property, int defaultValue = 0) const;
    void SaveInt(std::string_view property, int value);
    float LoadFloat(std::string_view property, float defaultValue = 0) const;
    void SaveFloat(std::string_view property, float value);
    /// Stored as 1 or 0; any other integer reads as true.
    bool LoadBool(std::string_view property, bool defaultValue = false) const;
    void SaveBool(std::string_view property, bool value);
    /// The stored JSON text read back, or the default when it is missing, empty or not JSON.
    engine::Json LoadObject(std::string_view property, const engine::Json& defaultValue) const;
    void SaveObject(std::string_view property, const engine::Json& value);

    /// Writes the store to disk now.
    void Flush();

    engine::StoredSettings& Store() const { return *_store; }

    std::string userId;

private:
    engine::StoredSettings* _store;
};

} // namespace zuviva
