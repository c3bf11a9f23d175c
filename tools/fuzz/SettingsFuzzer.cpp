// The stored settings file as a damaged disk or an older app may have left it: read at start, then written back.
#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"
#include "tools/fuzz/FuzzSupport.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

std::filesystem::path SettingsFile() {
    static const auto file = [] {
        // A folder of its own that is no temporary data folder, so that the settings go to disk as in the app.
        static engine::TemporaryFolder folder;
        auto data = std::make_shared<engine::DataFolder>();
        data->SetPath(folder.Path() / "data");
        engine::Services::Install(data);
        return data->Path() / "settings.json";
    }();
    return file;
}

bool Same(const engine::StoredSettings::Value& a, const engine::StoredSettings::Value& b) {
    if (const auto* x = std::get_if<float>(&a))
        if (const auto* y = std::get_if<float>(&b))
            return *x == *y || (std::isnan(*x) && std::isnan(*y));
    return a == b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuviva;
    const auto file = SettingsFile();
    const auto folder = file.parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::StoredSettings settings;
    const auto values = settings.All();
    for (const auto& [key, value] : values) {
        (void)settings.GetString(key);
        (void)settings.GetInt(key);
        (void)settings.GetFloat(key);
    }
    // What was read is written back whole and reads back the same: nothing that loaded is lost.
    settings.SetInt("fuzz.written", 1);
    settings.Save();
    engine::StoredSettings again;
    for (const auto& [key, value] : values)
        if (!again.HasKey(key) || !Same(again.All().find(key)->second, value))
            __builtin_trap();
    return 0;
}
