#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace zuviva {

/// The remote configuration document as read, element by element: a missing element is none, a missing attribute
/// an empty text. Only the root `config` is accepted, in that case.
namespace ConfigData {

struct Server {
    std::string Id, Host, Port, WsPort;
};
struct ServerList {
    std::vector<ConfigData::Server> Server;
};
/// Elements of a single attribute keep it under one name.
struct Value {
    std::string Value;
};
struct DynamicAssetVersion {
    std::string AssetName, Version;
};
struct StatusWithDate {
    std::string Sts, StartDate;
};
struct NewUserBoardIdTest {
    std::string Sts, DefaultBoardId;
};
struct SpecialCampaignId {
    std::string Value, TableId;
};
struct DecimalValue {
    double Value = 0;
};

struct Config {
    std::optional<ConfigData::ServerList> ServerList;
    std::optional<Value> Client;            // ip
    std::optional<Value> Maintenance;       // sts
    std::optional<Value> ContestMinLevel;   // level
    std::optional<Value> MultiChallenges;   // sts
    std::optional<Value> ImpressionUrl;     // url
    std::optional<Value> ClickUrl;          // url
    std::optional<Value> FtueGroupOverride; // value
    std::optional<DecimalValue> CoinBoostPickerSpeed;
    std::optional<DecimalValue> CoinsBackHighlightSpeed;
    std::optional<ConfigData::SpecialCampaignId> SpecialCampaignId;
    std::optional<Value> SupportUrlVersion; // ver
    std::optional<std::vector<DynamicAssetVersion>> DynamicAssetsVersions;
    std::optional<StatusWithDate> RookieRoomAllCash;
    std::optional<ConfigData::NewUserBoardIdTest> NewUserBoardIdTest;
    std::optional<Value> InviteURL;          // value
    std::optional<Value> AgeVerification;    // sts
    std::optional<Value> ChallengesMinLevel; // level
    std::optional<Value> RacesMinLevel;      // level
    /// Every element under the root by name, the first of a name, with its attributes: what the features' keys read.
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> Elements;

    /// The element's attribute as `Value` reads it; none when there is no such element.
    std::optional<Value> Attribute(std::string_view element, std::string_view attribute) const;

    /// Throws XmlError for another root or a decimal attribute that is not a number.
    static Config FromXml(const pugi::xml_node& node);
};

} // namespace ConfigData
} // namespace zuviva
