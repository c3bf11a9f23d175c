#pragma once

#include "features/albums/models/CollectiblesModel.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace zuviva {

class MMessage;

/// The readers of the album messages: each turns one server message into the album records, so that the handlers
/// only apply them. A required item that is missing or ill-formed throws the codec's read error.
namespace album_messages {

/// "A1": a summary of every album; children of the list that are not blocks are skipped, and a list that is not a
/// block gives no albums.
std::vector<AlbumPtr> ReadAlbumList(const MMessage& message);

/// "A2" applied to the known albums: the album with the reply's id is updated in place, or made and appended. Sets
/// and cards keep their identity across replies; the packs are replaced. None for status 1 (not applicable),
/// which changes nothing.
AlbumPtr ApplyAlbumData(const MMessage& message, std::vector<AlbumPtr>& albums);

/// "A6": the lobby's pack-drop rules, one per non-empty block.
std::vector<CollectiblesConfigModel> ReadLobbyConfigs(const MMessage& message);

/// "A3": the opened pack, with any drawn cards and set states the message holds whatever its status; the set states
/// come sorted by set id.
CollectiblesOpenPackModel ReadOpenPack(const MMessage& message);

/// "A4": the pack won at a table, or none when the award is for another player.
std::shared_ptr<CollectiblesPackModel> ReadAwardedPack(const MMessage& message, std::int64_t userId);

/// "A5": the opened gift, or none after logging the status's text when the server refused it.
std::shared_ptr<GiftModel> ReadGift(const MMessage& message);
std::string_view GiftErrorText(int status);

/// "A9": the joker spent, on a card or on stars.
CollectiblesUsedJokerModel ReadUsedJoker(const MMessage& message);

/// "A7": the older albums that an awarded album may bring back.
struct ReactivationOffer {
    int status = 0;
    int albumId = 0;
    std::vector<AlbumPtr> candidates;
    std::int64_t minEndDate = 0;
    int minDaysDelta = 0;
};
/// `reactivating` is the album that offers the reactivation, when it is known; without it the days stay unset.
ReactivationOffer ReadReactivationOffer(const MMessage& message, const CollectiblesAlbumModel* reactivating);
/// Days between two end dates, taken to the nearest whole day with halves to the even neighbour.
int RoundedDaysBetween(std::int64_t fromSeconds, std::int64_t toSeconds);

/// "A8": the reactivation's answer.
struct ReactivationResult {
    int status = 0;
    int reactivatingAlbumId = 0;
    int reactivatedAlbumId = 0;
};
ReactivationResult ReadReactivation(const MMessage& message);
/// The text of a reactivation status; "unknown error" outside the server's table.
std::string_view ReactivationStatusText(int status);

} // namespace album_messages

} // namespace zuviva
