#include "qa/pages/CollectiblesCheats.h"

#include "comms/commands/CheatCommands.h"
#include "comms/connection/CommsController.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "engine/log/Log.h"
#include "features/albums/comms/AlbumCommands.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "qa/pages/AlbumCheatsView.h"

#include <fmt/format.h>

namespace zuviva {
namespace {

AlbumPtr RunningAppsCurrentAlbum() {
    const auto host = BgCollectiblesController::Current();
    if (!host || !host->controller())
        return nullptr;
    return host->controller()->GetCurrentAlbum(true);
}

void Send(const MMessage& message) {
    const auto& comms = Bg::C().comms;
    if (!comms || !comms->Send(message))
        engine::LogWarning("The cheat {} could not be sent", message.Code());
}

} // namespace

CollectiblesCheats::CollectiblesCheats(AlbumSource currentAlbum) : _currentAlbum(std::move(currentAlbum)) {
    if (!_currentAlbum)
        _currentAlbum = RunningAppsCurrentAlbum;
}

AlbumPtr CollectiblesCheats::CurrentAlbum() const {
    return _currentAlbum();
}

void CollectiblesCheats::OnCreated() {
    CheatGroup::OnCreated();
    AlbumDataReceived().Subscribe(*this, [this](const AlbumPtr& album) { GetAlbumsData(album); });

    constexpr const char* SETS = "Collectibles-Sets";
    constexpr const char* ALBUMS = "Collectibles-Albums";
    constexpr const char* PACKS = "Collectibles-Packs";
    constexpr const char* STARS = "Collectibles-Stars";
    auto number = [this](std::string name, const char* category, int& value) {
        return AddInt(
            std::move(name), category, [&value] { return std::int64_t{value}; },
            [&value](std::int64_t v) { value = static_cast<int>(v); });
    };

    AddLabel("SetName", SETS, [this] { return setName; }).Display("Read Only-Set Name");
    AddInt(
        "SetId", SETS, [this] { return std::int64_t{setId}; },
        [this](std::int64_t v) { SetSetId(static_cast<int>(v)); })
        .Display("Set Id")
        .Range(0, 15)
        .Sort(0);
    AddAction("FullSet", SETS,
              [this] { SendForSet(fmt::format("Full set cheat: setId {}", setId), AlbumCheats::FullSet); })
        .Display("Full Set")
        .Sort(1);
    AddAction("AlmostFullSet", SETS,
              [this] { SendForSet(fmt::format("Almost full set cheat: setId {}", setId), AlbumCheats::AlmostFullSet); })
        .Display("Almost Full Set")
        .Sort(2);
    AddAction("ClearSet", SETS,
              [this] { SendForSet(fmt::format("Clear set cheat setId {}", setId), AlbumCheats::ClearSet); })
        .Display("Clear Set")
        .Sort(3);

    AddAction("FullAlbum", ALBUMS, [this] {
        SendForAlbum("Full album cheat", AlbumCheats::FullAlbum);
    }).Display("Full Album");
    AddAction("FullAlbumSkipCollectAnimation", ALBUMS, [this] {
        SendForAlbum("Full album Skip Collect Animation cheat", AlbumCheats::FullAlbumSkipCollect);
    }).Display("Full Album Skip Collect Animation");
    AddAction("AlmostFullAlbum", ALBUMS, [this] {
        SendForAlbum("Almost full album cheat", AlbumCheats::AlmostFullAlbum);
    }).Display("Almost Complete Album");
    AddAction("ClearAlbum", ALBUMS, [this] {
        SendForAlbum("Clear album cheat", AlbumCheats::ClearAlbum);
    }).Display("Clear Album");

    number("PacksAmount", PACKS, packsAmount).Display("Packs Amount");
    number("PacksMaxRarity", PACKS, packsMaxRarity).Display("Packs Max Rarity").Range(1, 16);
    number("CardsAmount", PACKS, cardsAmount).Display("Cards Amount Per Pack");
    AddAction("GivePacks", PACKS, [this] {
        SendForAlbum(
            fmt::format("{} Packs was given with {} each- cheat", packsAmount, cardsAmount),
            [this](int album) { return AlbumCheats::GivePacks(album, packsAmount, packsMaxRarity, cardsAmount); });
    }).Display("Get Packs");
    AddAction("GiveJokers", PACKS, [this] {
        SendForAlbum(fmt::format("{} Jokers were given- cheat", packsAmount),
                     [this](int album) { return AlbumCheats::GiveJokers(album, packsAmount, packsMaxRarity); });
    }).Display("Get Jokers");
    AddAction("ClearPacks", PACKS, [this] {
        SendForAlbum("Clear Packs- cheat", AlbumCheats::ClearPacks);
    }).Display("Clear Packs");

    number("StarsAmount", STARS, starsAmount).Display("Stars Amount");
    AddAction("GiveStars", STARS, [this] {
        SendForAlbum(fmt::format("{} stars was given- cheat", starsAmount),
                     [this](int album) { return AlbumCheats::GiveStars(album, starsAmount); });
    }).Display("Get Stars");
    AddAction("ResetStarsTiers", STARS, [this] {
        SendForAlbum("cheat - Reset Stars Tier", AlbumCheats::ResetStarsTier);
    }).Display("Reset Stars Tier");
    number("StarsTier", STARS, StarsTier).Display("Set Stars Tier");
    AddAction("SetStarsTier", STARS, [this] {
        SendForAlbum(fmt::format("cheat - jump to tier {}", StarsTier),
                     [this](int album) { return AlbumCheats::SetStarsTier(album, StarsTier); });
    }).Display("Set Stars Tier");

    GetAlbumsData(CurrentAlbum());
}

void CollectiblesCheats::SetSetId(int position) {
    setId = position;
    OnSetNameChange.Raise();
    const auto found = _setsIndexToId.find(position);
    const auto name = found == _setsIndexToId.end() ? _setIdToName.end() : _setIdToName.find(found->second);
    setName = name == _setIdToName.end() ? std::string(NO_SET) : name->second;
    RaisePropertyChanged("SetName");
}

void CollectiblesCheats::GetAlbumsData(const AlbumPtr& updated) {
    const AlbumPtr current = CurrentAlbum();
    if (current && updated && updated->id != current->id)
        return;
    setCounter = 0;
    _setsIndexToId.clear();
    _setIdToName.clear();
    if (!current)
        return;
    std::string names;
    for (const auto& set : current->sets) {
        if (!set)
            continue;
        _setsIndexToId[setCounter] = set->id;
        _setIdToName[set->id] = set->setName;
        names += fmt::format("setName {} : {}\n", set->id, set->setName);
        setName = set->setName;
        ++setCounter;
    }
    engine::LogInfo("{}", names);
    RaisePropertyChanged("SetName");
}

void CollectiblesCheats::SendForAlbum(std::string log, const std::function<MMessage(int albumId)>& make) {
    const AlbumPtr album = CurrentAlbum();
    if (!album) {
        engine::LogWarning("{}: there is no current album", log);
        return;
    }
    engine::LogInfo("{}", log);
    Send(make(album->id));
}

void CollectiblesCheats::SendForSet(std::string log, const std::function<MMessage(int albumId, int setId)>& make) {
    const AlbumPtr album = CurrentAlbum();
    const auto set = _setsIndexToId.find(setId);
    if (!album || set == _setsIndexToId.end()) {
        engine::LogWarning("{}: {}", log, album ? NO_SET : std::string_view("there is no current album"));
        return;
    }
    engine::LogInfo("{}", log);
    Send(make(album->id, set->second));
}

} // namespace zuviva
