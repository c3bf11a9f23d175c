/*
 * Keeps one process-wide set of appenders with a root level and passes log calls to them.
 * Factories are registered first; Configure then finds them by type name, builds the appenders
 * from XML and swaps them in as a whole. Log filters an event by the root level and hands it to
 * DoAppend, which filters again by the appender's own threshold. Reset drops the appenders but
 * keeps the registered factories.
 */
#include "dormant/common/log/LogRepository.h"

#include <array>
#include <map>
#include <set>

#include <fmt/format.h>

namespace zuviva::logging {
namespace {

// An entry's index is the numeric value of its Level: ParseLevel casts the index to a level and
// LevelName indexes with one, so the order here must match the enum.
constexpr std::array<std::string_view, 7> LEVEL_NAMES = {"ALL", "DEBUG", "INFO", "WARN", "ERROR", "FATAL", "OFF"};

struct Repository {
    std::map<std::string, LogRepository::AppenderFactory, std::less<>> types;
    std::vector<std::unique_ptr<Appender>> appenders;
    Level level = Level::Off;
};

Repository& GetRepository() {
    // Built on the first call, so a type can be registered from a static initialiser whatever the
    // order of initialisation.
    static Repository repository;
    return repository;
}

Level RequireLevel(const pugi::xml_attribute& attribute, std::string_view where) {
    const auto level = ParseLevel(attribute.as_string());
    if (!level)
        throw ConfigurationError(fmt::format("{}: no level \"{}\"", where, attribute.as_string()));
    return *level;
}

} // namespace

std::optional<Level> ParseLevel(std::string_view name) {
    for (std::size_t i = 0; i < LEVEL_NAMES.size(); ++i) {
        const std::string_view known = LEVEL_NAMES[i];
        // Only the given name is folded, as the table is upper case already: "warn" matches index
        // 3, Level::Warn. The sizes are compared first because std::equal would read past a
        // shorter name.
        if (known.size() == name.size() && std::equal(known.begin(), known.end(), name.begin(), [](char a, char b) {
                return a == (b >= 'a' && b <= 'z' ? static_cast<char>(b - 'a' + 'A') : b);
            }))
            return static_cast<Level>(i);
    }
    return std::nullopt;
}

std::string_view LevelName(Level level) {
    return LEVEL_NAMES.at(static_cast<std::size_t>(level));
}

// Scans the pattern once, so a token inside an inserted message is not expanded. An unknown token
// such as "%x" is copied as it stands, and "%%level" comes out as "%level".
std::string Layout::Format(const LoggingEvent& event) const {
    std::string text;
    text.reserve(_pattern.size() + event.message.size());
    for (std::size_t i = 0; i < _pattern.size(); ++i) {
        const std::string_view rest = std::string_view(_pattern).substr(i);
        if (rest.starts_with("%level")) {
            text += LevelName(event.level);
            // Six characters are consumed: five here and one by the loop's own increment. The
            // other tokens count the same way.
            i += 5;
        } else if (rest.starts_with("%logger")) {
            text += event.loggerName;
            i += 6;
        } else if (rest.starts_with("%message")) {
            text += event.message;
            i += 7;
        } else if (rest.starts_with("%%")) {
            text += '%';
            i += 1;
        } else {
            text += _pattern[i];
        }
    }
    return text;
}

void Appender::DoAppend(const LoggingEvent& event) {
    if (event.level >= threshold)
        Append(event);
}

namespace LogRepository {

void RegisterAppenderType(std::string type, AppenderFactory factory) {
    GetRepository().types.insert_or_assign(std::move(type), std::move(factory));
}

void Configure(const pugi::xml_node& root) {
    Repository& repository = GetRepository();
    if (!root || std::string_view(root.name()) != "logging")
        throw ConfigurationError(fmt::format("the root element is <{}>, not <logging>", root.name()));

    // Appenders are built in locals so that a throw at any later step leaves the repository as it
    // was. Those that <root> does not refer to are destroyed on return.
    std::map<std::string, std::unique_ptr<Appender>, std::less<>> named;
    for (const pugi::xml_node& element : root.children("appender")) {
        const std::string name = element.attribute("name").as_string();
        const std::string_view type = element.attribute("type").as_string();
        const std::string where = fmt::format("appender \"{}\"", name);
        if (name.empty())
            throw ConfigurationError("an appender has no name");
        const auto factory = repository.types.find(type);
        if (factory == repository.types.end())
            throw ConfigurationError(fmt::format("{}: no appender type \"{}\"", where, type));
        auto appender = factory->second();
        if (const auto threshold = element.attribute("threshold"))
            appender->threshold = RequireLevel(threshold, where);
        if (const auto layout = element.child("layout"))
            appender->layout = Layout(layout.attribute("pattern").as_string());
        if (!named.emplace(name, std::move(appender)).second)
            throw ConfigurationError(fmt::format("{} is named twice", where));
    }

    const pugi::xml_node rootLogger = root.child("root");
    if (!rootLogger)
        throw ConfigurationError("there is no <root>");
    const Level level =
        rootLogger.attribute("level") ? RequireLevel(rootLogger.attribute("level"), "root") : Level::Debug;
    std::vector<std::unique_ptr<Appender>> appenders;
    std::set<std::string, std::less<>> used;
    for (const pugi::xml_node& reference : rootLogger.children("appender-ref")) {
        const std::string_view ref = reference.attribute("ref").as_string();
        // A used name has been erased from the map, so a second reference finds nothing; `used`
        // only picks the right message.
        const auto found = named.find(ref);
        if (found == named.end())
            throw ConfigurationError(used.contains(ref) ? fmt::format("root: appender \"{}\" is referred to twice", ref)
                                                        : fmt::format("root: no appender \"{}\"", ref));
        used.emplace(ref);
        appenders.push_back(std::move(found->second));
        named.erase(found);
    }

    // All checks are done by now, so appenders and level change together. The old appenders are
    // destroyed here.
    repository.appenders = std::move(appenders);
    repository.level = level;
}

void Reset() {
    GetRepository().appenders.clear();
    GetRepository().level = Level::Off;
}

Level RootLevel() {
    return GetRepository().level;
}

std::size_t AppenderCount() {
    return GetRepository().appenders.size();
}

void Log(std::string_view loggerName, Level level, std::string_view message) {
    Repository& repository = GetRepository();
    // Off is the highest value and would pass the comparison as an event's level, so it is refused
    // by itself. With the root at Info (2), Debug (1) is dropped and Warn (3) goes on.
    if (repository.level == Level::Off || level < repository.level || level == Level::Off)
        return;
    const LoggingEvent event{.level = level, .loggerName = std::string(loggerName), .message = std::string(message)};
    // An appender must not call Configure or Reset from Append, since both change the vector being
    // walked.
    for (const auto& appender : repository.appenders)
        appender->DoAppend(event);
}

} // namespace LogRepository
} // namespace zuviva::logging
