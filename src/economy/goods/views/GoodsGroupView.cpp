/*
 * Turns a bundle of goods into views on screen: a row of cloned pack and voucher items with
 * optional plus signs, next to coin and gem amounts. `GoodsGroupBase::Init` stores the bundle,
 * clears the old views, counts the goods, fills the amounts, lets the extensions adjust the nodes
 * and then calls `CreateItems`. That walks the list from `BuildGoodsRow` and leaves each item to
 * the derived group's `AddVoucher` or `AddPack`, which pick a template and fill the clone.
 * `_inventoryCount` has to be set before the items are made, because it is the size handed to
 * those two methods.
 */
#include "economy/goods/views/GoodsGroupView.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/text/Text.h"

#include <algorithm>

#include <fmt/format.h>

namespace zuviva {
namespace {

/// Sorts by key, keeping the order of equal keys.
template <typename T, typename Key>
void SortKeepingOrder(std::vector<T>& values, Key key, bool descending = false) {
    // `std::ranges::sort` is not stable, so each value travels with its original index, which
    // decides between equal keys.
    std::vector<std::pair<std::size_t, T>> indexed;
    for (std::size_t i = 0; i < values.size(); ++i)
        indexed.emplace_back(i, values[i]);
    std::ranges::sort(indexed, [&](const auto& a, const auto& b) {
        const auto ka = key(a.second);
        const auto kb = key(b.second);
        if (ka != kb)
            return descending ? kb < ka : ka < kb;
        // The index compares ascending even when the keys descend: keys 2a, 1, 2b sorted
        // descending give 2a, 2b, 1.
        return a.first < b.first;
    });
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = std::move(indexed[i].second);
}

} // namespace

void GoodsItemView_Pack::Describe(engine::ComponentDescription<GoodsItemView_Pack>& description) {
    using P = GoodsItemView_Pack;
    // Only the picture is marked required, which is why `Init` uses it unchecked and tests each
    // other reference first.
    description.Required("packImage", &P::packImage)
        .Field("notificationParent", &P::notificationParent)
        .Field("amountText", &P::amountText)
        .Field("minText", &P::minText)
        .Field("stars", &P::stars)
        .Field("quantityText", &P::quantityText);
    DescribePackGoodView(description);
}

void GoodsItemView_Pack::Init(std::shared_ptr<CollectiblesPackModel> model) {
    _model = std::move(model);
    // A null model is stored, but the picture and texts stay as they were.
    if (!_model)
        return;
    const auto& pack = *_model;
    ShowPackSprite(*packImage);
    if (notificationParent) {
        // A pack of exactly one joker needs no card count, so its notification node is hidden and
        // the picture moves to its anchor point. A joker pack of two or more still shows its
        // count.
        const bool singleJoker = pack.IsJoker && pack.NumCardInPack == 1;
        notificationParent->SetActive(!singleJoker);
        if (auto rect = packImage->GetNode()->GetComponent<engine::RectTransform>(); singleJoker && rect)
            rect->SetAnchoredPosition({0, 0});
        else if (amountText)
            amountText->SetText(std::to_string(pack.NumCardInPack));
    }
    if (minText) {
        minText->GetNode()->SetActive(!pack.IsJoker);
        // A joker pack has neither a minimum nor stars. Other packs show how many cards of the top
        // rarity they hold, so a `MaxRarityNumCards` of 2 reads "MIN 2".
        if (!pack.IsJoker)
            minText->SetText(fmt::format("MIN {}", pack.MaxRarityNumCards));
    }
    if (stars) {
        stars->SetActive(!pack.IsJoker);
        const auto children = stars->Children();
        // Rarity 3 lights children 0, 1 and 2, and rarity 5 lights the first five. Rarity 6 lights
        // only child 5, so the order of the star nodes in the template matters. For a joker the
        // loop does not run, as the parent is already hidden.
        for (int i = 0; !pack.IsJoker && i < static_cast<int>(children.size()); ++i)
            // Above five the pack shows one star of its own rank, not a row.
            children[i]->SetActive(pack.MaxRarity > 5 ? i + 1 == pack.MaxRarity : i < pack.MaxRarity);
    }
    // The text is emptied for a quantity of one or less, so an "x3" from an earlier model does not
    // linger.
    if (quantityText)
        quantityText->SetText(pack.Quantity() > 1 ? fmt::format("x{}", pack.Quantity()) : std::string());
}

void PackRecieveView::Describe(engine::ComponentDescription<PackRecieveView>& description) {
    description.Field("_rectTransform", &PackRecieveView::_rectTransform)
        .Required("_multiImage", &PackRecieveView::_multiImage)
        .Field("_spritePrefix", &PackRecieveView::_spritePrefix);
}

void PackRecieveView::SetSprite(const std::string& key) {
    // The result is dropped on purpose of display: when the atlas lacks the sprite, the image
    // keeps the picture it has.
    SetPackSprite(*_multiImage, _spritePrefix, key);
}

void GoodsItemView_Voucher::Describe(engine::ComponentDescription<GoodsItemView_Voucher>& description) {
    using V = GoodsItemView_Voucher;
    description.Field("_viewType", &V::_viewType)
        .Required("betText", &V::betText)
        .Field("freeGamesText", &V::freeGamesText)
        .Field("amountText", &V::amountText)
        .Field("_amountContainer", &V::_amountContainer);
}

std::string GoodsItemView_Voucher::FreeGamesText(int freeGames, bool withNumber) {
    // Only exactly 1 takes the singular, so zero reads "0 FREE GAMES".
    const char* words = freeGames == 1 ? "FREE GAME" : "FREE GAMES";
    return withNumber ? fmt::format("{} {}", freeGames, words) : std::string(words);
}

// The bet is drawn for every view type, while the type set on the template decides where the
// number of free games goes.
void GoodsItemView_Voucher::Init(std::int64_t bet, int freeGames) {
    SetBet(bet);
    switch (_viewType) {
    case ViewType::Offer:
        if (freeGamesText)
            freeGamesText->SetText(FreeGamesText(freeGames, true));
        break;
    // Here the number and the words are separate texts, so the words come without the number and
    // `amountText` carries it.
    case ViewType::PaymentSuccess:
        if (freeGamesText)
            freeGamesText->SetText(FreeGamesText(freeGames, false));
        if (amountText)
            amountText->SetText(std::to_string(freeGames));
        break;
    // A wheel segment shows its amount node only from two free games up; a single one is left
    // without a number.
    case ViewType::WheelSegment:
        if (_amountContainer)
            _amountContainer->SetActive(freeGames > 1);
        if (amountText)
            amountText->SetText(std::to_string(freeGames));
        break;
    // The dashboard form shows the bet alone.
    case ViewType::WheelDashboard:
        break;
    }
}

void GoodsItemView_Voucher::SetBet(std::int64_t bet) {
    betText->SetText(Currency::Format(static_cast<double>(bet), "USD", CurrencyFormat::SHORT));
}

std::vector<GoodsRowEntry> BuildGoodsRow(const IMSGoodsList& goods, bool disregardHighestCard, bool withPlus,
                                         bool startWithPlus, bool reversed) {
    std::vector<std::shared_ptr<IGoodsItem>> items;
    // This is a copy, so sorting and dropping a pack below leave the bundle itself untouched.
    auto packs = goods.Packs;
    // Ranks 3, 1, 3 sort to 1, 3, 3 and the last one goes, so among equal top ranks the pack
    // listed last in the bundle is dropped. A bundle with one pack ends up with none in the row.
    if (disregardHighestCard && !packs.empty()) {
        // The pack of the highest card rank is left out; the rest stand by rank where their display order ties.
        SortKeepingOrder(packs, [](const auto& pack) { return pack->cardRank(); });
        packs.pop_back();
    }
    items.insert(items.end(), packs.begin(), packs.end());
    items.insert(items.end(), goods.Vouchers.begin(), goods.Vouchers.end());
    // Packs were inserted before vouchers and the sort keeps ties in order, so a pack precedes a
    // voucher group of the same `displayOrder`.
    SortKeepingOrder(items, [](const auto& item) { return item->displayOrder; });
    // This is not a plain mirror of the row, because ties keep their forward order: A and B of
    // order 1 and C of order 2 become C, A, B.
    if (reversed)
        SortKeepingOrder(items, [](const auto& item) { return item->displayOrder; }, true);

    std::vector<GoodsRowEntry> row;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Two items give "item + item". With coins in the bundle and `startWithPlus` set they give
        // "+ item + item", the first plus joining the row to the coin amount. An empty row gets no
        // plus at all.
        if (withPlus && (i > 0 || (goods.CoinsValue() != 0 && startWithPlus)))
            row.push_back({.kind = GoodsRowEntry::Kind::Plus});
        // The list holds only packs and voucher groups, so whatever fails this cast is a pack.
        if (auto voucher = std::dynamic_pointer_cast<VouchersGroup>(items[i]))
            row.push_back({.kind = GoodsRowEntry::Kind::Voucher, .voucher = voucher});
        else
            row.push_back({.kind = GoodsRowEntry::Kind::Pack,
                           .pack = std::dynamic_pointer_cast<CollectiblesPackModel>(items[i])});
    }
    return row;
}

