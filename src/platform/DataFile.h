#pragma once

#include "engine/json/Json.h"

#include <filesystem>
#include <string>

namespace zuviva {

/// A JSON file of a platform stand-in in the app's data folder, for what a phone's service keeps between runs.
class DataFile {
public:
    /// `name` is a plain file name inside the stand-ins' own folder.
    explicit DataFile(std::string name);

    /// The file's value, or null when there is none. A damaged file is set aside and reported, so it is not lost.
    engine::Json Read() const;
    /// Replaces the file whole or not at all; a failure is reported and answered with false.
    bool Write(const engine::Json& value) const;
    void Remove() const;

    std::filesystem::path Path() const;

private:
    std::string _name;
};

} // namespace zuviva
