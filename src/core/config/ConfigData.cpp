/*
 * Turns the parsed XML document into typed optionals that keep an absent element apart from one
 * that is present without its attribute. Config::FromXml checks the root, fills the named fields
 * through Single and Decimal, and then walks the root's children again to build the generic
 * Elements map. Config::Attribute answers from that map by the same rules as Single, so a key
 * looked up by name behaves like a named field. Apart from the decimals, values stay as raw text
 * here, and whoever reads them must convert them.
 */
#include "core/config/ConfigData.h"

#include "common/data/XmlTools.h"

#include <charconv>

#include <fmt/format.h>

namespace zuviva::ConfigData {
namespace {

// Looks only at the first child of that name. When the attribute is missing, pugixml's null
// attribute yields an empty text, so the result is an engaged Value holding "" and not none.
std::optional<Value> Single(const pugi::xml_node& root, const char* element, const char* attribute) {
    const auto node = root.child(element);
    if (!node)
        return std::nullopt;
    return Value{node.attribute(attribute).as_string()};
}

// An element without a `value` attribute gives an engaged 0, while a missing element gives none.
std::optional<DecimalValue> Decimal(const pugi::xml_node& root, const char* element) {
    const auto node = root.child(element);
    if (!node)
        return std::nullopt;
    DecimalValue value;
    if (const auto attribute = node.attribute("value")) {
        const std::string_view text = attribute.as_string();
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value.Value);
        // Requires the number to fill the whole text: "1.5" passes, but "1.5x" and "1,5" stop
        // early and throw. An empty text or a leading space fails in from_chars itself, which also
        // ignores the locale.
        if (error != std::errc() || end != text.data() + text.size())
            throw XmlError(fmt::format("<{} value=\"{}\"> is not a decimal number", element, text));
    }
    return value;
}

} // namespace

Config Config::FromXml(const pugi::xml_node& node) {
    if (std::string_view(node.name()) != "config")
        throw XmlError(fmt::format("The configuration begins with <{}> instead of <config>", node.name()));
    Config config;
    if (const auto list = node.child("serverList")) {
        // Engaged before the loop, so an empty `serverList` becomes an empty list, distinct from
        // none.
        config.ServerList.emplace();
        for (const auto& server : list.children("server"))
            config.ServerList->Server.push_back(
                {server.attribute("id").as_string(), server.attribute("host").as_string(),
                 server.attribute("port").as_string(), server.attribute("wsPort").as_string()});
    }
    config.Client = Single(node, "client", "ip");
    config.Maintenance = Single(node, "maintenance", "sts");
    config.ContestMinLevel = Single(node, "contestMinLevel", "level");
    config.MultiChallenges = Single(node, "multiChallenges", "sts");
    config.ImpressionUrl = Single(node, "impressionUrl", "url");
    config.ClickUrl = Single(node, "clickUrl", "url");
    // The remote configuration spells the element so.
    config.FtueGroupOverride = Single(node, "ftueGroupOveride", "value");
    config.CoinBoostPickerSpeed = Decimal(node, "CoinBoostPickerSpeed");
    config.CoinsBackHighlightSpeed = Decimal(node, "CoinsBackHighlightSpeed");
    if (const auto campaign = node.child("specialCampaignId"))
        config.SpecialCampaignId = ConfigData::SpecialCampaignId{campaign.attribute("value").as_string(),
                                                                 campaign.attribute("tableId").as_string()};
    config.SupportUrlVersion = Single(node, "supportUrlVersion", "ver");
    if (const auto versions = node.child("cacheVersions")) {
        config.DynamicAssetsVersions.emplace();
        for (const auto& version : versions.children("cacheVersion"))
            config.DynamicAssetsVersions->push_back(
                {version.attribute("assetName").as_string(), version.attribute("ver").as_string()});
    }
    if (const auto rookie = node.child("rookieRoomAllCash"))
        config.RookieRoomAllCash =
            StatusWithDate{rookie.attribute("sts").as_string(), rookie.attribute("startDate").as_string()};
    if (const auto board = node.child("newUserBoardIdTest"))
        config.NewUserBoardIdTest = ConfigData::NewUserBoardIdTest{board.attribute("sts").as_string(),
                                                                   board.attribute("defaultBoardId").as_string()};
    config.InviteURL = Single(node, "inviteURL", "value");
    config.AgeVerification = Single(node, "ageVerification", "sts");
    config.ChallengesMinLevel = Single(node, "challengesMinLevel", "level");
    config.RacesMinLevel = Single(node, "racesMinLevel", "level");
    for (const auto& element : node.children()) {
        // Comments and loose text are nodes too, but they have no element name to file them under.
        if (element.type() != pugi::node_element)
            continue;
        // Later elements of a name already seen are skipped whole, not merged: after `<a x="1"/>`,
        // a second `<a y="2"/>` adds nothing. This matches child(), which also takes the first.
        const auto [entry, added] = config.Elements.try_emplace(element.name());
        if (added)
            for (const auto& attribute : element.attributes())
                entry->second.try_emplace(attribute.name(), attribute.as_string());
    }
    return config;
}

std::optional<Value> Config::Attribute(std::string_view element, std::string_view attribute) const {
    const auto found = Elements.find(element);
    if (found == Elements.end())
        return std::nullopt;
    const auto value = found->second.find(attribute);
    return Value{value == found->second.end() ? std::string() : value->second};
}

} // namespace zuviva::ConfigData
