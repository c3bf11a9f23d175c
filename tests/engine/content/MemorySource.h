#pragma once

#include "engine/content/ContentSource.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::testing {

/// Content files held in memory, by path.
class MemorySource final : public ContentSource {
public:
    explicit MemorySource(std::map<std::string, std::string> files) : _files(std::move(files)) {}
    std::optional<std::string> Read(std::string_view path) const override {
        auto found = _files.find(std::string(path));
        return found == _files.end() ? std::nullopt : std::optional(found->second);
    }
    std::vector<std::string> List() const override {
        std::vector<std::string> names;
        for (const auto& [name, text] : _files)
            names.push_back(name);
        return names;
    }
    std::string Label() const override { return "memory"; }

private:
    std::map<std::string, std::string> _files;
};

} // namespace engine::testing
