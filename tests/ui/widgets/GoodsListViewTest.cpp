/*
 * Loads the goods grid and the voucher view from the toolkit's templates and compares what they
 * show with figures worked out by hand. Goods and Vouchers build the data, which the tests hand to
 * InitGoodsListView or SetData before reading back cells, sizes and texts. Expiries are set
 * relative to the time at which a group is made, so every later step of the clock eats into them.
 * The voucher tests rely on this to watch the countdown being written, or left alone.
 */
#include "ui/widgets/GoodsListView.h"
#include "core/gamecenter/GameCentersManager.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/text/Text.h"
#include "tests/dormant/popups/LegacyFixture.h"

#include <chrono>
#include <memory>
#include <string>

namespace zuviva {
namespace {

/// An avatar supplier whose avatars are twice as wide as they are high.
class WideAvatars final : public CommonMAvatarController {
public:
    // Keeps the id it was asked for and returns a 200 x 100 node, so that fitting by width and
    // fitting by height give different scales.
    engine::Ref<engine::Node> GetPrefabByID(std::string_view id, const engine::Ref<engine::Node>& parent) override {
        asked = std::string(id);
        auto node = engine::Node::Create("Avatar", parent);
        node->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 100});
        return node;
    }
    std::string asked;
};

// A negative time left makes a group that has already expired.
std::shared_ptr<VouchersGroup> Vouchers(int value, int count, std::chrono::seconds left) {
    auto group = std::make_shared<VouchersGroup>();
    group->AddVouchers(Voucher(std::nullopt, engine::Time::Utc() + left, value), count);
    return group;
}

// Group values rise by 1000, starting at 1000, so the value shown on a cell tells which group it
// came from.
std::shared_ptr<IMSGoodsList> Goods(int items, int voucherGroups) {
    auto goods = std::make_shared<IMSGoodsList>();
    for (int i = 0; i < items; ++i)
        goods->InventoryItems.push_back("item" + std::to_string(i));
    for (int i = 0; i < voucherGroups; ++i)
        goods->Vouchers.push_back(Vouchers(1000 * (i + 1), 2, std::chrono::hours(5)));
    return goods;
}

/// The toolkit's templates in a headless app, whose tooltip comes from the older popups.
class GoodsTest : public legacy::testing::LegacyTest {
protected:
    engine::Ref<engine::Node> Load(const std::string& name) {
        auto node = app->Library().Instantiate(name, root);
        journey->RunFrames(1);
        return node;
    }
    // Gives a reference into the node's own component: the node must have a RectTransform and must
    // outlive the use of the result.
    static engine::RectTransform& Rect(const engine::Ref<engine::Node>& node) {
        return *node->GetComponent<engine::RectTransform>().Lock();
    }
};

class GoodsListViewTest : public GoodsTest {
protected:
    /// The toolkit's 400 x 260 grid; its 120 x 120 cells grow to 130 x 130 in two rows of three.
    engine::Ref<GoodsListView> Grid() { return Load("ui/toolkit/goods_grid")->GetComponent<GoodsListView>(); }
    // Has to be read again after each InitGoodsListView, since a list taken earlier still names
    // the replaced cells.
    static std::vector<engine::Ref<engine::Node>> Cells(const engine::Ref<GoodsListView>& grid) {
        return grid->ItemsHolder()->Children();
    }
    static glm::vec2 At(const engine::Ref<engine::Node>& cell) { return Rect(cell).AnchoredPosition(); }
};