engine::Ref<engine::Node> GoodsGroupBase::Container() const {
    return _container ? _container : GetNode();
}

engine::Ref<engine::Node> GoodsGroupBase::Make(const engine::Ref<engine::Node>& prototype,
                                               const engine::Ref<engine::Node>& parent) {
    auto node = prototype->Clone(parent, false);
    // The clone is switched on explicitly, so a prototype can stay hidden in the scene.
    node->SetActive(true);
    return node;
}

void GoodsGroupBase::Clear() {
    // Views and pluses are emptied together with their nodes, so neither list keeps a reference to
    // a destroyed node.
    for (auto& view : _itemViews)
        if (view)
            view->GetNode()->DestroyAndDetach();
    for (auto& plus : _pluses)
        if (plus)
            plus->DestroyAndDetach();
    _itemViews.clear();
    _pluses.clear();
}

void GoodsGroupBase::Init(std::shared_ptr<IMSGoodsList> goods, CurrencyFormat) {
    _goods = std::move(goods);
    // Clearing comes before the null check below, so a null bundle also removes the views of the
    // one before.
    Clear();
    // Gems add one whatever their amount, and coins add nothing: two packs, one voucher group and
    // gems make 4. The count covers the whole bundle, including a pack that
    // `_disregardHighestCard` later keeps out of the row.
    _inventoryCount =
        _goods ? static_cast<int>(_goods->Vouchers.size() + _goods->Packs.size()) + (_goods->HasGems() ? 1 : 0) : 0;
    const auto format = CurrencyFormat::LONG;
    if (_amountText) {
        // Below 1 the text's node is hidden rather than showing a zero.
        const bool show = _goods && _goods->CoinsValue() >= 1;
        _amountText->GetNode()->SetActive(show);
        if (show)
            _amountText->SetText(Currency::Format(static_cast<double>(_goods->CoinsValue()), "", format));
    }
    if (_gemsAmountText) {
        const bool show = _goods && _goods->GemsValue() >= 1;
        _gemsAmountText->GetNode()->SetActive(show);
        if (show)
            _gemsAmountText->SetText(Currency::Format(static_cast<double>(_goods->GemsValue()), "", format));
    }
    if (!_goods) {
        Container()->SetActive(false);
        return;
    }
    if (_extensions)
        _extensions->Initialize(_goods, *this);
    CreateItems();
}

