/*
 * Checks how a reply listing the player's tile skins is read into an id list and the model's table
 * of bundle paths, and how the picker then removes repeated ids. Replies are decoded from text, so
 * the real decoder and the record reader are tested together.
 */
#include "assets/skins/TileSkinCommands.h"

#include "assets/skins/TileSkinViews.h"
#include "assets/skins/TileSkinsModel.h"
#include "comms/codec/Decoder.h"
#include "comms/codec/MessageReadExtensions.h"

#include <gtest/gtest.h>

namespace zuviva {
namespace {

TEST(TileSkinCommandsTest, OwnedSkinsKeepTheirOrderAndEveryPathIsKept) {
    TileSkinsModel model;
    model.TileSkinBundlePathById[4] = "old/path";
    // The second component holds the records, each with the skin id first and a list of paths
    // third. Five records are sent but a count of 4 is passed below, so skin 7 must stay unread.
    const MMessage reply = Decoder().Decode(
        "TA{5,{{4,,{{skins/skin_4}}},{2,,{{skins/skin_2}}},{4,,{{skins/skin_4}}},{9,,{}},{7,,{{skins/skin_7}}}}}");
    std::vector<int> ids;
    ReadTileSkinRecords(MessageReadExtensions::GetComp(reply, 1), 4, model, ids);
    EXPECT_EQ(ids, (std::vector<int>{4, 2, 4, 9})) << "only the counted records are read";
    EXPECT_FALSE(model.TileSkinBundlePathById.contains(7));
    EXPECT_EQ(model.TileSkinBundlePathById.at(4), "skins/skin_4") << "a reply overwrites the path it names";
    EXPECT_EQ(model.TileSkinBundlePathById.at(2), "skins/skin_2");
    EXPECT_FALSE(model.TileSkinBundlePathById.contains(9)) << "a record without a path adds none";

    // The picker shows each owned skin once, at its first place.
    EXPECT_EQ(TileSkinSelectionView::AvailableSkins(ids), (std::vector<int>{4, 2, 9}));

    // A count beyond the records fails at the first missing one and keeps those before it.
    std::vector<int> partial;
    const MMessage shortReply = Decoder().Decode("TA{3,{{5,,{{skins/skin_5}}}}}");
    // Reading is not undone on failure: record one is stored, record two is missing and throws,
    // and the caller is left with skin 5 in both the list and the model.
    EXPECT_ANY_THROW(ReadTileSkinRecords(MessageReadExtensions::GetComp(shortReply, 1), 3, model, partial));
    EXPECT_EQ(partial, (std::vector<int>{5}));
    EXPECT_EQ(model.TileSkinBundlePathById.at(5), "skins/skin_5");
}

} // namespace
} // namespace zuviva
