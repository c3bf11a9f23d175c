#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/json/Json.h"

/// The pieces of the in-app message service's events, as the sandbox's services build theirs.
namespace sandbox::ims {

enum Action {
    OpenCashier = 1,
    DirectBuy = 2,
    ClaimDynamicBonus = 18,
    OpenPopup = 4,
    GoToRoom = 5,
    OpenTable = 17,
    ShowRewardedVideo = 26,
    OpenAlbum = 54,
    ClaimRewardedVideo = 62
};
enum Decision { ShowPopups = 1, ShowBanners = 2 };

/// What a zone shows and does.
struct ZonePlan {
    std::string location;
    std::string templateId;
    bool banner = false;
    int order = 0;
    std::string source;
    /// The source is a bundle of content rather than a picture.
    bool bundle = false;
    int action = 0;
    engine::Json actionValues = engine::Json::Array();
    engine::Json content = engine::Json::Array();
    engine::Json placeholders = engine::Json::Object();
    engine::Json viewLimit;
    /// The zones that an open-popup action opens.
    std::vector<std::string> children;
};

/// A zone's action value: {"vae", "ePId", "eDa"}.
engine::Json ActionValue(std::string value, std::string storeId = "", std::string extra = "");
/// The zone of that id as the service sends it, its clicks tracked (and, unless it is a banner, its impressions).
engine::Json Zone(const std::string& id, ZonePlan plan);
/// An event: its decisions and the zones they name.
engine::Json Event(engine::Json decisions, engine::Json zones);
/// A decision that shows the zones of these ids.
engine::Json DecisionOf(int id, std::initializer_list<const char*> zoneIds);

} // namespace sandbox::ims
