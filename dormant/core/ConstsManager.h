#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class HttpClient;
}

namespace zuviva {

/// Named constants loaded from a JSON object on a server.
class ConstsManager : public std::enable_shared_from_this<ConstsManager> {
public:
    /// One constant, read as text or as a number (0 when it is none).
    struct Const {
        std::string data;
        explicit operator std::string() const { return data; }
        int ToInt() const;
        double ToDouble() const;
    };

    explicit ConstsManager(engine::HttpClient& http) : _http(http) {}

    /// Replaces the constants with the members of the object at the address; `loadCompleted` is told whether that
    /// worked. A reply with an error status still counts when it holds an object.
    void LoadConsts(std::string url, std::function<void(bool)> loadCompleted);
    /// None for a name that was not loaded.
    const Const* operator[](std::string_view name) const;

private:
    engine::HttpClient& _http;
    std::map<std::string, Const, std::less<>> _consts;
};

} // namespace zuviva
