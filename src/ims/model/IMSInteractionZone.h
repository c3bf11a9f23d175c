#pragma once

#include "engine/json/Json.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zuviva {

class IMSEvent;

/// What an in-app message action acts on: the store's package id or a claim value, the platform store's product id,
/// and extra data echoed back in claims.
struct IMSActionValue {
    std::string value;
    std::string externalPackageId;
    std::string extraData;
};

/// The action of a zone, by id, with the values that its taps choose among.
struct IMSAction {
    int id = 0;
    std::vector<IMSActionValue> values;
};

/// The template-specific content of a zone: content items, style items and placeholders.
struct IMSDynamicContent {
    std::vector<engine::Json> content;
    std::vector<engine::Json> style;
    engine::Json placeholders = engine::Json::Object();
};

/// How long, where and whether a zone may be shown.
struct IMSViewLimit {
    /// Unix seconds; 0 means no expiry where the client checks it.
    std::int64_t expires = 0;
    std::string position;
    bool isVisible = false;
};

/// The uses of a zone as the server counts them.
struct IMSUseLimit {
    int count = 0;
    int max = 0;
};

/// A server-defined banner or popup slot: where it shows, what it shows, what a tap does and how it is tracked.
/// Zones are shared by the tables, banner lists and views that hold them, and replaced under them by id.
struct IMSInteractionZone {
    static constexpr const char* OPTIONAL_PARAM_INITIAL_ROOM = "initialRoom";

    IMSInteractionZone() = default;
    IMSInteractionZone(const IMSInteractionZone&) = default;
    IMSInteractionZone(IMSInteractionZone&&) = default;
    IMSInteractionZone& operator=(const IMSInteractionZone&) = default;
    IMSInteractionZone& operator=(IMSInteractionZone&&) = default;
    /// A zone may be a wrapper that keeps where it came from.
    virtual ~IMSInteractionZone() = default;

    static constexpr const char* OPTIONAL_PARAM_PROMO_LOCATION = "promoLocation";

    std::string id;
    std::string location;
    std::string metadata;
    /// The metadata of the banner whose open-popup action led here.
    std::string originMetadata;
    std::string source;
    std::string templateId;
    std::string closeBtnType;
    /// Higher shows first.
    int order = 0;
    IMSAction action;
    std::vector<std::string> childIds;
    IMSDynamicContent dynamicContent;
    std::vector<std::string> languages;
    std::optional<IMSViewLimit> viewLimit;
    std::optional<IMSUseLimit> useLimit;
    bool trackImpressions = false;
    bool trackClicks = false;
    /// The tracking posts add their keys to this very object, so later posts carry what earlier ones added.
    engine::Json trackingData = engine::Json::Object();
    int popupIndex = 0;
    bool isAssetBundle = false;
    bool isBanner = false;
    /// The event whose trigger opened the zone as a popup.
    std::shared_ptr<IMSEvent> openingEvent;
    std::optional<std::map<std::string, std::string>> optionalParams;
    /// When the zone's content began to load; unset until a popup starts loading it.
    std::optional<std::chrono::sys_time<std::chrono::milliseconds>> LoadingStartTime;

    /// None when there is no dictionary or no such key.
    std::optional<std::string> OptionalParam(const std::string& key) const;
    std::string ToString() const;
};

using IMSInteractionZonePtr = std::shared_ptr<IMSInteractionZone>;

} // namespace zuviva