void GoodsGroupBase::CreateItems() {
    if (!_goods)
        return;
    // Pluses are requested only when `_plus` is set, so the plus case below always has a prototype
    // to clone.
    for (const auto& entry :
         BuildGoodsRow(*_goods, _disregardHighestCard, static_cast<bool>(_plus), IsStartingWithPlus(), IsReversed())) {
        switch (entry.kind) {
        case GoodsRowEntry::Kind::Plus: {
            auto plus = Make(_plus, Container());
            auto scale = plus->LocalScale();
            // Width and height scale are reset to 1 and only the depth scale of the prototype is
            // kept.
            plus->SetLocalScale({1, 1, scale.z});
            _pluses.push_back(plus);
            break;
        }
        case GoodsRowEntry::Kind::Voucher:
            // The group's value is passed as the table bet and its count as the number of free
            // games.
            _itemViews.push_back(AddVoucher(_inventoryCount, entry.voucher->VouchersValue(), entry.voucher->Count()));
            break;
        case GoodsRowEntry::Kind::Pack:
            _itemViews.push_back(AddPack(_inventoryCount, entry.pack));
            break;
        }
    }
}

void GoodsGroupBase::OnAdded() {
    auto container = Container();
    // A disabled layout group is left alone, so items placed by hand are not rearranged.
    if (auto group = container->GetComponent<engine::ui::LayoutGroup>(); group && group->Enabled())
        engine::ui::LayoutRebuilder::ForceRebuild(*container);
}

