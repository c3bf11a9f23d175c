/*
 * Sets up pictures of the shared widgets: two progress bars, a goods grid with a voucher, and a
 * centred grid with its tooltip. Each build function gets its panel from Panel, finds the widgets
 * by their path in the template and feeds them made-up data. Paths such as "Box/Grid" must
 * therefore match the node names in the gallery's templates.
 */
#include "tools/gallery/ToolkitEntries.h"

#include <chrono>
#include <memory>

#include "app/GameComponents.h"
#include "economy/goods/IMSGoodsList.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "ui/widgets/GoodsListView.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/SlidingMaskProgressBar.h"

namespace zuviva::gallery {
namespace {

// The backdrop goes in before the panel and is not its parent; only the panel is returned, so
// callers search within it.
engine::Ref<engine::Node> Panel(engine::Application& app, const char* name) {
    RegisterGameComponents();
    app.Library().Instantiate("gallery/room_backdrop");
    return app.Library().Instantiate(name);
}

void ProgressBars(engine::Application& app) {
    auto panel = Panel(app, "gallery/toolkit_bars");
    auto slide = panel->Find("Box/Slide")->GetComponent<ProgressBar>();
    slide->SetValueAnimated(0.7F, 0.8F, 0.0F);
    slide->SetText("70%");
    auto segments = panel->Find("Box/Segments")->GetComponent<SlidingMaskProgressBar>();
    // Points at a quarter, a half and three quarters, with empty actions. Progress to 0.62 passes
    // the first two and stops short of the third.
    segments->Setup(394, 0, std::vector<SlidingMaskProgressBar::PointAction>{{0.25F, {}}, {0.5F, {}}, {0.75F, {}}},
                    0.6F);
    segments->StartProgress(0.62F, {}, 0, 0.3F);
}

// Makes a group from one kind of voucher. The expiry is counted from the current time, so the time
// left is alike on every run: Vouchers(5000, 3, 50 hours) holds three vouchers of 5000 that end 50
// hours from now.
std::shared_ptr<VouchersGroup> Vouchers(int value, int count, std::chrono::seconds left) {
    auto group = std::make_shared<VouchersGroup>();
    group->AddVouchers(Voucher(std::nullopt, engine::Time::Utc() + left, value), count);
    return group;
}

/// Five items and two voucher groups in a grid of two rows of three: six cells and a badge for the seventh.
void Goods(engine::Application& app) {
    auto panel = Panel(app, "gallery/toolkit_goods");
    auto goods = std::make_shared<IMSGoodsList>();
    goods->InventoryItems = {"frame_gold", "frame_ruby", "table_jade", "tile_ivory", "tile_ebony"};
    goods->Vouchers = {Vouchers(5000, 3, std::chrono::hours(50)), Vouchers(1000, 2, std::chrono::hours(3))};
    panel->Find("Box/Grid")->GetComponent<GoodsListView>()->InitGoodsListView(goods, {400, 260}, 3, 2, false);
    // The same group object as the second one in the grid, worth 1000.
    panel->Find("Box/Voucher")->GetComponent<VoucherView>()->SetData(goods->Vouchers[1], false);
}

/// Four cells centred in two rows of three, and the tooltip that lists them.
void GoodsCentred(engine::Application& app) {
    auto panel = Panel(app, "gallery/toolkit_goods");
    // One coin amount, three items and one voucher group: five goods, one fewer than the places in
    // three by two.
    auto goods = std::make_shared<IMSGoodsList>();
    goods->Coins = {Coins(25000, 0)};
    goods->InventoryItems = {"frame_gold", "table_jade", "tile_ivory"};
    goods->Vouchers = {Vouchers(2500, 1, std::chrono::hours(80))};
    auto grid = panel->Find("Box/Grid")->GetComponent<GoodsListView>();
    // Room on the left for the tooltip.
    panel->Find("Box")->GetComponent<engine::RectTransform>()->SetSizeDelta({960, 400});
    panel->Find("Box/Grid")->GetComponent<engine::RectTransform>()->SetAnchoredPosition({150, -20});
    grid->InitGoodsListView(goods, {400, 260}, 3, 2, true);
    grid->ShowToolTip();
    // The panel is shared with Goods, so the parts that this picture does not fill are hidden.
    panel->Find("Box/Voucher")->SetActive(false);
    panel->Find("Box/VoucherLabel")->SetActive(false);
    panel->Find("Box/GridLabel")->SetActive(false);
}

} // namespace

void AppendToolkitEntries(std::vector<Entry>& entries) {
    // The bars get 2.4 seconds to run; the two grids take Entry's default of one second.
    entries.push_back({"toolkit_progress_bars", ProgressBars, 2.4});
    entries.push_back({"toolkit_goods_grid", Goods});
    entries.push_back({"toolkit_goods_grid_centred", GoodsCentred});
}

} // namespace zuviva::gallery
