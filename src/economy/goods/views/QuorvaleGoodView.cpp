/*
 * Fills the views of mini-game goods from a goods list. QuorvaleGoodView shows the one child that
 * matches a type code, hides the others and fills it: coins, gems and packs through typed
 * references, other kinds through whichever IQuorvaleGoodView components the child carries. Those
 * components look their good up themselves with GoodAt, which holds the rules for the index. One
 * that finds no good returns early and keeps what it showed before.
 */
#include "economy/goods/views/QuorvaleGoodView.h"

#include "common/format/NumberFormat.h"
#include "common/text/StringExtensions.h"
#include "core/log/AppLog.h"
#include "economy/goods/views/ZuvivaGoodsView.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"

#include <fmt/format.h>

#include <stdexcept>

namespace zuviva {
namespace {

void Show(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (!text)
        return;
    // An empty value hides the text's node and a later non-empty one shows it again, so a reused
    // view needs no reset.
    text->GetNode()->SetActive(!value.empty());
    text->SetText(value);
}

} // namespace

// A missing index means the first good. With two goods of the code, 1 gives the second, while 2
// and -1 give none.
QuorvaleGoodPtr GoodAt(const QuorvaleGoodsList& goods, std::string_view typeCode, std::optional<int> index) {
    const auto all = goods.GetGoodsOfType(typeCode);
    const auto at = static_cast<std::size_t>(index.value_or(0));
    return index.value_or(0) >= 0 && at < all.size() ? all[at] : nullptr;
}

std::string CountText(std::int64_t count) {
    return count > 1 ? "X" + std::to_string(count) : std::string();
}

void QuorvaleGoodCollectiblePackView::Describe(
    engine::ComponentDescription<QuorvaleGoodCollectiblePackView>& description) {
    using V = QuorvaleGoodCollectiblePackView;
    description.Required("_packImage", &V::_packImage)
        .Field("quantityText", &V::quantityText)
        .Field("notificationHolder", &V::notificationHolder)
        .Field("notificationText", &V::notificationText);
    DescribePackGoodView(description);
}

void QuorvaleGoodCollectiblePackView::Init(const QuorvaleGoodsList& goods, std::optional<int> index) {
    auto good = GoodAt(goods, "K", index);
    if (!good || !good->Pack)
        return;
    // Set before the picture is chosen, since ShowPackSprite reads the key from the model.
    _model = good->Pack;
    Show(quantityText, CountText(_model->Quantity()));
    if (notificationHolder)
        notificationHolder->SetActive(_model->NumCardInPack >= 1);
    if (notificationText)
        notificationText->SetText(std::to_string(_model->NumCardInPack));
    if (!ShowPackSprite(*_packImage))
        AppLog::ReportError("There is no pack picture " + _spritePrefix + "/" + _model->spriteId());
}

void QuorvaleGoodCollectiblePackView::Fade(float duration) {
    // The pack's count and its cards' badge go with its picture: left behind, they would hang on alone.
    FadeGoodView(GetNode(), duration);
}

void QuorvaleGoodVoucherView::Describe(engine::ComponentDescription<QuorvaleGoodVoucherView>& description) {
    using V = QuorvaleGoodVoucherView;
    description.Required("voucherValue", &V::voucherValue)
        .Field("quantityText", &V::quantityText)
        .Field("defaultVoucherImage", &V::defaultVoucherImage)
        .Field("partyVoucherImage", &V::partyVoucherImage);
}

void QuorvaleGoodVoucherView::Init(const QuorvaleGoodsList& goods, std::optional<int> index) {
    auto good = GoodAt(goods, "V", index);
    if (!good)
        return;
    Show(quantityText, CountText(good->Quantity));
    voucherValue->SetText(FormatUtilsExtension::FormatAmount(good->EntryCost));
    // A party voucher swaps the default picture for its own and hides the cost, which is still
    // written above.
    const bool party = good->VoucherType == VOUCHER_TYPE_PARTY;
    if (defaultVoucherImage)
        defaultVoucherImage->SetActive(!party);
    if (partyVoucherImage)
        partyVoucherImage->SetActive(party);
    voucherValue->GetNode()->SetActive(!party);
}

void QuorvaleGoodAmountView::Describe(engine::ComponentDescription<QuorvaleGoodAmountView>& description) {
    using V = QuorvaleGoodAmountView;
    description.Required("_typeCode", &V::_typeCode)
        .Required("quantityText", &V::quantityText)
        .Field("image", &V::image)
        .Field("_raritySprites", &V::_raritySprites);
}

void QuorvaleGoodAmountView::Init(const QuorvaleGoodsList& goods, std::optional<int> index) {
    // Tickets and placeholders show the first of their kind; bags the one at the index.
    const bool bag = _typeCode == "CT";
    auto good = GoodAt(goods, _typeCode, bag ? index : std::optional<int>{});
    if (!good)
        return;
    if (bag) {
        // A bag's count has no X in front: 2 shows the bare amount, 1 or less hides the text.
        Show(quantityText, good->Quantity >= 2 ? FormatUtilsExtension::FormatAmount(good->Quantity) : "");
        const auto sprites = StringExtensions::Split(_raritySprites, ",");
        // Rarity counts from 1 and the list from 0: with the sprites "a,b,c", rarity 3 takes c,
        // while 0 and 4 leave the picture as it was.
        const auto at = static_cast<std::size_t>(good->Rarity - 1);
        if (image && good->Rarity >= 1 && at < sprites.size() && !sprites[at].empty())
            image->SetSprite(sprites[at]);
        return;
    }
    // A placeholder's count is written short, a ticket's in full.
    const auto amount = _typeCode == "BF" ? FormatUtilsExtension::FormatAmount(good->Quantity)
                                          : FormatUtilsExtension::FormatBalance(good->Quantity);
    Show(quantityText, good->Quantity > 1 ? "X" + amount : "");
}

// The index is ignored: two goods of 100 and 200 in this currency show 100, not a sum.
void QuorvaleGoodCurrencyView::Init(const QuorvaleGoodsList& goods, std::optional<int>) {
    if (auto good = GoodAt(goods, _typeCode, {}))
        coinsBalanceText->SetText(_format(good->Quantity));
}

void QuorvaleGoodCoinsView::Describe(engine::ComponentDescription<QuorvaleGoodCoinsView>& description) {
    DescribeCurrencyView(description);
}

void QuorvaleGoodGemsView::Describe(engine::ComponentDescription<QuorvaleGoodGemsView>& description) {
    DescribeCurrencyView(description);
}

// The base keeps the code as a string_view, so what is passed must outlive the view, as a literal
// does.
QuorvaleGoodCoinsView::QuorvaleGoodCoinsView() : QuorvaleGoodCurrencyView("C", &FormatUtilsExtension::FormatAmount) {}

QuorvaleGoodGemsView::QuorvaleGoodGemsView() : QuorvaleGoodCurrencyView("G", &FormatUtilsExtension::FormatBalance) {}

void QuorvaleGoodAvatarItemView::Describe(engine::ComponentDescription<QuorvaleGoodAvatarItemView>& description) {
    description.Required("avatarItemImage", &QuorvaleGoodAvatarItemView::avatarItemImage)
        .Field("_spriteFolder", &QuorvaleGoodAvatarItemView::_spriteFolder);
}

std::optional<std::string> QuorvaleGoodAvatarItemView::AvatarSprite(std::string_view folder, int id) {
    // The catalogue names its avatars "01" to "99".
    if (id < 1 || id > 99)
        return std::nullopt;
    // Padded to two digits: 7 gives 07 and 42 stays 42.
    return fmt::format("{}/{:02}", folder, id);
}

void QuorvaleGoodAvatarItemView::Init(const QuorvaleGoodsList& goods, std::optional<int> index) {
    auto good = GoodAt(goods, "I", index);
    if (!good)
        return;
    if (auto sprite = AvatarSprite(_spriteFolder, good->ID))
        avatarItemImage->SetSprite(*sprite);
    else
        AppLog::ReportError(fmt::format("No avatar picture for the avatar item {}", good->ID));
}

void QuorvaleGoodCardDeckSkinView::Describe(engine::ComponentDescription<QuorvaleGoodCardDeckSkinView>& description) {
    description.Required("skinNameText", &QuorvaleGoodCardDeckSkinView::skinNameText)
        .Required("skinImage", &QuorvaleGoodCardDeckSkinView::skinImage);
}

void QuorvaleGoodCardDeckSkinView::Init(const QuorvaleGoodsList& goods, std::optional<int> index) {
    auto good = GoodAt(goods, "CD", index);
    if (!good)
        return;
    skinNameText->SetText(good->Name);
    // Both colours are set outright, so a skin no longer in use loses its grey when the view is
    // filled again.
    skinImage->SetColor(good->IsSelected ? glm::vec4{0.75f, 0.75f, 0.75f, 1} : glm::vec4{1, 1, 1, 1});
    // Not awaited: the name and colour are set at once and the picture follows when the host
    // delivers it.
    std::ignore = LoadSkinSprite(good->GoodsViewAddr);
}

// The address is taken by value, so the coroutine keeps its own copy while it waits for the host;
// a reference could outlive the good it came from.
engine::Task<> QuorvaleGoodCardDeckSkinView::LoadSkinSprite(std::string goodsViewAddress) {
    if (!skinSprite)
        co_return;
    std::shared_ptr<const engine::Sprite> sprite;
    try {
        sprite = co_await skinSprite(goodsViewAddress);
    } catch (const engine::TaskCanceled&) {
        // Cancellation is passed on, ahead of the general handler, so that it is not reported as a
        // missing picture.
        throw;
    } catch (const std::exception& error) {
        AppLog::ReportError(fmt::format("No card-deck skin picture for {}: {}", goodsViewAddress, error.what()));
        co_return;
    }
    // The host may answer with no sprite, and the image may have gone during the wait.
    if (sprite && skinImage)
        skinImage->SetSprite(*sprite);
}

void QuorvaleGoodView::Describe(engine::ComponentDescription<QuorvaleGoodView>& description) {
    using V = QuorvaleGoodView;
    // coinsView, gemsView and collectiblePackView are required because the code below dereferences
    // them without a test; the other children may be missing.
    description.Field("avatarView", &V::avatarView)
        .Field("cardDeckSkinView", &V::cardDeckSkinView)
        .Required("coinsView", &V::coinsView)
        .Required("collectiblePackView", &V::collectiblePackView)
        .Field("fakeGoodView", &V::fakeGoodView)
        .Field("ticketView", &V::ticketView)
        .Field("voucherView", &V::voucherView)
        .Required("gemsView", &V::gemsView)
        .Field("bagView", &V::bagView);
}

engine::Ref<engine::Node> QuorvaleGoodView::ChildFor(std::string_view code) const {
    if (code == "I")
        return avatarView;
    if (code == "CD")
        return cardDeckSkinView;
    if (code == "C")
        return coinsView->GetNode();
    if (code == "BF")
        return fakeGoodView;
    if (code == "K")
        return collectiblePackView->GetNode();
    if (code == "T")
        return ticketView;
    if (code == "V")
        return voucherView;
    if (code == "G")
        return gemsView->GetNode();
    if (code == "CT")
        return bagView;
    return {};
}

IGoodsView& QuorvaleGoodView::GetActiveView(std::string_view code) const {
    if (code == "C")
        return *coinsView;
    if (code == "G")
        return *gemsView;
    if (code == "K")
        return *collectiblePackView;
    // Only the kinds held as typed views can be returned by reference; the others are plain nodes,
    // and a reference has no way to say none.
    throw std::invalid_argument("View of type code " + std::string(code) + " is not supported");
}

void QuorvaleGoodView::EnableView(std::string_view typeCode) {
    // Walking every code hides the child left over from an earlier fill; an unknown code hides
    // them all. The comparison is by content, as typeCode is a string_view.
    for (const auto* code : {"I", "CD", "C", "BF", "K", "T", "V", "G", "CT"})
        if (auto child = ChildFor(code))
            child->SetActive(code == typeCode);
}

void QuorvaleGoodView::Init(const std::string& typeCode, const QuorvaleGoodsList& goods, std::optional<int> index) {
    _goodTypeCode = typeCode;
    EnableView(typeCode);
    if (typeCode == "C" || typeCode == "G") {
        // The index is not used, and a list without this currency shows 0, so an amount from an
        // earlier list cannot linger.
        auto good = GoodAt(goods, typeCode, {});
        (typeCode == "C" ? coinsView : gemsView)->Initialize(good ? good->Quantity : 0);
        // Recorded only for the codes that GetActiveView accepts, here and for packs below.
        _activeView = typeCode;
        return;
    }
    if (typeCode == "K") {
        collectiblePackView->Init(goods, index);
        _activeView = typeCode;
        return;
    }
    // The other kinds fill their own child, so that a prize of tickets or vouchers shows its amount.
    bool filled = false;
    if (auto child = ChildFor(typeCode))
        child->ForEachComponent<IQuorvaleGoodView>([&](IQuorvaleGoodView& view) {
            view.Init(goods, index);
            filled = true;
        });
    // Reported for a code without a child and for a child with no view on it, but not for a view
    // that found no good at the index.
    if (!filled)
        AppLog::ReportError("No good view for code " + typeCode);
}

} // namespace zuviva
