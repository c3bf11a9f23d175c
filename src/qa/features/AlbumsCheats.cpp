// The albums' cheats: their rows of the collectibles group, and their page of the debug view.

#include "qa/features/AlbumsCheats.h"

#include "comms/codec/MMessage.h"
#include "comms/commands/CheatCommands.h"
#include "comms/connection/CommsController.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "engine/log/Log.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/Text.h"
#include "features/albums/comms/AlbumCommands.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "qa/pages/CheatPages.h"

#include <fmt/format.h>

#include <algorithm>

namespace zuviva {
namespace {

// A source that is set takes the place of the running controller entirely: if it returns null,
// there is no fallback. Null also comes back while no host exists, so callers test the result.
std::shared_ptr<CollectiblesController> Albums() {
    if (AlbumCheatsView::albumsSource)
        return AlbumCheatsView::albumsSource();
    const auto host = BgCollectiblesController::Current();
    return host ? host->controller() : nullptr;
}

} // namespace

void AlbumCheatsView::Describe(engine::ComponentDescription<AlbumCheatsView>& description) {
    description.Required("albumDropdown", &AlbumCheatsView::albumDropdown)
        .Required("setDropdown", &AlbumCheatsView::setDropdown)
        .Required("btnFullAlbum", &AlbumCheatsView::btnFullAlbum)
        .Required("btnAlmostFullAlbum", &AlbumCheatsView::btnAlmostFullAlbum)
        .Required("btnClearAlbum", &AlbumCheatsView::btnClearAlbum)
        .Required("btnFullSet", &AlbumCheatsView::btnFullSet)
        .Required("btnAlmostFullSet", &AlbumCheatsView::btnAlmostFullSet)
        .Required("btnClearSet", &AlbumCheatsView::btnClearSet)
        .Required("btnGivePacks", &AlbumCheatsView::btnGivePacks)
        .Required("btnClearPacks", &AlbumCheatsView::btnClearPacks)
        .Required("btnGiveStars", &AlbumCheatsView::btnGiveStars)
        .Required("sliderPackAmount", &AlbumCheatsView::sliderPackAmount)
        .Required("sliderCardsAmount", &AlbumCheatsView::sliderCardsAmount)
        .Required("sliderPackRarity", &AlbumCheatsView::sliderPackRarity)
        .Required("toggleFtue", &AlbumCheatsView::toggleFtue)
        .Required("packsAmountLabel", &AlbumCheatsView::packsAmountLabel)
        .Required("cardsAmountLabel", &AlbumCheatsView::cardsAmountLabel)
        .Required("rarityLabel", &AlbumCheatsView::rarityLabel)
        .Required("starsAmountInputField", &AlbumCheatsView::starsAmountInputField);
}

MMessage AlbumCheats::FullAlbum(int albumId) {
    return CheatsCommand::Numbered(FULL_ALBUM, albumId);
}
MMessage AlbumCheats::AlmostFullAlbum(int albumId) {
    return CheatsCommand::Numbered(ALMOST_FULL_ALBUM, albumId);
}
MMessage AlbumCheats::ClearAlbum(int albumId) {
    return CheatsCommand::Numbered(CLEAR_ALBUM, albumId);
}
MMessage AlbumCheats::FullAlbumSkipCollect(int albumId) {
    return CheatsCommand::Numbered(FULL_ALBUM_SKIP_COLLECT, albumId);
}
// The order inside the vector is the order of the command's numbers: the album first, then the
// set. Both are plain `int`, so a swap would compile unnoticed.
MMessage AlbumCheats::FullSet(int albumId, int setId) {
    return CheatsCommand::Numbered(FULL_SET, std::vector{albumId, setId});
}
MMessage AlbumCheats::AlmostFullSet(int albumId, int setId) {
    return CheatsCommand::Numbered(ALMOST_FULL_SET, std::vector{albumId, setId});
}
MMessage AlbumCheats::ClearSet(int albumId, int setId) {
    return CheatsCommand::Numbered(CLEAR_SET, std::vector{albumId, setId});
}
// The rarity goes before the cards per pack, and four `int` arguments give no warning when mixed
// up; callers have to keep this order.
MMessage AlbumCheats::GivePacks(int albumId, int packsAmount, int maxRarity, int cardsAmount) {
    return CheatsCommand::Numbered(GIVE_PACKS, std::vector{albumId, packsAmount, maxRarity, cardsAmount});
}
MMessage AlbumCheats::ClearPacks(int albumId) {
    return CheatsCommand::Numbered(CLEAR_PACKS, albumId);
}
MMessage AlbumCheats::GiveStars(int albumId, int starsAmount) {
    return CheatsCommand::Numbered(GIVE_STARS, std::vector{albumId, starsAmount});
}
// The same as for packs but without a number of cards, so the command carries three numbers.
MMessage AlbumCheats::GiveJokers(int albumId, int jokersAmount, int maxRarity) {
    return CheatsCommand::Numbered(GIVE_JOKERS, std::vector{albumId, jokersAmount, maxRarity});
}
MMessage AlbumCheats::ResetStarsTier(int albumId) {
    return CheatsCommand::Numbered(RESET_STARS_TIER, albumId);
}
MMessage AlbumCheats::SetStarsTier(int albumId, int starsTier) {
    return CheatsCommand::Numbered(SET_STARS_TIER, std::vector{albumId, starsTier});
}

// Albums with a difficulty get " re" after the name, which tells them from a plain album of the
// same name: "Spring re, id:12" beside "Spring, id:11".
std::string AlbumCheatsView::AlbumOptionText(const CollectiblesAlbumModel& album) {
    const bool rated = album.difficulty() != CollectiblesAlbumModel::Difficulty::None;
    return fmt::format("{}{}, id:{}", album.nameWithoutDifficulty(), rated ? " re" : "", album.id);
}

std::string AlbumCheatsView::SetOptionText(const CollectiblesSetModel& set) {
    return fmt::format("#{} - {}", set.index, set.setName);
}

// Reads the page's fields at the moment of the call, so the message carries the latest choice of
// the dropdowns, sliders and stars field. It checks nothing itself; `OnFullAlbumClick` has made
// sure of the album and the set before.
MMessage AlbumCheatsView::CreateCommand(CommandType type) const {
    switch (type) {
    case CommandType::FullAlbum:
        return AlbumCheats::FullAlbum(albumId);
    case CommandType::AlmostFullAlbum:
        return AlbumCheats::AlmostFullAlbum(albumId);
    case CommandType::ClearAlbum:
        return AlbumCheats::ClearAlbum(albumId);
    case CommandType::FullSet:
        return AlbumCheats::FullSet(albumId, setId);
    case CommandType::AlmostFullSet:
        return AlbumCheats::AlmostFullSet(albumId, setId);
    case CommandType::ClearSet:
        return AlbumCheats::ClearSet(albumId, setId);
    case CommandType::GivePacks:
        return AlbumCheats::GivePacks(albumId, packsAmount, rarity, cardsAmount);
    case CommandType::ClearPacks:
        return AlbumCheats::ClearPacks(albumId);
    case CommandType::GiveStars:
        return AlbumCheats::GiveStars(albumId, starsAmount);
    }
    // Reached by a value that none of the cases names; it then builds the full album command.
    return AlbumCheats::FullAlbum(albumId);
}

// Handles all the page's command buttons, not just the full album one; `type` tells them apart.
void AlbumCheatsView::OnFullAlbumClick(CommandType type) {
    const auto& comms = Bg::C().comms;
    if (albumIds.empty()) {
        engine::LogWarning("Album cheat {}: there is no album to work on", static_cast<int>(type));
        return;
    }
    const bool forSet =
        type == CommandType::FullSet || type == CommandType::AlmostFullSet || type == CommandType::ClearSet;
    // `FillSets` leaves `setId` as it was when the album has no sets, so without this test the
    // message could pair this album with a set of the one chosen before.
    if (forSet && setIds.empty()) {
        engine::LogWarning("Album cheat {}: album {} has no set to work on", static_cast<int>(type), albumId);
        return;
    }
    const MMessage message = CreateCommand(type);
    // A missing connection and a refused send end in the same warning; the null test must come
    // first.
    if (!comms || !comms->Send(message))
        engine::LogWarning("The album cheat {} could not be sent", static_cast<int>(type));
}

// As with `Albums`, a source that is set decides alone, even when it returns null. Null otherwise
// means that no host or no controller is there yet, and the senders then log a warning instead of
// sending.
AlbumPtr CollectiblesAlbumCheats::CurrentAlbum() {
    if (currentAlbumSource)
        return currentAlbumSource();
    const auto host = BgCollectiblesController::Current();
    if (!host || !host->controller())
        return nullptr;
    return host->controller()->GetCurrentAlbum(true);
}

void CollectiblesAlbumCheats::AddRows(CheatGroup& group, CheatPlace place) {
    if (place != CheatPlace::Collectibles)
        return;
    // Kept without ownership, so that later changes of the set name can be raised on the group. It
    // stays null for a part that was never given the collectibles place.
    _group = &group;
    // The subscription belongs to the group, but its handler works on this part, as do the
    // functions of the rows below. The part therefore has to live as long as the group can call
    // them.
    AlbumDataReceived().Subscribe(group, [this](const AlbumPtr& album) { GetAlbumsData(album); });

    constexpr const char* SETS = "Collectibles-Sets";
    constexpr const char* ALBUMS = "Collectibles-Albums";
    constexpr const char* PACKS = "Collectibles-Packs";
    constexpr const char* STARS = "Collectibles-Stars";
    // `value` refers to a member of this part, so the getter and setter work on that member
    // itself, and an action pressed later sees the number typed last.
    auto number = [&group](std::string name, const char* category, int& value) {
        return group.AddInt(
            std::move(name), category, [&value] { return std::int64_t{value}; },
            [&value](std::int64_t v) { value = static_cast<int>(v); });
    };

    // `SetSetId` and `GetAlbumsData` raise a change under the name "SetName"; a new name here
    // needs the same change there, or the label would stop following.
    group.AddLabel("SetName", SETS, [this] { return setName; }).Display("Read Only-Set Name");
    // The number is a position in the current album's sets, counted from 0, not the id that is
    // sent; `SendForSet` translates it. It shares sort order 0 with the name label, which stays
    // above it because it was added first.
    group
        .AddInt(
            "SetId", SETS, [this] { return std::int64_t{setId}; },
            [this](std::int64_t v) { SetSetId(static_cast<int>(v)); })
        .Display("Set Id")
        .Range(0, 15)
        .Sort(0);
    // The text is put together when the button is pressed, so the log names the position chosen at
    // that time.
    group
        .AddAction("FullSet", SETS,
                   [this] { SendForSet(fmt::format("Full set cheat: setId {}", setId), AlbumCheats::FullSet); })
        .Display("Full Set")
        .Sort(1);
    group
        .AddAction(
            "AlmostFullSet", SETS,
            [this] { SendForSet(fmt::format("Almost full set cheat: setId {}", setId), AlbumCheats::AlmostFullSet); })
        .Display("Almost Full Set")
        .Sort(2);
    group
        .AddAction("ClearSet", SETS,
                   [this] { SendForSet(fmt::format("Clear set cheat setId {}", setId), AlbumCheats::ClearSet); })
        .Display("Clear Set")
        .Sort(3);

    group.AddAction("FullAlbum", ALBUMS, [this] { SendForAlbum("Full album cheat", AlbumCheats::FullAlbum); })
        .Display("Full Album");
    group
        .AddAction(
            "FullAlbumSkipCollectAnimation", ALBUMS,
            [this] { SendForAlbum("Full album Skip Collect Animation cheat", AlbumCheats::FullAlbumSkipCollect); })
        .Display("Full Album Skip Collect Animation");
    group
        .AddAction("AlmostFullAlbum", ALBUMS,
                   [this] { SendForAlbum("Almost full album cheat", AlbumCheats::AlmostFullAlbum); })
        .Display("Almost Complete Album");
    group.AddAction("ClearAlbum", ALBUMS, [this] { SendForAlbum("Clear album cheat", AlbumCheats::ClearAlbum); })
        .Display("Clear Album");

    number("PacksAmount", PACKS, packsAmount).Display("Packs Amount");
    // This limit holds for jokers as well as packs, since both actions read the same field.
    number("PacksMaxRarity", PACKS, packsMaxRarity).Display("Packs Max Rarity").Range(1, 16);
    number("CardsAmount", PACKS, cardsAmount).Display("Cards Amount Per Pack");
    group
        .AddAction("GivePacks", PACKS,
                   [this] {
                       // `SendForAlbum` supplies just the album id, so the lambda adds the other
                       // three numbers from the rows.
                       SendForAlbum(fmt::format("{} Packs was given with {} each- cheat", packsAmount, cardsAmount),
                                    [this](int album) {
                                        return AlbumCheats::GivePacks(album, packsAmount, packsMaxRarity, cardsAmount);
                                    });
                   })
        .Display("Get Packs");
    group
        .AddAction("GiveJokers", PACKS,
                   [this] {
                       // Jokers take their amount and rarity from the packs' rows; the cards per
                       // pack play no part.
                       SendForAlbum(fmt::format("{} Jokers were given- cheat", packsAmount), [this](int album) {
                           return AlbumCheats::GiveJokers(album, packsAmount, packsMaxRarity);
                       });
                   })
        .Display("Get Jokers");
    group.AddAction("ClearPacks", PACKS, [this] { SendForAlbum("Clear Packs- cheat", AlbumCheats::ClearPacks); })
        .Display("Clear Packs");

    number("StarsAmount", STARS, starsAmount).Display("Stars Amount");
    group
        .AddAction("GiveStars", STARS,
                   [this] {
                       SendForAlbum(fmt::format("{} stars was given- cheat", starsAmount),
                                    [this](int album) { return AlbumCheats::GiveStars(album, starsAmount); });
                   })
        .Display("Get Stars");
    group
        .AddAction("ResetStarsTiers", STARS,
                   [this] { SendForAlbum("cheat - Reset Stars Tier", AlbumCheats::ResetStarsTier); })
        .Display("Reset Stars Tier");
    // This row and the action after it carry the same display name: the row holds the tier, and
    // the action sends it.
    number("StarsTier", STARS, StarsTier).Display("Set Stars Tier");
    group
        .AddAction("SetStarsTier", STARS,
                   [this] {
                       SendForAlbum(fmt::format("cheat - jump to tier {}", StarsTier),
                                    [this](int album) { return AlbumCheats::SetStarsTier(album, StarsTier); });
                   })
        .Display("Set Stars Tier");

    // The event reports albums that arrive later, so one that is already loaded is read here. It
    // comes last, when the group is stored and the label row exists.
    GetAlbumsData(CurrentAlbum());
}

// Finds the name in two steps, from position to set id and from id to name. If the album's sets
// have ids 40 and 41, position 1 leads to 41 and its name, while position 5 finds nothing and
// shows `NO_SET`.
void CollectiblesAlbumCheats::SetSetId(int position) {
    setId = position;
    OnSetNameChange.Raise();
    const auto found = _setsIndexToId.find(position);
    // A miss in the first map is turned into the end of the second, so the next line covers both
    // misses with one test.
    const auto name = found == _setsIndexToId.end() ? _setIdToName.end() : _setIdToName.find(found->second);
    setName = name == _setIdToName.end() ? std::string(NO_SET) : name->second;
    if (_group)
        _group->RaisePropertyChanged("SetName");
}

void CollectiblesAlbumCheats::GetAlbumsData(const AlbumPtr& updated) {
    const AlbumPtr current = CurrentAlbum();
    // News about another album is ignored. The data is then read from the current album, not from
    // `updated`, so a null argument still refreshes the maps.
    if (current && updated && updated->id != current->id)
        return;
    // Emptied before the null test, so that without a current album no old position can still lead
    // to a set id.
    setCounter = 0;
    _setsIndexToId.clear();
    _setIdToName.clear();
    if (!current)
        return;
    std::string names;
    for (const auto& set : current->sets) {
        // A null entry uses up no position: of the sets A, null and B, A gets 0 and B gets 1. The
        // positions thus run without gaps.
        if (!set)
            continue;
        _setsIndexToId[setCounter] = set->id;
        _setIdToName[set->id] = set->setName;
        names += fmt::format("setName {} : {}\n", set->id, set->setName);
        setName = set->setName;
        ++setCounter;
    }
    // Passed as an argument and not as the format, because braces in a set name would otherwise be
    // read as placeholders.
    engine::LogInfo("{}", names);
    if (_group)
        _group->RaisePropertyChanged("SetName");
}

// `make` is called just when there is a current album, so it can count on a real id; without one,
// the log text goes into the warning and nothing is sent.
void CollectiblesAlbumCheats::SendForAlbum(std::string log, const std::function<MMessage(int albumId)>& make) {
    const AlbumPtr album = CurrentAlbum();
    if (!album) {
        engine::LogWarning("{}: there is no current album", log);
        return;
    }
    engine::LogInfo("{}", log);
    SendCheat(make(album->id));
}

void CollectiblesAlbumCheats::SendForSet(std::string log, const std::function<MMessage(int albumId, int setId)>& make) {
    const AlbumPtr album = CurrentAlbum();
    // The member `setId` is a position, while the second argument of `make` is the set's id. With
    // sets 40, 41 and 42, position 2 sends 42.
    const auto set = _setsIndexToId.find(setId);
    if (!album || set == _setsIndexToId.end()) {
        // When both the album and the set are missing, the album is the reason given.
        engine::LogWarning("{}: {}", log, album ? NO_SET : std::string_view("there is no current album"));
        return;
    }
    engine::LogInfo("{}", log);
    SendCheat(make(album->id, set->second));
}

std::vector<AlbumPtr> AlbumCheatsView::Albums() const {
    // The qualified name is needed: a plain `Albums()` would find this member function and call
    // itself without end.
    const auto controller = zuviva::Albums();
    if (!controller || !controller->collectiblesModel())
        return {};
    return controller->collectiblesModel()->albums;
}

void AlbumCheatsView::OnEnabled() {
    const std::pair<engine::Ref<engine::ui::Button>&, CommandType> buttons[] = {
        {btnFullAlbum, CommandType::FullAlbum},         {btnAlmostFullAlbum, CommandType::AlmostFullAlbum},
        {btnClearAlbum, CommandType::ClearAlbum},       {btnFullSet, CommandType::FullSet},
        {btnAlmostFullSet, CommandType::AlmostFullSet}, {btnClearSet, CommandType::ClearSet},
        {btnGivePacks, CommandType::GivePacks},         {btnClearPacks, CommandType::ClearPacks},
        {btnGiveStars, CommandType::GiveStars},
    };
    for (const auto& [button, type] : buttons)
        if (auto b = button.Lock()) {
            // The page can be enabled again, and handlers left from the last time would send the
            // same cheat more than once per click. `Clear` drops all handlers of the button, not
            // just this page's.
            b->clicked.Clear();
            b->clicked.Subscribe(*this, [this, type] { OnFullAlbumClick(type); });
        }

    if (auto dropdown = albumDropdown.Lock()) {
        dropdown->valueChanged.Clear();
        dropdown->valueChanged.Subscribe(*this, [this](int option) { OnAlbumChosen(option); });
    }
    if (auto dropdown = setDropdown.Lock()) {
        dropdown->valueChanged.Clear();
        dropdown->valueChanged.Subscribe(*this, [this](int option) { OnSetChosen(option); });
    }
    // Ties a slider to its label and to the field it sets, so that one loop can wire the three of
    // them.
    struct SliderBinding {
        engine::Ref<engine::ui::Slider>& slider;
        engine::Ref<engine::ui::Text>& label;
        int& value;
        const char* caption;
    };
    const SliderBinding sliders[] = {
        {sliderPackAmount, packsAmountLabel, packsAmount, "Packs: "},
        {sliderPackRarity, rarityLabel, rarity, "Rarity: "},
        {sliderCardsAmount, cardsAmountLabel, cardsAmount, "Cards: "},
    };
    for (const SliderBinding& binding : sliders) {
        auto slider = binding.slider.Lock();
        if (!slider)
            continue;
        // The table of bindings ends with this method, but the handler lives on. The label
        // reference is therefore copied, and `value` refers to the view's own field, not to the
        // table.
        auto show = [label = binding.label, &value = binding.value, caption = binding.caption](float v) {
            value = static_cast<int>(v);
            if (auto text = label.Lock())
                text->SetText(fmt::format("{}{}", caption, value));
        };
        slider->valueChanged.Clear();
        slider->valueChanged.Subscribe(*this, show);
        slider->SetValue(static_cast<float>(binding.value), false);
        // Called once by hand, so the label has its text before the slider is first moved. The
        // value is cut to a whole number: 3.7 counts as 3.
        show(static_cast<float>(binding.value));
    }
    if (auto field = starsAmountInputField.Lock()) {
        field->valueChanged.Clear();
        field->valueChanged.Subscribe(*this, [this](const std::string& text) { OnStarsTyped(text); });
        field->SetText(std::to_string(starsAmount));
    }
    if (auto toggle = toggleFtue.Lock()) {
        toggle->valueChanged.Clear();
        const auto controller = zuviva::Albums();
        // Set between `Clear` and `Subscribe`, so showing the current state cannot write back to
        // the controller. Without a controller the toggle starts off.
        toggle->SetIsOn(controller && controller->forceShowFtue, false);
        toggle->valueChanged.Subscribe(*this, [](bool on) {
            // The controller is looked up again for each change, since the one found when the page
            // was enabled may have been replaced or gone by then.
            if (const auto albums = zuviva::Albums())
                albums->forceShowFtue = on;
        });
    }

    // The page opens on the current album. This has to come before the two fills: `FillAlbums`
    // selects `albumId` in the dropdown, and `FillSets` lists that album's sets.
    if (const auto controller = zuviva::Albums())
        if (const auto current = controller->GetCurrentAlbum(true))
            albumId = current->id;
    FillAlbums();
    FillSets();
}

void AlbumCheatsView::FillAlbums() {
    albumIds.clear();
    albumNames.clear();
    for (const auto& album : Albums()) {
        if (!album)
            continue;
        // The id and the text are added together, so a dropdown position is also an index into
        // `albumIds`; a null album is left out of both.
        albumIds.push_back(album->id);
        albumNames.push_back(AlbumOptionText(*album));
    }
    // An album that is no longer listed gives way to the first one: with ids 7 and 9, an `albumId`
    // of 3 becomes 7, while 9 stays and selects position 1.
    if (!albumIds.empty() && std::ranges::find(albumIds, albumId) == albumIds.end())
        albumId = albumIds.front();
    if (auto dropdown = albumDropdown.Lock()) {
        dropdown->SetOptions(albumNames);
        const auto at = std::ranges::find(albumIds, albumId);
        dropdown->SetValue(at == albumIds.end() ? 0 : static_cast<int>(at - albumIds.begin()), false);
    }
}

// Lists the sets of the album in `albumId`, so it must run after each change of that field. The
// first set becomes the chosen one, which matches position 0 in the dropdown.
void AlbumCheatsView::FillSets() {
    setIds.clear();
    setNames.clear();
    for (const auto& album : Albums())
        if (album && album->id == albumId) {
            for (const auto& set : album->sets)
                if (set) {
                    setIds.push_back(set->id);
                    setNames.push_back(SetOptionText(*set));
                }
            break;
        }
    if (!setIds.empty())
        setId = setIds.front();
    if (auto dropdown = setDropdown.Lock()) {
        dropdown->SetOptions(setNames);
        dropdown->SetValue(0, false);
    }
}

void AlbumCheatsView::OnAlbumChosen(int option) {
    if (option >= 0 && option < static_cast<int>(albumIds.size()))
        albumId = albumIds[static_cast<std::size_t>(option)];
    // The old set belongs to the album chosen before, so the list is filled anew. A position
    // outside the list leaves the album as it is, but the set still goes back to the first.
    FillSets();
}

void AlbumCheatsView::OnSetChosen(int option) {
    // A position outside the list, as when the album has no sets, leaves the choice unchanged.
    if (option >= 0 && option < static_cast<int>(setIds.size()))
        setId = setIds[static_cast<std::size_t>(option)];
}

void AlbumCheatsView::OnStarsTyped(std::string_view text) {
    // Text that does not parse, such as a half-typed entry, keeps the last good number, and that
    // is what the stars button then sends.
    if (const auto stars = ParseWholeNumber(text))
        starsAmount = *stars;
}

// Hands over functions rather than finished objects: a call of `collectibles` makes a new part, so
// groups made anew do not share amounts or set maps with the old ones.
FeatureCheats AlbumsQa() {
    return {.collectibles = []() -> std::unique_ptr<CheatPart> { return std::make_unique<CollectiblesAlbumCheats>(); },
            .pages = {{.order = 10, .pageTemplate = "qa/debug_albums"}},
            .registerComponents = [] { engine::RegisterComponent<AlbumCheatsView>("AlbumCheatsView"); }};
}

} // namespace zuviva