void GoodsGroupView::Describe(engine::ComponentDescription<GoodsGroupView>& description) {
    using G = GoodsGroupView;
    DescribeBase(description);
    // `_goodsViewSettings` is not described here; placements come in through `SetPlacements` and
    // must be set before `Init` to affect the items it creates.
    description.Required("_voucherTemplate", &G::_voucherTemplate)
        .Required("_packTemplate", &G::_packTemplate)
        .Field("_deactivateContainer", &G::_deactivateContainer)
        .Field("_createFirstPlus", &G::_createFirstPlus)
        .Field("_enlargeIfOnlyOneGoodIsPresented", &G::_enlargeIfOnlyOneGoodIsPresented)
        .Field("_additionalScale", &G::_additionalScale)
        .Field("_instantiateGoodsInHorizontalLayoutGroup", &G::_instantiateGoodsInHorizontalLayoutGroup);
}

void GoodsGroupView::Init(std::shared_ptr<IMSGoodsList> goods, CurrencyFormat format) {
    // The container is switched on before the base runs, because the base hides it for a null
    // bundle and that must stand.
    Container()->SetActive(true);
    GoodsGroupBase::Init(std::move(goods), format);
    // Coins are not in the count, so a bundle of coins alone also hides the container when this
    // flag is set.
    if (_deactivateContainer)
        Container()->SetActive(_inventoryCount > 0);
}

void GoodsGroupView::CreateItems() {
    GoodsGroupBase::CreateItems();
    // Scaling and placement work on `_itemViews`, so the base has to fill it first.
    SetGoodsView();
}

