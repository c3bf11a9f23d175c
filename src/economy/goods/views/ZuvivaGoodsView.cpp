/*
 * Shows goods as amounts: CurrencyGoodsView writes a quantity in the format its template sets, and
 * ZuvivaGoodsView builds a gems view from a goods list. Initialize on the latter removes the
 * earlier view, picks a template by size, instantiates it under its own node and hands the gem
 * count to the currency view inside. The map of made views then answers lookups of node and
 * position.
 */
#include "economy/goods/views/ZuvivaGoodsView.h"

#include "common/format/Currency.h"
#include "common/format/FormatUtils.h"
#include "core/log/AppLog.h"
#include "economy/goods/ZuvivaFormats.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"

namespace zuviva {

void CurrencyGoodsView::Describe(engine::ComponentDescription<CurrencyGoodsView>& description) {
    description.Required("_amountText", &CurrencyGoodsView::_amountText)
        .Field("_currencyIcon", &CurrencyGoodsView::_currencyIcon)
        .Field("_formatType", &CurrencyGoodsView::_formatType)
        .Field("_goodType", &CurrencyGoodsView::_goodType);
}

void CurrencyGoodsView::SetViewState(bool shouldEnable) {
    SetGoodsEnabledState(GetNode(), shouldEnable);
}

glm::vec3 CurrencyGoodsView::GoodsTweenStartPosition() const {
    // Goods fly from the icon where the template has one, else from the view's own node.
    return (_currencyIcon ? _currencyIcon : GetNode())->WorldPosition();
}

void CurrencyGoodsView::Fade(float duration) {
    FadeGoodView(GetNode(), duration);
}

std::string CurrencyGoodsView::FormattedText(std::int64_t amount, FormatType format) {
    // The older forms take the amount as a 32-bit number, as they always have.
    const auto narrow = std::optional<std::int32_t>(static_cast<std::int32_t>(amount));
    switch (format) {
    case FormatType::Regular:
        return FormatUtils::FormatBalance(amount);
    case FormatType::Short:
        return FormatUtils::FormatBuyIn(narrow);
    case FormatType::Round:
        return FormatUtils::FormatShortBalance(amount);
    case FormatType::Challenge:
        return FormatUtils::ChallengeFormat(narrow);
    case FormatType::Mission:
        return FormatUtils::MissionFormat(narrow);
    case FormatType::Tollmere:
        return Currency::Format(static_cast<float>(amount), "", CurrencyFormat::SHORT);
    case FormatType::Abbreviated:
        return ZuvivaFormats::FormatAbbreviated(amount);
    case FormatType::Detailed:
        return ZuvivaFormats::FormatDetailed(amount);
    case FormatType::Shortened:
        return ZuvivaFormats::FormatShortened(amount);
    }
    // Reached only by a value outside the cases above; the text is then empty.
    return {};
}

void CurrencyGoodsView::Initialize(std::int64_t quantity) {
    _amountText->SetText(FormattedText(quantity, _formatType));
}

void ZuvivaGoodsView::Describe(engine::ComponentDescription<ZuvivaGoodsView>& description) {
    description.Field("_gemsBig", &ZuvivaGoodsView::_gemsBig).Field("_gemsSmall", &ZuvivaGoodsView::_gemsSmall);
}

// Only gems have templates here, so a request for any other type is reported and gives none, as
// does a size whose template name is not set.
std::optional<std::string> ZuvivaGoodsView::GetGoodViewByTypeAndSize(GoodsType type, GoodViewSize size) const {
    const auto& name = size == GoodViewSize::Big ? _gemsBig : _gemsSmall;
    if (type != GoodsType::Gems || name.empty()) {
        AppLog::ReportError(std::string("Could not find goods asset for type: ") +
                            (type == GoodsType::Gems ? "Gems" : "Packs"));
        return std::nullopt;
    }
    return name;
}

void ZuvivaGoodsView::Initialize(const IMSGoodsList& goods) {
    // The old view goes before any early return, so a list with 0 gems, or a size without a
    // template name, leaves no view from the previous list behind.
    if (auto old = ViewOf(GoodsType::Gems))
        old->DestroyAndDetach();
    _gameObjectByGoodType.erase(GoodsType::Gems);
    if (goods.GemsValue() < 1)
        return;
    const auto name = GetGoodViewByTypeAndSize(GoodsType::Gems, SizeFor(goods));
    if (!name)
        return;
    auto* app = engine::Application::Current();
    if (!app)
        return;
    try {
        auto view = app->Library().Instantiate(*name, GetNode());
        // Kept before it is filled: if filling throws, the error is reported and the next
        // Initialize can still find and remove this view.
        _gameObjectByGoodType[GoodsType::Gems] = view;
        if (auto currency = view->GetComponentInChildren<CurrencyGoodsView>(true))
            currency->Initialize(goods.GemsValue());
    } catch (const std::exception&) {
        AppLog::HandleError("ZuvivaGoodsView gems view", std::current_exception());
    }
}

engine::Ref<engine::Node> ZuvivaGoodsView::ViewOf(GoodsType type) const {
    auto found = _gameObjectByGoodType.find(type);
    return found == _gameObjectByGoodType.end() ? engine::Ref<engine::Node>{} : found->second;
}

glm::vec3 ZuvivaGoodsView::GetGoodsPositionByType(GoodsType type) const {
    const auto view = ViewOf(type);
    // A type without a view gives the world origin, the same as a view that stands there.
    return view ? view->WorldPosition() : glm::vec3{0, 0, 0};
}

void ZuvivaGoodsView::OnDestroyed() {
    _gameObjectByGoodType.clear();
}

} // namespace zuviva
