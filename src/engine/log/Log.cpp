#include "engine/log/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Both live until the process ends: objects destroyed at exit may still log, after statics made later are gone.
std::mutex& HookMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

LogHook& Hook() {
    static auto* hook = new LogHook;
    return *hook;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

} // namespace

void Log(LogLevel level, std::string_view line) {
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
    LogHook hook;
    {
        std::lock_guard lock(HookMutex());
        hook = Hook();
    }
    if (hook)
        hook(level, line);
}

void SetLogHook(LogHook hook) {
    std::lock_guard lock(HookMutex());
    Hook() = std::move(hook);
}

LogHook GetLogHook() {
    std::lock_guard lock(HookMutex());
    return Hook();
}

} // namespace engine
