/*
 * Keeps one JSON object per file in the "platform" folder under the app's data folder. File errors
 * are logged here instead of being passed on to the caller.
 */
#include "platform/DataFile.h"

#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

namespace zuviva {

DataFile::DataFile(std::string name) : _name(std::move(name)) {}

std::filesystem::path DataFile::Path() const {
    return engine::Service<engine::DataFolder>().Path() / "platform" / _name;
}

engine::Json DataFile::Read() const {
    const auto path = Path();
    try {
        auto bytes = engine::ReadFile(path);
        if (!bytes)
            return {};
        // Valid JSON that is not an object, such as a list, counts as damaged too.
        if (auto value = engine::Json::TryParse(*bytes); value && value->IsObject())
            return *value;
        const auto aside = engine::SetFileAside(path);
        engine::LogError("The platform file {} is damaged; it was set aside as {}", path.string(), aside.string());
    } catch (const engine::FileError& error) {
        engine::LogError("The platform file {} cannot be read: {}", path.string(), error.what());
    }
    // A missing, damaged or unreadable file all give null, so the caller can start from empty
    // values in each case.
    return {};
}

bool DataFile::Write(const engine::Json& value) const {
    try {
        engine::WriteFileAtomically(Path(), value.Dump());
        return true;
    } catch (const engine::FileError& error) {
        engine::LogError("The platform file {} cannot be written: {}", Path().string(), error.what());
        return false;
    }
}

void DataFile::Remove() const {
    // With the error code overload a missing file or a failed removal neither throws nor gets
    // reported.
    std::error_code ignored;
    std::filesystem::remove(Path(), ignored);
}

} // namespace zuviva
