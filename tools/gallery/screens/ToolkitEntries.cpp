/*
 * Shows the toolkit's widgets one screen at a time, each filled with fixed sample data. Every
 * builder gets its screen from Panel, looks up widgets by their path in the template and sets them
 * up, so a renamed node in a template must be renamed here too. Most builders finish their work at
 * once. The comet trail is the exception: it starts its coins from a later frame, and so keeps its
 * host and controller in two variables that outlive the builder.
 */
#include "tools/gallery/screens/ToolkitEntries.h"

#include <chrono>
#include <memory>

#include "app/GameComponents.h"
#include "common/frame/Ticker.h"
#include "dormant/ui/widgets/comets/CometEffectsController.h"
#include "economy/goods/IMSGoodsList.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/render/Atlas.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/dragdrop/DragAndDropController.h"
#include "ui/views/AvatarView.h"
#include "ui/views/ColoredFrame.h"
#include "ui/views/lists/HorizontalGroupList.h"
#include "ui/views/lists/PageIndicatorView.h"
#include "ui/views/lists/ResizableGridAdapter.h"
#include "ui/widgets/GoodsListView.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/SlidingMaskProgressBar.h"

#include <cstdio>

namespace zuviva::gallery {
namespace {

// Components are registered before the templates that use them are instantiated, and the backdrop
// goes in before the panel. Returns the panel, the root for the callers' paths.
engine::Ref<engine::Node> Panel(engine::Application& app, const char* name) {
    RegisterGameComponents();
    app.Library().Instantiate("gallery/room_backdrop");
    return app.Library().Instantiate(name);
}

void ProgressBars(engine::Application& app) {
    auto panel = Panel(app, "gallery/toolkit_bars");
    auto slide = panel->Find("Box/Slide")->GetComponent<ProgressBar>();
    slide->SetValueAnimated(0.7F, 0.8F, 0.0F);
    // The label is plain text, not worked out from the bar, so it has to be kept in step with the
    // 0.7 above.
    slide->SetText("70%");
    auto segments = panel->Find("Box/Segments")->GetComponent<SlidingMaskProgressBar>();
    segments->Setup(394, 0, std::vector<SlidingMaskProgressBar::PointAction>{{0.25F, {}}, {0.5F, {}}, {0.75F, {}}},
                    0.6F);
    // Stops at 0.62, past the points at 0.25 and 0.5 and short of the one at 0.75, so the picture
    // has points on both sides of the progress.
    segments->StartProgress(0.62F, {}, 0, 0.3F);
}

/// A card of the frame with a short footer, the avatar showing a picture the user already has, and two plates.
void ProfileCard(engine::Application& app) {
    auto card = Panel(app, "gallery/toolkit_profile");
    card->Find("Frame")->GetComponent<ColoredFrame>()->SetFooterScale(0.6F);
    // The picture is looked up under the same "07" as the model's. The model gets its own copy of
    // the sprite, and goes without one if the atlas has no such face. It is complete before
    // SetModel hands it to the view.
    auto user = std::make_shared<AvatarView::AnonymousUserModel>("", "07");
    if (auto face = app.GetAtlas()->Find("progression/avatars/07"))
        user->SetProfilePicture(std::make_shared<const engine::Sprite>(*face));
    card->Find("Avatar")->GetComponent<AvatarView>()->SetModel(user);
}

/// Six days of rewards on two pages, the second page shown, with its dot on.
void PagedList(engine::Application& app) {
    auto panel = Panel(app, "gallery/toolkit_lists");
    auto root = panel->Find("Rewards/List");
    auto list = root->GetComponent<HorizontalGroupList>();
    struct Reward {
        const char* icon;
        const char* amount;
    };
    // In day order, three to a page; the table needs an entry for every plate that the loops below
    // fill.
    const Reward rewards[] = {{"kit/coin", "500"},   {"kit/coin", "750"}, {"kit/gem", "5"},
                              {"kit/coin", "1,500"}, {"kit/gem", "10"},   {"kit/star/gold", "x2"}};
    for (int page = 0; page < 2; ++page) {
        auto node = app.Library().Instantiate("ui/toolkit/paged_list_page", panel);
        for (int i = 0; i < 3; ++i) {
            // Counts on across the pages: the last plate of the second page is 1 * 3 + 2 = 5,
            // labelled "DAY 6" and showing the "x2" star.
            const int day = page * 3 + i;
            auto plate = node->Child(static_cast<std::size_t>(i));
            plate->Find("Day")->GetComponent<engine::ui::Text>()->SetText("DAY " + std::to_string(day + 1));
            plate->Find("Icon")->GetComponent<engine::ui::Image>()->SetSprite(rewards[day].icon);
            plate->Find("Amount")->GetComponent<engine::ui::Text>()->SetText(rewards[day].amount);
        }
        // The page is filled first and then handed to the list.
        list->AddPage(node->GetComponent<engine::RectTransform>());
    }
    // Two dots with the second one on; pages count from 0, so this 1 and the one given to
    // ChangePage name the same page. The dots are set by hand here and must match the list.
    root->Find("Dots")->GetComponent<PageIndicatorView>()->BuildIndicators(2, 1);
    // Needs both pages added already. The result is dropped, as nothing here waits for the change.
    std::ignore = list->ChangePage(1);
}

/// Fourteen friends in a grid of four across, with their pictures and names.
void FriendsGrid(engine::Application& app) {
    auto panel = Panel(app, "gallery/toolkit_grid");
    auto grid = panel->Find("Friends/Grid")->GetComponent<ResizableGridAdapter>();
    // Static, so the cell callback can still read the names after this function has returned.
    static const char* names[] = {"Marisol", "Tomasz", "Aiyana", "Kofi",  "Lena",  "Rafael", "Yuki",
                                  "Imani",   "Oskar",  "Priya",  "Mateo", "Sanne", "Dario",  "Noor"};
    auto atlas = app.GetAtlas();
    // Fills a cell for an index. The atlas is captured by value because the grid keeps the
    // callback beyond this call. Indices wrap at fourteen: 0 gives face "01" and Marisol, 13 gives
    // "14" and Noor, and 14 would start again at "01".
    grid->SetOnModelViewChange([atlas](const engine::Ref<engine::Node>& cell, int index) {
        // Two digits and the terminator; the number never goes above 14.
        char id[3];
        std::snprintf(id, sizeof id, "%02d", index % 14 + 1);
        if (auto face = atlas->Find(std::string("progression/avatars/") + id))
            cell->FindDescendant("Picture")->GetComponent<engine::ui::Image>()->SetSprite(*face);
        cell->FindDescendant("Name")->GetComponent<engine::ui::Text>()->SetText(names[index % 14]);
        return true;
    });
    // Comes after the callback is set, so that the cells it asks for can be filled.
    grid->ResetItems(14);
}

/// Three trays of tiles, one tile lifted from the boneyard and carried half-way to the hand.
void DragDropBoard(engine::Application& app) {
    auto panel = Panel(app, "gallery/toolkit_dragdrop");
    auto board = panel->Find("Box/Board");
    auto controller = board->GetComponent<DragAndDropController>();
    auto tray = [&](const char* name) { return board->FindDescendant(name)->GetComponent<DragAndDropArea>().Lock(); };
    // Layout animation is off while the trays are filled and on again before a tile is taken, so
    // the starting tiles are not part of any movement.
    controller->animateLayout = false;
    tray("Left")->Add(6);
    tray("Middle")->Add(3);
    tray("Right")->Add(2);
    controller->animateLayout = true;
    auto dragLayer = board->Find("DragLayer");
    // Moves one of the left tray's six tiles to the drag layer. If no tile comes back, the board
    // is shown with its trays alone.
    if (auto tile = tray("Left")->Take(dragLayer).Lock()) {
        tile->GetNode()->SetLocalPosition({-92, 70, 0});
        // Has to follow the move, so that the tile adopts the new position and not the one it had
        // in the tray.
        tile->AdoptPosition();
        tile->GetNode()->SetLocalScale({1.12F, 1.12F, 1});
    }
}

/// The gallery's host of a coin trail: the layer the coins fly on and the one trail template of the screen.
class CometScreen : public IEffectsController {
public:
    explicit CometScreen(engine::Ref<engine::Node> root) : _root(std::move(root)) {}
    engine::Ref<engine::Node> _container() const override { return _root->Find("Effects"); }
    // Answers only to the name that the trail itself carries, and gives null for any other. The
    // pointer does not own the trail: the lock ends on return, so it is good only while the scene
    // keeps the trail.
    CometTrail* GetTemplate(const std::string& templateName) override {
        auto trail = _root->Find("Templates/CoinComet")->GetComponent<CometTrail>().Lock();
        return trail && trail->templateName == templateName ? trail.get() : nullptr;
    }

private:
    engine::Ref<engine::Node> _root;
};

// Kept outside CometTrails because the delayed callback and the controller still use it after the
// builder has returned.
std::unique_ptr<CometScreen> screen;
// Holds a plain pointer to the screen. Being declared after it, the controller is destroyed first
// when the program ends.
std::unique_ptr<CometEffectsController> comets;

/// A bonus collected: a stream of coins from the reward to the balance, caught half-way.
void CometTrails(engine::Application& app) {
    auto panel = Panel(app, "gallery/toolkit_comets");
    screen = std::make_unique<CometScreen>(panel);
    comets = std::make_unique<CometEffectsController>(screen.get());
    // A fixed seed, so that the controller's random choices repeat from run to run.
    comets->random.seed(11);
    // The path runs between where the reward and the balance stand once the screen is laid out.
    Mono::OnEnterFrame(2, [panel] {
        auto trail = screen->GetTemplate("coins");
        const glm::vec3 from = panel->Find("Reward/Pile")->WorldPosition();
        const glm::vec3 to = panel->Find("Balance/Coin")->WorldPosition();
        // A 100 by 80 area centred on the reward: half of each side is taken off its position.
        trail->startRect = {from.x - 50, from.y - 40, 100, 80};
        // The first waypoint is 45% of the way, then pushed aside to bend the path. From 0, 0 to
        // 400, 200 that is 180, 90, and with the offset 30, 20. The last waypoint is the balance
        // itself.
        trail->waypoints = {glm::mix(from, to, 0.45F) + glm::vec3(-150, -70, 0), to};
        trail->unitDelay = 0.05F;
        trail->coinAmount = 14;
        // Passes only the name, so the path and the coin count must be set on the template before
        // this call.
        comets->CreateTrail("coins");
    });
}

// A group of `count` vouchers of one value. The expiry is counted from the current time, so the
// time left is about the same whenever the picture is taken.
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
    // Three across and two down make six cells for seven goods, which is what brings up the badge.
    panel->Find("Box/Grid")->GetComponent<GoodsListView>()->InitGoodsListView(goods, {400, 260}, 3, 2, false);
    // The second group, two vouchers of 1000 with three hours left, is shown again on its own
    // beside the grid.
    panel->Find("Box/Voucher")->GetComponent<VoucherView>()->SetData(goods->Vouchers[1], false);
}

/// Four cells centred in two rows of three, and the tooltip that lists them.
void GoodsCentred(engine::Application& app) {
    auto panel = Panel(app, "gallery/toolkit_goods");
    auto goods = std::make_shared<IMSGoodsList>();
    goods->Coins = {Coins(25000, 0)};
    goods->InventoryItems = {"frame_gold", "table_jade", "tile_ivory"};
    goods->Vouchers = {Vouchers(2500, 1, std::chrono::hours(80))};
    auto grid = panel->Find("Box/Grid")->GetComponent<GoodsListView>();
    // Room on the left for the tooltip.
    panel->Find("Box")->GetComponent<engine::RectTransform>()->SetSizeDelta({960, 400});
    panel->Find("Box/Grid")->GetComponent<engine::RectTransform>()->SetAnchoredPosition({150, -20});
    // Same cell size and grid as in Goods, but with the last argument true, for the centred
    // layout.
    grid->InitGoodsListView(goods, {400, 260}, 3, 2, true);
    // The tooltip lists the goods, so the grid must have been given them first.
    grid->ShowToolTip();
    // The template is shared with Goods; its single voucher and the two labels have no part in
    // this picture and are hidden.
    panel->Find("Box/Voucher")->SetActive(false);
    panel->Find("Box/VoucherLabel")->SetActive(false);
    panel->Find("Box/GridLabel")->SetActive(false);
}

} // namespace

// The builders take only the application, so they go in directly without a lambda. The last two
// entries leave the third value at its default.
void AppendToolkitEntries(std::vector<Entry>& entries) {
    entries.push_back({"toolkit_progress_bars", ProgressBars, 2.4});
    entries.push_back({"toolkit_profile_card", ProfileCard, 0.5});
    entries.push_back({"toolkit_paged_list", PagedList, 1.0});
    entries.push_back({"toolkit_grid", FriendsGrid, 0.5});
    entries.push_back({"toolkit_dragdrop", DragDropBoard, 0.5});
    entries.push_back({"toolkit_comet_trail", CometTrails, 0.6});
    entries.push_back({"toolkit_goods_grid", Goods});
    entries.push_back({"toolkit_goods_grid_centred", GoodsCentred});
}

} // namespace zuviva::gallery
