/*
 * Sets up the logging library from an XML resource and passes its events on to the engine's log.
 * `LoadBase` reads and parses the resource, registers the console appender's type and then applies
 * the configuration, which can name that type.
 */
#include "dormant/core/QuorvaleConsoleLogLoader.h"

#include <memory>

#include "engine/content/ContentSource.h"
#include "engine/log/Log.h"

#include <pugixml.hpp>

namespace zuviva {

void ConsoleAppender::Append(const logging::LoggingEvent& event) {
    const std::string text = RenderLoggingEvent(event);
    // Levels are compared as ranges, so one that lies between Warn and Error still becomes a
    // warning.
    if (event.level >= logging::Level::Error)
        engine::Log(engine::LogLevel::Error, text);
    else if (event.level < logging::Level::Warn)
        engine::Log(engine::LogLevel::Info, text);
    else
        engine::Log(engine::LogLevel::Warning, text);
}

namespace QuorvaleConsoleLogLoader {

void LoadBase(const engine::ContentSource& source) {
    const auto text = source.Read(CONFIG_RESOURCE);
    if (!text)
        throw engine::ContentError(fmt::format("{}: {} is missing", source.Label(), CONFIG_RESOURCE));
    pugi::xml_document document;
    if (const auto parsed = document.load_buffer(text->data(), text->size()); !parsed)
        throw engine::ContentError(
            fmt::format("{}: {} is not XML: {}", source.Label(), CONFIG_RESOURCE, parsed.description()));
    // Registration has to come before `Configure`, or the configuration could not create this
    // appender by its type name.
    logging::LogRepository::RegisterAppenderType(std::string(ConsoleAppender::TYPE),
                                                 [] { return std::make_unique<ConsoleAppender>(); });
    try {
        logging::LogRepository::Configure(document.document_element());
    } catch (const logging::ConfigurationError& failure) {
        engine::LogError("Failed to add or validate the console appender in the logging configuration {}: {}",
                         CONFIG_RESOURCE, failure.what());
    }
}

void LoadBase() {
    LoadBase(engine::FolderSource());
}

} // namespace QuorvaleConsoleLogLoader
} // namespace zuviva
