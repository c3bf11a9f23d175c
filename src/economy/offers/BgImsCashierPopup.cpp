/*
 * Builds the cashier popup from the model's cashier and dresses it from a downloaded sprite sheet.
 * CreateAsync hands PopulateFromModel to the view factory; that step calls Populate, which picks a
 * layout and fills it without new pictures, and then, when the cashier names a sheet, loads it and
 * runs PopulateSpritesToElements again with the sprites. Populate has to come first, because it
 * sets the cashier, level and current layout that the dressing reads. A cashier that cannot be
 * shown is reported by throwing.
 */
#include "economy/offers/BgImsCashierPopup.h"

#include "assets/images/TexturePackerSkin.h"
#include "assets/web/LoaderTools.h"
#include "common/format/FormatUtils.h"
#include "comms/connection/CommsModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/startup/BgInitParams.h"
#include "core/config/BgConsts.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/storage/ContentFolder.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "ims/tracking/TrackingImpressionsController.h"
#include "ims/views/BgIMSViewExtensions.h"
#include "ui/views/BgViewFactory.h"

#include <fmt/format.h>

#include <stdexcept>

namespace zuviva {
namespace {

std::string Required(const CashierSprites& sprites, const std::string& name) {
    if (!sprites.contains(name))
        throw std::invalid_argument("the cashier's sheet has no sprite " + name);
    return name;
}

// A promoted package takes the promoted sprite if the sheet has it, otherwise the plain one. Only
// the name finally chosen must exist: with promoted set and "row_promo" present, a sheet without
// "row" passes, while one with neither throws.
std::string Preferred(const CashierSprites& sprites, bool promoted, const std::string& promotedName,
                      const std::string& name) {
    if (promoted && sprites.contains(promotedName))
        return promotedName;
    return Required(sprites, name);
}

std::optional<engine::Sprite> Find(const CashierSprites& sprites, const std::string& name) {
    if (const auto found = sprites.find(name); found != sprites.end())
        return found->second;
    return std::nullopt;
}

// An unset image or a name the sheet lacks leaves the image as it is, so an empty map changes
// nothing.
void Wear(const CashierSprites& sprites, const std::string& name, const engine::Ref<engine::ui::Image>& image) {
    if (!image)
        return;
    if (const auto found = sprites.find(name); found != sprites.end())
        image->SetSprite(found->second);
}

engine::Task<> PopulateFromModel(engine::Ref<BgImsCashierPopup> popup) {
    auto cashier = Bg::M().cashier();
    popup->Populate(cashier, Bg::M().player->level());
    const std::string path = cashier->Custom_bundle_path.value_or("");
    if (path.empty()) {
        // A cashier without a sheet of its own shows in its template's pictures, and counts as seen all the same.
        TrackingImpressionsController::instance().FireImpressionTracking(*cashier);
        co_return;
    }
    if (!BgImsCashierPopup::IsSafeSheetPath(path))
        throw std::invalid_argument("the cashier's sheet path leaves the content root: " + path);
    const auto& layout = popup->CurrentTemplate();
    // A layout may leave layoutJson out, yet a sheet cannot be cut without it. It and the atlas
    // file are checked before the sheet is requested, so a bad layout fails without a load.
    if (layout->layoutJson.empty())
        throw std::invalid_argument("the cashier layout " + layout->id + " has no atlas for its sheet " + path);
    const auto text = engine::Service<engine::ContentFolder>().Read(layout->layoutJson);
    if (!text)
        throw std::invalid_argument("the cashier layout's atlas " + layout->layoutJson + " is missing");
    const auto atlas = TextureAtlas::FromJson(*text);
    const CashierSprites sprites = co_await BgIMSViewExtensions::LoadIMSMultipleSprites(atlas, path, ImageCache::Disk);
    // The popup may have gone while the sheet was loading; then there is nothing to dress and no
    // impression is counted.
    if (!popup)
        co_return;
    TrackingImpressionsController::instance().FireImpressionTracking(*cashier);
    popup->PopulateSpritesToElements(sprites);
}

} // namespace

void CashierLayout::Describe(engine::ComponentDescription<CashierLayout>& description) {
    using L = CashierLayout;
    description.Required("id", &L::id)
        .Field("positionLayout", &L::positionLayout)
        .Required("bg", &L::bg)
        .Required("levelsBG", &L::levelsBG)
        .Required("levelsTxt", &L::levelsTxt)
        .Required("offers", &L::offersRoot)
        .Field("layoutJson", &L::layoutJson);
}

// Child order matters: the offer at index n shows package n. Children without an IMSOfferView are
// skipped and take no index.
std::vector<engine::Ref<IMSOfferView>> CashierLayout::Offers() const {
    std::vector<engine::Ref<IMSOfferView>> offers;
    for (const auto& child : offersRoot->Children())
        if (auto offer = child->GetComponent<IMSOfferView>())
            offers.emplace_back(offer);
    return offers;
}

void BgImsCashierPopup::Describe(engine::ComponentDescription<BgImsCashierPopup>& description) {
    DescribePopupBase(description);
    description.Action("OnCloseClick", &BgImsCashierPopup::OnCloseClick);
}

// Tests run from the highest band down, so each needs only its lower bound: 45 is not above 74 but
// is above 44 and gives "45-74", while 44 falls to "20-44". A level of 0 or below still lands in
// "1-19".
std::string BgImsCashierPopup::GetCashierLevels(int level) {
    const char* band = level > 134   ? "135+"
                       : level > 104 ? "105-134"
                       : level > 74  ? "75-104"
                       : level > 44  ? "45-74"
                       : level > 19  ? "20-44"
                                     : "1-19";
    return std::string("LEVELS ") + band;
}

const char* BgImsCashierPopup::PositionName(PositionLayout position) {
    switch (position) {
    case PositionLayout::Right:
        return "Right";
    case PositionLayout::Left:
        return "Left";
    default:
        return "Center";
    }
}

// The index counts from zero but the sheet's coins count from one, so the third package, index 2,
// needs "coin3". Coins have no promoted variant. Every name here must be found, even those whose
// pictures are optional in OfferPictures.
CashierDress BgImsCashierPopup::DressFor(const CashierSprites& sprites, int index, bool promoted) {
    return {.buyButton = Preferred(sprites, promoted, "promo_buy_btn", "buy_btn"),
            .buyButtonOver = Preferred(sprites, promoted, "promo_buy_btn_over", "buy_btn_over"),
            .buyButtonPressed = Preferred(sprites, promoted, "promo_btn_buy_pressed", "btn_buy_pressed"),
            .coin = Required(sprites, fmt::format("coin{}", index + 1)),
            .row = Preferred(sprites, promoted, "row_promo", "row")};
}

std::vector<engine::Ref<CashierLayout>> BgImsCashierPopup::Layouts() const {
    std::vector<engine::Ref<CashierLayout>> layouts;
    for (const auto& layout : GetNode()->GetComponentsInChildren<CashierLayout>(true))
        layouts.emplace_back(layout);
    return layouts;
}

std::vector<std::string> BgImsCashierPopup::GetTemplates() const {
    std::vector<std::string> ids;
    for (const auto& layout : Layouts())
        ids.push_back(layout->id);
    return ids;
}

void BgImsCashierPopup::Populate(CashierPtr cashier, int level) {
    _cashier = std::move(cashier);
    _level = level;
    _currTemplate = {};
    if (!_cashier || !_cashier->Layout || _cashier->Layout->empty())
        throw std::runtime_error("PopulateImages there is no data for the cashier");
    const auto layouts = Layouts();
    // Both id and position must match, so layouts can share an id and differ in position; the
    // first match wins.
    for (const auto& layout : layouts)
        if (layout->id == *_cashier->Layout && layout->positionLayout == _cashier->positionLayout) {
            _currTemplate = layout;
            break;
        }
    if (!_currTemplate)
        throw std::runtime_error("PopulateImages There is no buy page template with code: " + *_cashier->Layout +
                                 PositionName(_cashier->positionLayout));
    const auto offers = _currTemplate->Offers();
    // Spare rows are hidden later, but a package without a row could not be shown. With 6 views, 4
    // packages pass and 7 throw.
    if (_cashier->Cashier_packages.size() > offers.size())
        throw std::runtime_error(fmt::format("the cashier layout {} has {} offer views for {} packages",
                                             _currTemplate->id, offers.size(), _cashier->Cashier_packages.size()));
    // The empty map fills texts and rows and leaves the pictures alone. This runs before the
    // layouts are switched, so the chosen one is already filled when it becomes active.
    PopulateSpritesToElements({});
    for (const auto& layout : layouts)
        layout->GetNode()->SetActive(layout == _currTemplate);
}

void BgImsCashierPopup::PopulateSpritesToElements(const CashierSprites& sprites) {
    Wear(sprites, "bg", _currTemplate->bg);
    Wear(sprites, "levelsBG", _currTemplate->levelsBG);
    _currTemplate->levelsTxt->SetText(GetCashierLevels(_level));
    const auto offers = _currTemplate->Offers();
    // The first coin tells whether the sheet carries row pictures at all. Without it the rows keep
    // their look and DressFor, which would throw, is not called; with it, the sheet must hold a
    // coin for each package.
    const bool dress = sprites.contains("coin1");
    for (std::size_t index = 0; index < offers.size(); ++index) {
        const auto& offer = offers[index];
        if (index >= _cashier->Cashier_packages.size()) {
            offer->GetNode()->SetActive(false);
            continue;
        }
        const auto& item = _cashier->Cashier_packages[index];
        // Init copies ActionId into the view, so it has to be set on the package before that call.
        item->ActionId = ACTION_BUY_ITEM;
        offer->GetNode()->SetActive(true);
        offer->Init(_cashier, item);
        if (!dress)
            continue;
        const auto names = DressFor(sprites, static_cast<int>(index), item->Most_popular || item->Best_value);
        // The lookup with at finds its sprite because DressFor has checked the name. The icons and
        // the badge are not checked there and may be absent.
        offer->PopulateImages({.buy_btn = sprites.at(names.buyButton),
                               .buy_btn_over = Find(sprites, names.buyButtonOver),
                               .btn_buy_pressed = Find(sprites, names.buyButtonPressed),
                               .coin = Find(sprites, names.coin),
                               .row = Find(sprites, names.row),
                               .icon_popular = Find(sprites, "icon_popular"),
                               .icon_best = Find(sprites, "icon_best"),
                               .moreCoinsBadge = Find(sprites, "moreCoinsBadge")});
    }
}

bool BgImsCashierPopup::IsSafeSheetPath(std::string_view path) {
    // The same rule as every other in-app message picture path.
    return BgIMSViewExtensions::IsSafeAssetPath(path);
}

engine::Task<engine::Ref<BgImsCashierPopup>> BgImsCashierPopup::CreateAsync(bool showPreloader) {
    std::function<engine::Task<>(engine::Ref<BgImsCashierPopup>)> populate = PopulateFromModel;
    auto popup = co_await BgViewFactory::CreateAsync<BgImsCashierPopup>(BgViewFactory::templates.cashierPopup,
                                                                        std::move(populate), showPreloader, {});
    popup->SetTransitions(std::string(SCALE_FROM_CENTER), std::string(SLIDE_OUT_TO_RIGHT));
    co_return popup;
}

void BgImsCashierPopup::OnAdded() {
    if (auto& play = OfferServices::Instance().playSound)
        play(SfxType::Store_Open);
    BgPopupBase::OnAdded();
    if (reportEvent)
        reportEvent(ANALYTICS_EVENT_CASHIER_DISPLAYED);
}

void BgImsCashierPopup::OnCloseClick() {
    Close();
    if (triggerImsEvent)
        triggerImsEvent(EVENT_CLOSE_CASHIER);
}

} // namespace zuviva
