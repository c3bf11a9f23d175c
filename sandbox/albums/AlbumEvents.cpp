/*
 * Builds the celebration popups for completed sets and albums as event JSON. Both public functions
 * pass an event id, a zone id, a picture and tracking data to one shared builder, which wraps them
 * in a decision and the zone that the decision shows. The popups therefore differ in those values
 * alone.
 */
#include "sandbox/albums/AlbumEvents.h"

#include <string>

#include <fmt/format.h>

namespace sandbox::ims {
namespace {

using engine::Json;

constexpr int OpenCashier = 1;
constexpr int ShowPopups = 1;

/// One popup of a single picture with its close button; a tap on the picture opens the store.
Json CelebrationEvent(const std::string& eventId, const std::string& zoneId, const std::string& picture,
                      Json tracking) {
    tracking.Set("zone", zoneId);
    Json zone = Json::Object({{"mTe", "P"},
                              {"lon", ""},
                              {"tId", ""},
                              {"src", picture},
                              {"cBn", "X"},
                              {"acn", Json::Object({{"id", OpenCashier}, {"vas", Json::Array()}})},
                              {"dCt", Json::Object({{"pls", Json::Object()}, {"cot", Json::Array()}})},
                              {"trg", Json::Object({{"cEe", 1}, {"iEe", 1}})},
                              {"tDa", std::move(tracking)},
                              {"mDa", fmt::format("sandbox-{}", zoneId)},
                              {"lSs", Json::Array({"en"})}});
    // The decision names its zone by id, so this list and the key of the zone map below must carry
    // the same zoneId.
    Json decision =
        Json::Object({{"id", ShowPopups}, {"wet", 1}, {"vas", Json::Array()}, {"iZs", Json::Array({Json(zoneId)})}});
    return Json::Object({{eventId, Json::Object({{"des", Json::Array({std::move(decision)})},
                                                 {"iZMp", Json::Object({{zoneId, std::move(zone)}})}})}});
}

} // namespace

Json SetsCompletionEvents(std::int64_t albumId, const std::vector<std::int64_t>& setIds) {
    // Without completed sets there is no event at all: the answer is an empty object, not a popup
    // with an empty set list.
    if (setIds.empty())
        return Json::Object();
    Json sets = Json::Array();
    for (const std::int64_t id : setIds)
        sets.Add(id);
    return CelebrationEvent("29", "album-sets-complete", "albums/set_complete.png",
                            Json::Object({{"album", albumId}, {"sets", std::move(sets)}}));
}

Json AlbumCompletionEvents(std::int64_t albumId) {
    return CelebrationEvent("30", "album-complete", "albums/album_complete.png", Json::Object({{"album", albumId}}));
}

} // namespace sandbox::ims
