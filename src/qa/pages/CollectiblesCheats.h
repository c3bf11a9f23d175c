#pragma once

#include "engine/async/Event.h"
#include "features/albums/models/CollectiblesModel.h"
#include "qa/CheatOptions.h"

#include <functional>
#include <map>
#include <string>

namespace zuviva {

class MMessage;

/// The album cheats of the options panel, on the current album: fill, nearly fill or clear it or one of its sets,
/// and hand out packs, jokers and stars. The sets are picked by their position in the album, which each album-data
/// reply of the current album maps to the sets' ids again.
class CollectiblesCheats final : public CheatGroup {
public:
    static constexpr std::string_view NO_SET = "No set with this number";

    /// The album the cheats act on; the current album of the running app by default.
    using AlbumSource = std::function<AlbumPtr()>;
    explicit CollectiblesCheats(AlbumSource currentAlbum = {});

    int SetId() const { return setId; }
    /// Picks the set at that position of the current album and names it in "Read Only-Set Name".
    void SetSetId(int position);
    const std::string& SetName() const { return setName; }
    const std::map<int, int>& SetsIndexToId() const { return _setsIndexToId; }

    /// Maps the current album's sets again after an album-data reply of that album; without a current album the
    /// maps are empty, and a reply of another album leaves them as they are.
    void GetAlbumsData(const AlbumPtr& updated);

    /// Raised whenever `SetId` is set.
    engine::Event<> OnSetNameChange;

protected:
    void OnCreated() override;

private:
    AlbumPtr CurrentAlbum() const;
    /// Sends the cheat that `make` builds for the current album, after logging `log`; without an album it logs why
    /// and sends nothing.
    void SendForAlbum(std::string log, const std::function<MMessage(int albumId)>& make);
    /// The same for the set that `SetId` picks; without such a set it logs why and sends nothing.
    void SendForSet(std::string log, const std::function<MMessage(int albumId, int setId)>& make);

    AlbumSource _currentAlbum;
    int setId = 0;
    int packsAmount = 1;
    int cardsAmount = 5;
    int packsMaxRarity = 1;
    int starsAmount = 100;
    std::string setName = "None";
    int StarsTier = 0;
    std::map<int, int> _setsIndexToId;
    std::map<int, std::string> _setIdToName;
    int setCounter = 0;
};

} // namespace zuviva