TEST_F(GoodsListViewTest, CellsThatDoNotFitAreCountedOnTheMark) {
    auto grid = Grid();
    // Five items and two voucher groups make seven entries for 3 x 2 = 6 cells, which leaves one
    // for the mark. Items come first, so cell 4 holds the last item and cell 5 the first group,
    // with index 0.
    grid->InitGoodsListView(Goods(5, 2), {}, 3, 2, false);
    const auto cells = Cells(grid);
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_TRUE(grid->OverFlowHolder()->ActiveSelf());
    EXPECT_EQ(TextOf(grid->OverFlowHolder()->Find("Count")), "+1");
    EXPECT_EQ(cells[5]->Name(), "Item 5");
    EXPECT_NEAR(Rect(cells[0]).SizeDelta().x, 130, 1e-3);
    EXPECT_NEAR(Rect(cells[0]).SizeDelta().y, 130, 1e-3);

    auto item = cells[4]->GetComponent<GoodsListItemView>();
    EXPECT_EQ(item->Type(), GoodsListType::Items);
    // Holder 2 belongs to items and holder 1 to vouchers; only the one that matches the cell's
    // type is on.
    EXPECT_TRUE(item->Holders()[2]->ActiveSelf());
    EXPECT_FALSE(item->Holders()[1]->ActiveSelf());
    // No avatar supplier in the app: the item shows its frame and default picture.
    EXPECT_TRUE(cells[4]->Find("Items/Frame")->ActiveSelf());
    EXPECT_TRUE(cells[4]->Find("Items/Default")->ActiveSelf());

    auto voucher = cells[5]->GetComponent<GoodsListItemView>();
    EXPECT_EQ(voucher->Type(), GoodsListType::Vouchers);
    EXPECT_EQ(voucher->ItemIndex(), 0);
    EXPECT_TRUE(voucher->Holders()[1]->ActiveSelf());
    EXPECT_EQ(TextOf(cells[5]->Find("Vouchers/Value")), "1000");

    grid->InitGoodsListView(Goods(2, 1), {}, 3, 2, false);
    // The frame lets the cells of the first build go before the new ones are counted.
    journey->RunFrames(1);
    EXPECT_EQ(Cells(grid).size(), 3u) << "a rebuild replaces every cell";
    EXPECT_FALSE(grid->OverFlowHolder()->ActiveSelf());
}

TEST_F(GoodsListViewTest, CentringSpreadsTheLastRowAndLaysOutOnlyTheRowsInUse) {
    auto grid = Grid();
    grid->InitGoodsListView(Goods(3, 1), {}, 3, 2, true);
    auto cells = Cells(grid);
    ASSERT_EQ(cells.size(), 4u);
    // Three cells of 130 leave 10 of the 400 width, or 2.5 for each of four gaps, so the first
    // centre is at -200 + 2.5 + 65 = -132.5. Two rows fill the 260 height exactly, which puts
    // their centres at 65 and -65.
    EXPECT_NEAR(At(cells[0]).x, -132.5, 1e-3);
    EXPECT_NEAR(At(cells[0]).y, 65, 1e-3);
    EXPECT_NEAR(At(cells[3]).x, 0, 1e-3) << "the second row's one cell stands in the middle";
    EXPECT_NEAR(At(cells[3]).y, -65, 1e-3);

    // Not centred in three rows, the gaps are made for three rows: the cells keep to the upper two.
    grid->InitGoodsListView(Goods(3, 1), {}, 3, 3, false);
    journey->RunFrames(1);
    cells = Cells(grid);
    ASSERT_EQ(cells.size(), 4u);
    const float ch = Rect(cells[0]).SizeDelta().y;
    // Three rows have four gaps: above, below and two between. With cells 80 high, for example,
    // each gap would be (260 - 240) / 4 = 5. The cell height is read from the grid, not assumed.
    const float gap = (260 - 3 * ch) / 4;
    EXPECT_NEAR(At(cells[0]).y, 130 - ch / 2 - gap, 1e-3);
    // Without centring, the fourth cell stands directly under the first.
    EXPECT_NEAR(At(cells[3]).x, At(cells[0]).x, 1e-3);
    EXPECT_NEAR(At(cells[3]).y, 130 - ch / 2 - ch - 2 * gap, 1e-3);
}

TEST_F(GoodsListViewTest, AnAvatarIsFittedToTheCellByItsLongerSide) {
    // The supplier has to be in the app before the grid is filled, or the item would fall back to
    // its default picture.
    auto avatars = root->AddComponent<WideAvatars>();
    auto grid = Grid();
    grid->InitGoodsListView(Goods(1, 0), {}, 3, 2, false);
    auto cell = Cells(grid).at(0);
    EXPECT_EQ(avatars->asked, "1_hm03");
    auto avatar = cell->Find("Items/Avatar");
    ASSERT_TRUE(avatar);
    // The longer side, 200, shrinks to the 130 cell, a scale of 0.65, and the height becomes 65.
    // Fitting by height would give 1.3 and a width of 260, twice the cell.
    EXPECT_NEAR(avatar->LocalScale().x, 130.0 / 200, 1e-4);
    EXPECT_FALSE(cell->Find("Items/Default")->ActiveSelf());
}

