#pragma once

#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

#include <string>
#include <utility>
#include <vector>

#include <zip.h>

namespace zuviva {

/// A bundle's bytes holding `files`, written through a file as the content build writes them.
inline std::string ZipBytes(const std::vector<std::pair<std::string, std::string>>& files) {
    engine::TemporaryFolder folder;
    const auto path = (folder.Path() / "bundle.zip").string();
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, bytes] : files)
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
    zip_close(archive);
    return engine::ReadFile(path).value_or("");
}

} // namespace zuviva
