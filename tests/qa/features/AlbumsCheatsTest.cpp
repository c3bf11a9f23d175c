/*
 * Checks the album cheats from the wire up to the screen. Commands are registered in a test build
 * and their encoded text compared. The cheat page is then given its own source of the current
 * album, and album replies are raised to see its position-to-id map and set name follow that
 * source. Last come the texts of the view's options.
 */
#include "qa/features/AlbumsCheats.h"

#include "comms/codec/Encoder.h"
#include "comms/commands/CheatCommands.h"
#include "comms/dispatch/BgCommander.h"
#include "core/views/AppScenes.h"
#include "features/albums/comms/AlbumCommands.h"
#include "qa/pages/CollectiblesCheats.h"

#include <gtest/gtest.h>

namespace zuviva {
namespace {

AlbumPtr Album(int id, std::string name, std::vector<std::pair<int, std::string>> sets) {
    auto album = std::make_shared<CollectiblesAlbumModel>();
    album->id = id;
    album->albumName = std::move(name);
    int index = 0;
    for (auto& [setId, setName] : sets) {
        auto set = std::make_shared<CollectiblesSetModel>();
        set->id = setId;
        // The index is the set's place in the list, from 0, whatever its id: sets 4 and 9 get
        // indexes 0 and 1.
        set->index = index++;
        set->setName = std::move(setName);
        album->sets.push_back(std::move(set));
    }
    return album;
}

// The bytes each album cheat sends: the album's id plain, or a block with the set, packs, stars or tier.
TEST(AlbumCheatsTest, EachHasItsNumberAndArguments) {
    // The flag goes up before the commands are registered; with it down, registering leaves a
    // cheat that throws when built, as the quest cheats' test shows.
    Main::SetTestBuild(true);
    BgCommander commander;
    RegisterCheatCommands(commander);
    const std::vector<std::pair<MMessage, std::string>> cases = {
        {AlbumCheats::FullAlbum(12), "X2{0,12}"},
        {AlbumCheats::AlmostFullAlbum(12), "X2{1,12}"},
        {AlbumCheats::ClearAlbum(12), "X2{2,12}"},
        {AlbumCheats::FullSet(12, 5), "X2{3,{12,5}}"},
        {AlbumCheats::AlmostFullSet(12, 5), "X2{4,{12,5}}"},
        {AlbumCheats::ClearSet(12, 5), "X2{5,{12,5}}"},
        {AlbumCheats::GivePacks(12, 2, 3, 5), "X2{6,{12,2,3,5}}"},
        {AlbumCheats::ClearPacks(12), "X2{7,12}"},
        {AlbumCheats::GiveStars(12, 100), "X2{8,{12,100}}"},
        {AlbumCheats::GiveJokers(12, 4, 2), "X2{13,{12,4,2}}"},
        {AlbumCheats::ResetStarsTier(12), "X2{14,12}"},
        {AlbumCheats::SetStarsTier(12, 3), "X2{15,{12,3}}"},
        {AlbumCheats::FullAlbumSkipCollect(12), "X2{16,12}"},
    };
    for (const auto& [message, wire] : cases)
        EXPECT_EQ(Encoder().Encode(message), wire);
    Main::SetTestBuild(false);
}

TEST(CollectiblesCheatsTest, PicksSetsByTheirPositionInTheCurrentAlbum) {
    AlbumPtr current = Album(12, "Summer", {{31, "Beach"}, {35, "Harbour"}, {38, "Lighthouse"}});
    // The source is static and refers to the local `current`, so later changes to the pointer or
    // its sets show at the next read. Reset clears it on leaving, even when an ASSERT returns
    // early, so no dangling reference stays behind.
    CollectiblesAlbumCheats::currentAlbumSource = [&current] { return current; };
    struct Reset {
        ~Reset() { CollectiblesAlbumCheats::currentAlbumSource = {}; }
    } reset;
    auto group = engine::Object::Create<CollectiblesCheats>();
    auto* cheats = group->FindPart<CollectiblesAlbumCheats>();
    ASSERT_NE(cheats, nullptr);
    std::vector<std::string> changed;
    group->propertyChanged.Subscribe(*group, [&changed](const std::string& name) { changed.push_back(name); });
    int nameChanges = 0;
    cheats->OnSetNameChange.Subscribe(*group, [&nameChanges] { ++nameChanges; });

    EXPECT_EQ(cheats->SetsIndexToId(), (std::map<int, int>{{0, 31}, {1, 35}, {2, 38}}));
    EXPECT_EQ(cheats->SetName(), "Lighthouse") << "the last set is named after the album is read";

    struct Case {
        int position;
        const char* name;
    };
    // Three sets give positions 0 to 2, so 3 is just past the end and -1 just before the start.
    for (const Case c : {Case{1, "Harbour"}, Case{3, "No set with this number"}, Case{0, "Beach"},
                         Case{-1, "No set with this number"}}) {
        cheats->SetSetId(c.position);
        EXPECT_EQ(cheats->SetName(), c.name) << c.position;
    }
    // Four picks make four events, so a position without a set announces its name too.
    EXPECT_EQ(nameChanges, 4);
    EXPECT_EQ(changed.back(), "SetName");

    // A reply for another album leaves the current album's sets as they were.
    AlbumDataReceived().Raise(Album(13, "Winter Hard", {{90, "Snow"}}));
    EXPECT_EQ(cheats->SetsIndexToId().size(), 3u);
    // The source returns this same object, so after the reply the page reads only sets 31 and 35.
    current->sets.pop_back();
    AlbumDataReceived().Raise(current);
    EXPECT_EQ(cheats->SetsIndexToId(), (std::map<int, int>{{0, 31}, {1, 35}}));

    // The reply holds a filled album, yet the map empties, because it is built from the source and
    // not from the reply.
    current = nullptr;
    AlbumDataReceived().Raise(Album(13, "Winter Hard", {{90, "Snow"}}));
    EXPECT_TRUE(cheats->SetsIndexToId().empty()) << "without a current album there is no set to pick";
    cheats->SetSetId(0);
    EXPECT_EQ(cheats->SetName(), "No set with this number");
    group->Destroy();
}

TEST(AlbumCheatsViewTest, NamesAlbumsWithTheirDifficultyAndSetsWithTheirIndex) {
    EXPECT_EQ(AlbumCheatsView::AlbumOptionText(*Album(12, "Summer Easy", {})), "Summer re, id:12");
    EXPECT_EQ(AlbumCheatsView::AlbumOptionText(*Album(7, "Carnival", {})), "Carnival, id:7");
    // The number shown is the set's index, 1, not its id, 9.
    EXPECT_EQ(AlbumCheatsView::SetOptionText(*Album(7, "Carnival", {{4, "Masks"}, {9, "Drums"}})->sets[1]),
              "#1 - Drums");
}

} // namespace
} // namespace zuviva