TEST_F(GoodsListViewTest, AGridWithoutRowsBuildsNothing) {
    // The error must be announced before the call that raises it. The call takes columns first and
    // the message names rows first, so 0 columns and 2 rows read as 2 x 0.
    journey->ExpectError("A goods grid needs a row and a column at least, not 2 x 0");
    auto grid = Grid();
    grid->InitGoodsListView(Goods(2, 0), {}, 0, 2, false);
    EXPECT_TRUE(Cells(grid).empty());
}

class VoucherViewTest : public GoodsTest {
protected:
    engine::Ref<VoucherView> View() { return Load("ui/toolkit/voucher_view")->GetComponent<VoucherView>(); }
    /// Moves the clock on by that much and runs a frame.
    void Pass(std::chrono::seconds time) {
        // Jumps the whole time in one step, so the view sees a single frame afterwards and not a
        // frame for every second.
        app->Clock()->Advance(time);
        journey->RunFrames(1);
    }
    void Run(double seconds) { journey->Wait(engine::Seconds(seconds)); }
    static std::string Timer(const engine::Ref<VoucherView>& view) { return view->TimerText()->Value(); }
};

TEST_F(VoucherViewTest, FarExpiriesShowDaysAndTickEveryTenMinutes) {
    auto view = View();
    // The spare 30 seconds keep the remaining time above three full days when the text is written.
    view->SetData(Vouchers(25000, 3, std::chrono::days(3) + std::chrono::seconds(30)), true);
    EXPECT_EQ(view->QuantityText()->Value(), "3");
    EXPECT_EQ(view->ValueText()->Value(), "25K");
    EXPECT_EQ(Timer(view), "3 Days");

    view->SetData(Vouchers(1000, 1, std::chrono::days(2) + std::chrono::seconds(300)), true);
    EXPECT_EQ(Timer(view), "2 Days");
    // After 400 seconds less than two days remain, yet the text is not due for rewriting until 600
    // have passed. The next 200 seconds reach that point and bring "1 Day".
    Pass(std::chrono::seconds(400));
    EXPECT_EQ(Timer(view), "2 Days") << "within the ten minutes nothing is written";
    Pass(std::chrono::seconds(200));
    EXPECT_EQ(Timer(view), "1 Day");
}

TEST_F(VoucherViewTest, TheLastDayTicksEverySecondAndAnExpiredGroupKeepsItsText) {
    auto view = View();
    view->SetData(Vouchers(1000, 1, std::chrono::seconds(2 * 3600)), false);
    EXPECT_EQ(Timer(view), "02:00:00");
    Run(1);
    EXPECT_EQ(Timer(view), "01:59:59");
    // One second has already been used, so this jump ends past the expiry.
    Pass(std::chrono::seconds(2 * 3600));
    EXPECT_EQ(Timer(view), "01:59:59") << "past the expiry the text stays as it was";
    // A group that has expired before it is set writes no time either, so the earlier text
    // remains.
    view->SetData(Vouchers(1000, 1, std::chrono::seconds(-5)), false);
    EXPECT_EQ(Timer(view), "01:59:59");
}

TEST_F(VoucherViewTest, AHiddenViewTakesTheFiguresButStartsNoCountdown) {
    auto view = View();
    // Hidden before the data arrives, so quantity and value are filled in while the timer stays
    // blank.
    view->GetNode()->SetActive(false);
    view->SetData(Vouchers(500, 4, std::chrono::hours(3)), false);
    EXPECT_EQ(view->QuantityText()->Value(), "4");
    EXPECT_EQ(view->ValueText()->Value(), "500");
    EXPECT_EQ(Timer(view), "");
}

} // namespace
} // namespace zuviva
