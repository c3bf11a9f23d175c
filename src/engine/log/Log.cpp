#include "engine/log/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// Both live until the process ends: objects destroyed at exit may still log, after statics made later are gone.
std::mutex& HookMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

/// Held by a shared pointer, so that each line takes a hold of the hook rather than a copy of it.
std::shared_ptr<const LogHook>& Hook() {
    static auto* hook = new std::shared_ptr<const LogHook>;
    return *hook;
}

/// The most room a thread keeps for its log lines between them.
constexpr std::size_t KeptLineRoom = 16 * 1024;

/// Plain, so that it can still be read once the thread's objects are being torn down.
thread_local bool keptLineGone = false;

/// The room in which a thread formats its log lines.
struct KeptLine {
    KeptLine() = default;
    KeptLine(const KeptLine&) = delete;
    KeptLine& operator=(const KeptLine&) = delete;
    ~KeptLine() { keptLineGone = true; }

    fmt::memory_buffer room;
    bool writing = false;
};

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
    std::shared_ptr<const LogHook> hook;
    {
        std::lock_guard lock(HookMutex());
        hook = Hook();
    }
    if (hook)
        (*hook)(level, line);
}

void LogFormatted(LogLevel level, fmt::string_view format, fmt::format_args arguments) {
    const auto writeOwn = [&] {
        fmt::memory_buffer own;
        fmt::vformat_to(fmt::appender(own), format, arguments);
        Log(level, std::string_view(own.data(), own.size()));
    };
    // Lines logged while the thread ends, after its kept room is gone, take room of their own.
    if (keptLineGone) {
        writeOwn();
        return;
    }
    thread_local KeptLine kept;
    // So does a line that a hook logs in its turn, while the outer one is still in the kept room.
    if (kept.writing) {
        writeOwn();
        return;
    }
    kept.writing = true;
    struct Done {
        KeptLine& kept;
        ~Done() {
            // A rare long line does not keep its room for good.
            if (kept.room.capacity() > KeptLineRoom)
                kept.room = fmt::memory_buffer();
            kept.writing = false;
        }
    } done{kept};
    kept.room.clear();
    fmt::vformat_to(fmt::appender(kept.room), format, arguments);
    Log(level, std::string_view(kept.room.data(), kept.room.size()));
}

void SetLogHook(LogHook hook) {
    auto held = hook ? std::make_shared<const LogHook>(std::move(hook)) : nullptr;
    std::lock_guard lock(HookMutex());
    Hook() = std::move(held);
}

LogHook GetLogHook() {
    std::lock_guard lock(HookMutex());
    return Hook() ? *Hook() : LogHook{};
}

} // namespace engine
