#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

/// The process-wide instance of an engine service (`Service<DataFolder>()`), made on first use.
/// Tests replace one with `Services::Install`, and `Services::Clear` drops them all.
class Services {
public:
    template <typename T>
    static T& Get() {
        auto& slot = Slots()[typeid(T)];
        if (!slot)
            slot = std::make_shared<T>();
        return *std::static_pointer_cast<T>(slot);
    }

    template <typename T>
    static void Install(std::shared_ptr<T> service) {
        Slots()[typeid(T)] = std::move(service);
    }

    template <typename T>
    static bool Has() {
        auto found = Slots().find(typeid(T));
        return found != Slots().end() && found->second;
    }

    static void Clear() { Slots().clear(); }

private:
    static std::unordered_map<std::type_index, std::shared_ptr<void>>& Slots() {
        static std::unordered_map<std::type_index, std::shared_ptr<void>> slots;
        return slots;
    }
};

template <typename T>
T& Service() {
    return Services::Get<T>();
}

} // namespace engine
