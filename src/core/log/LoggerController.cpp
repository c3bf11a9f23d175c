/*
 * Formats log lines, keeps some of them in memory and hands them to the engine's log. The base
 * logger stamps a line in AddToLog, stores it if its module is switched on, then prints it.
 * BgLoggerController instead passes informational and error text through BgErrorController, when
 * there is one, and prints the text that comes back. Both end in the same Print helper, which
 * raises a per-thread flag around the engine call so that IsPrinting can answer for the current
 * thread.
 */
#include "core/log/LoggerController.h"

#include "common/result/Result.h"
#include "common/text/StringExtensions.h"
#include "core/log/BgErrorController.h"
#include "core/log/LocalTime.h"
#include "engine/log/Log.h"

#include <fmt/chrono.h>

namespace zuviva {
namespace {

thread_local bool printing = false;

void Print(engine::LogLevel level, std::string_view text) {
    printing = true;
    engine::Log(level, text);
    printing = false;
}

} // namespace

void LoggerController::LogException(const std::exception_ptr& error) {
    AddToLog(ErrorText(error), LogLevel::Error, Module::General);
}

std::string LoggerController::GetListLog() const {
    std::string text;
    for (const auto& line : _lines)
        text += line;
    return text;
}

// Switching a module off stops new lines only; those already stored stay in the list.
void LoggerController::SetModuleStored(Module module, bool stored) {
    _storedModules[static_cast<std::size_t>(module)] = stored;
}

// Types add up over calls: a second setting does not remove those of the first, and the set drops
// duplicates.
void LoggerController::OnRemoteSettingsLoaded(std::string_view clientLogTypesToSend) {
    for (auto& type : StringExtensions::Split(clientLogTypesToSend, ","))
        _clientLogTypesToSend.insert(std::move(type));
}

std::string_view LoggerController::ModuleName(Module module) {
    // The enum value is the index, so a new module needs its name at the same position here and a
    // larger _storedModules.
    static constexpr std::array<std::string_view, 9> names{"General",       "Game", "Comm", "AI", "Contest",
                                                           "chattingBrain", "Anim", "IMS",  "IAP"};
    return names[static_cast<std::size_t>(module)];
}

std::string_view LoggerController::LevelName(LogLevel level) {
    static constexpr std::array<std::string_view, 3> names{"Log", "Warning", "Error"};
    return names[static_cast<std::size_t>(level)];
}

void LoggerController::AddToLog(std::string_view data, LogLevel level, Module module) {
    if (data.empty())
        return;
    const std::string text = StringExtensions::Max(data, MAX_LINE_SIZE);
    const std::string line = fmt::format("{:%m/%d/%Y %H:%M:%S} - {} - {} - {}\n", LocalTimeNow(), LevelName(level),
                                         ModuleName(module), text);
    // The three modules without a switch are never kept.
    const bool switchable = module != Module::chattingBrain && module != Module::IMS && module != Module::IAP;
    if (switchable && _storedModules[static_cast<std::size_t>(module)])
        _lines.push_back(line);
    // The line that brings the list to 1000 pushes out the oldest at once, so at most 999 remain
    // between calls.
    if (_lines.size() >= MAX_LINES)
        _lines.pop_front();
    // The stored line ends with a newline, which the printed view leaves off.
    const std::string_view printed(line.data(), line.size() - 1);
    Print(level == LogLevel::Error     ? engine::LogLevel::Error
          : level == LogLevel::Warning ? engine::LogLevel::Warning
                                       : engine::LogLevel::Info,
          printed);
}

void BgLoggerController::Log(std::string_view message) {
    if (auto errors = BgErrorController::Instance())
        Print(errors->Report(message));
    else
        Print(message);
}

void BgLoggerController::LogError(std::string_view message) {
    // The tag goes before the module name: an error "lost" of module Comm reads "[ERROR]Comm
    // lost".
    const std::string tagged = "[ERROR]" + std::string(message);
    if (auto errors = BgErrorController::Instance())
        PrintError(errors->Report(tagged));
    else
        PrintError(tagged);
}

// The base class forwards the other way, from the plain Log to this one. Both must stay
// overridden, or the two would call each other without end.
void BgLoggerController::Log(Module module, std::string_view message) {
    Log(std::string(ModuleName(module)) + " " + std::string(message));
}

void BgLoggerController::LogError(Module module, std::string_view message) {
    LogError(std::string(ModuleName(module)) + " " + std::string(message));
}

void BgLoggerController::LogException(const std::exception_ptr& error) {
    LogError(ErrorText(error));
}

void BgLoggerController::SendLogDataToServer(std::string_view logType, std::string_view reason) {
    // Without an error controller the data is dropped; no exception goes with it, hence the null.
    if (auto errors = BgErrorController::Instance())
        errors->HandleError(std::string(logType) + " " + std::string(reason), nullptr);
}

void BgLoggerController::Print(std::string_view message) {
    zuviva::Print(engine::LogLevel::Info, message);
}

void BgLoggerController::PrintError(std::string_view message) {
    zuviva::Print(engine::LogLevel::Error, message);
}

bool BgLoggerController::IsPrinting() {
    return printing;
}

} // namespace zuviva