void GoodsGroupView::SetGoodsView() {
    // Pluses are not in `_itemViews`, so one good with a leading plus still counts as alone. The
    // enlargement is added, not multiplied: scale 1 with 0.25 extra becomes 1.25, and calling this
    // again on the same view adds it once more.
    if (_itemViews.size() == 1 && _enlargeIfOnlyOneGoodIsPresented) {
        auto node = _itemViews.front()->GetNode();
        auto scale = node->LocalScale();
        node->SetLocalScale({scale.x + _additionalScale, scale.y + _additionalScale, scale.z});
    }
    if (_instantiateGoodsInHorizontalLayoutGroup)
        return;
    // Settings match items by index, with pluses not counted. With three items and two settings,
    // the third item stays where it was cloned.
    for (std::size_t i = 0; i < _itemViews.size() && i < _goodsViewSettings.size(); ++i) {
        auto node = _itemViews[i]->GetNode();
        if (auto rect = node->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({_goodsViewSettings[i].XPosition, _goodsViewSettings[i].YAxisOffset});
        node->SetLocalEulerAngles({0, 0, _goodsViewSettings[i].Rotation});
    }
}

void GoodsGroupView::OnAdded() {
    if (!_instantiateGoodsInHorizontalLayoutGroup) {
        // Free placement: the layout group must not move the items back.
        if (auto group = Container()->GetComponent<engine::ui::HorizontalLayoutGroup>())
            group->SetEnabled(false);
        else
            engine::LogError("Could not find horizontal layout group");
        return;
    }
    GoodsGroupBase::OnAdded();
}

engine::Ref<GoodsItemView> GoodsGroupView::AddVoucher(int, std::int64_t tableBet, int freeGamesAmount) {
    // One template serves every size, so the count is ignored. The template must carry a
    // `GoodsItemView_Voucher`, as the result is used unchecked.
    auto view = Make(_voucherTemplate, Container())->GetComponent<GoodsItemView_Voucher>();
    view->Init(tableBet, freeGamesAmount);
    return view;
}

engine::Ref<GoodsItemView> GoodsGroupView::AddPack(int, std::shared_ptr<CollectiblesPackModel> pack) {
    auto view = Make(_packTemplate, Container())->GetComponent<GoodsItemView_Pack>();
    view->Init(std::move(pack));
    return view;
}

void VoucherGroupView::Describe(engine::ComponentDescription<VoucherGroupView>& description) {
    using V = VoucherGroupView;
    DescribeBase(description);
    description.Required("_voucherTemplateBig", &V::_voucherTemplateBig)
        .Field("_voucherTemplateMedium", &V::_voucherTemplateMedium)
        .Required("_voucherTemplateSmall", &V::_voucherTemplateSmall)
        .Required("_packTemplateBig", &V::_packTemplateBig)
        .Field("_packTemplateMedium", &V::_packTemplateMedium)
        .Required("_packTemplateSmall", &V::_packTemplateSmall)
        .Field("_reversedOrder", &V::_reversedOrder)
        .Field("_createFirstPlus", &V::_createFirstPlus);
}

VoucherGroupView::Size VoucherGroupView::SizeFor(int inventoryCount, bool hasMedium) {
    if (inventoryCount == 1)
        return Size::Big;
    if (inventoryCount == 2)
        return hasMedium ? Size::Medium : Size::Big;
    // Three or more goods come here, and so does a count of zero.
    return Size::Small;
}

void VoucherGroupView::Init(std::shared_ptr<IMSGoodsList> goods, CurrencyFormat format) {
    GoodsGroupBase::Init(std::move(goods), format);
    // Catches a null bundle as well as one with coins only, since both give a count of zero.
    if (_inventoryCount == 0)
        Container()->SetActive(false);
}

void VoucherGroupView::CreateItems() {
    if (_reversedOrder && _goods)
        if (auto group = GetNode()->GetComponent<engine::ui::VerticalLayoutGroup>()) {
            auto padding = group->Padding();
            const auto row = BuildGoodsRow(*_goods, _disregardHighestCard, false, false);
            // The row is built without pluses, so its size is the number of items, and its
            // direction does not matter here. One item gives a padding of 0 and three give 24, 12
            // for each item after the first.
            padding.w = 12 * static_cast<float>(row.size()) - 12;
            group->SetPadding(padding);
        }
    GoodsGroupBase::CreateItems();
}

engine::Ref<engine::Node> VoucherGroupView::Pick(int size, const engine::Ref<engine::Node>& big,
                                                 const engine::Ref<engine::Node>& medium,
                                                 const engine::Ref<engine::Node>& small) const {
    // The size is chosen knowing whether a medium template is set, so `Medium` cannot return an
    // empty reference.
    switch (SizeFor(size, static_cast<bool>(medium))) {
    case Size::Big:
        return big;
    case Size::Medium:
        return medium;
    case Size::Small:
        return small;
    }
    return big;
}

engine::Ref<GoodsItemView> VoucherGroupView::AddVoucher(int size, std::int64_t tableBet, int freeGamesAmount) {
    // The size is the count of the whole bundle, so all items share one size. A single pack beside
    // gems counts as two and takes the medium template, or the big one if there is no medium.
    auto view = Make(Pick(size, _voucherTemplateBig, _voucherTemplateMedium, _voucherTemplateSmall), GetNode())
                    ->GetComponent<GoodsItemView_Voucher>();
    view->Init(tableBet, freeGamesAmount);
    return view;
}

engine::Ref<GoodsItemView> VoucherGroupView::AddPack(int size, std::shared_ptr<CollectiblesPackModel> pack) {
    auto view = Make(Pick(size, _packTemplateBig, _packTemplateMedium, _packTemplateSmall), GetNode())
                    ->GetComponent<GoodsItemView_Pack>();
    view->Init(std::move(pack));
    return view;
}

void GoodsGroupViewExtensions::Describe(engine::ComponentDescription<GoodsGroupViewExtensions>& description) {
    using E = GoodsGroupViewExtensions;
    description.Field("_scaleIfHasNoCoins", &E::_scaleIfHasNoCoins)
        .Field("_scaleFactor", &E::_scaleFactor)
        .Field("_deactivateCoinsContainer", &E::_deactivateCoinsContainer)
        .Field("_coinsContainer", &E::_coinsContainer);
}

void GoodsGroupViewExtensions::Initialize(const std::shared_ptr<IMSGoodsList>& goods, GoodsGroupBase& goodsView) {
    if (!goods)
        return;
    // The scale is set outright, not multiplied, so repeated bundles without coins do not shrink
    // the container further.
    if (_scaleIfHasNoCoins && goods->CoinsValue() == 0)
        goodsView.Container()->SetLocalScale({_scaleFactor, _scaleFactor, _scaleFactor});
    if (_deactivateCoinsContainer && goods->CoinsValue() == 0 && _coinsContainer)
        _coinsContainer->SetActive(false);
}

} // namespace zuviva
