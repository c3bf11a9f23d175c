/*
 * Fills a node with one view for each shown good of a bundle. Initialize clears the previous
 * views, hides the parents, switches the group parents by content and then asks
 * GetGoodViewComponent for a view per good. That method picks the template from the
 * GoodsViewDataByGoodType components on the same node and records what it creates in _goodViews,
 * which the next Initialize and ChangeGoodsEnabledState work through.
 */
#include "economy/goods/views/GoodsContainer.h"

#include "assets/skins/TileSkinViews.h"
#include "core/log/AppLog.h"
#include "economy/goods/views/GoodsGroupView.h"
#include "economy/goods/views/ZuvivaGoodsView.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"

#include <algorithm>

#include <fmt/format.h>

namespace zuviva {
namespace {

// Finds the first "MR" item, or null. The pointer leads into the given bundle and is valid only
// while its items stay unchanged.
const GoodsItem* RollsItem(const IMSGoodsList& goods) {
    const auto rolls = std::ranges::find(goods.Items, std::string("MR"), &GoodsItem::type);
    return rolls == goods.Items.end() ? nullptr : &*rolls;
}

} // namespace

// Parent is the one optional entry; without it, views go under the container's own node.
void GoodsViewDataByGoodType::Describe(engine::ComponentDescription<GoodsViewDataByGoodType>& description) {
    using D = GoodsViewDataByGoodType;
    description.Required("GoodType", &D::GoodType)
        .Required("SmallGoodsTemplate", &D::SmallGoodsTemplate)
        .Required("BigGoodsTemplate", &D::BigGoodsTemplate)
        .Field("Parent", &D::Parent);
}

void GoodsParent::Describe(engine::ComponentDescription<GoodsParent>& description) {
    description.Required("Parent", &GoodsParent::Parent).Required("GoodTypes", &GoodsParent::Types);
}

// Splits the text at commas and trims spaces around each word, so "Coins, Packs" gives coins and
// packs. Words must match an enum name exactly; others are ignored without an error.
std::vector<GoodType> GoodsParent::GoodTypes() const {
    std::vector<zuviva::GoodType> types;
    std::string_view rest = Types;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        auto word = rest.substr(0, comma);
        // After the last word there is no comma, and the empty rest ends the loop.
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        while (!word.empty() && word.front() == ' ')
            word.remove_prefix(1);
        while (!word.empty() && word.back() == ' ')
            word.remove_suffix(1);
        for (const auto& [name, value] : engine::EnumNames<zuviva::GoodType>::values)
            if (word == name)
                types.push_back(value);
    }
    return types;
}

void GoodsContainer::Describe(engine::ComponentDescription<GoodsContainer>& description) {
    description.Field("_minNumOfGoodsForSmallTemplate", &GoodsContainer::_minNumOfGoodsForSmallTemplate);
}

// Coins and gems count once each whatever their amount, and packs count one by one: 500 coins and
// three packs make 4. Tile skins and rolls do not count. The result decides the template size.
int GoodsContainer::GetNumOfGoods(const IMSGoodsList& goods) {
    return (goods.CoinsValue() > 0 ? 1 : 0) + (goods.GemsValue() > 0 ? 1 : 0) +
           (goods.HasPacks() ? static_cast<int>(goods.Packs.size()) : 0);
}

bool GoodsContainer::HasGoodOfType(const IMSGoodsList& goods, zuviva::GoodType type) {
    switch (type) {
    case GoodType::Coins:
        return goods.CoinsValue() > 0;
    case GoodType::Gems:
        return goods.GemsValue() > 0;
    case GoodType::Packs:
        return goods.HasPacks();
    case GoodType::TileSkin:
        return !goods.TileSkinIds.empty();
    case GoodType::Rolls:
        return RollsItem(goods) != nullptr;
    }
    return false;
}

// Can be called repeatedly, as each call rebuilds the views from nothing.
void GoodsContainer::Initialize(const IMSGoodsList& goods) {
    for (const auto& view : _goodViews)
        if (view)
            view->Destroy();
    _goodViews.clear();
    // All parents are hidden first; GetGoodViewComponent shows again those that receive a view, so
    // the parent of an absent kind stays hidden.
    for (const auto& data : GetNode()->GetComponents<GoodsViewDataByGoodType>())
        if (data && data->Parent)
            data->Parent->SetActive(false);
    // A group parent is shown if the bundle has at least one of its kinds. This runs before the
    // views are made, so a parent that is also used for a view is switched on afterwards.
    for (const auto& group : GetNode()->GetComponents<GoodsParent>()) {
        if (!group || !group->Parent)
            continue;
        const auto types = group->GoodTypes();
        group->Parent->SetActive(
            std::ranges::any_of(types, [&goods](zuviva::GoodType type) { return HasGoodOfType(goods, type); }));
    }
    if (goods.CoinsValue() > 0)
        if (auto view = GetGoodViewComponent<CurrencyGoodsView>(goods, GoodType::Coins)) {
            view->SetGoodType(GoodType::Coins);
            view->Initialize(goods.CoinsValue());
        }
    if (goods.GemsValue() > 0)
        if (auto view = GetGoodViewComponent<CurrencyGoodsView>(goods, GoodType::Gems)) {
            view->SetGoodType(GoodType::Gems);
            view->Initialize(goods.GemsValue());
        }
    // Each pack gets its own view, while the other kinds get at most one.
    for (const auto& pack : goods.Packs)
        if (auto view = GetGoodViewComponent<GoodsItemView_Pack>(goods, GoodType::Packs))
            view->Init(pack);
    // Only the first tile skin is shown, however many the bundle holds.
    if (!goods.TileSkinIds.empty())
        if (auto view = GetGoodViewComponent<TileSkinGoodView>(goods, GoodType::TileSkin))
            view->Initialize(goods.TileSkinIds.front());
    if (const GoodsItem* rolls = RollsItem(goods); rolls && rolls->quantity > 0)
        if (auto view = GetGoodViewComponent<CurrencyGoodsView>(goods, GoodType::Rolls)) {
            view->SetGoodType(GoodType::Rolls);
            view->Initialize(rolls->quantity);
        }
}

// Creates the template for one good and returns its view component, or an empty reference after
// reporting an error. Callers then leave out that good and go on with the rest.
template <typename View>
engine::Ref<View> GoodsContainer::GetGoodViewComponent(const IMSGoodsList& goods, zuviva::GoodType type) {
    std::shared_ptr<GoodsViewDataByGoodType> data;
    // If several entries name the same kind, the first one wins.
    for (const auto& entry : GetNode()->GetComponents<GoodsViewDataByGoodType>())
        if (entry && entry->GoodType == type) {
            data = entry.Lock();
            break;
        }
    if (!data) {
        AppLog::ReportError(fmt::format("no good data for type {}", ToString(type)));
        return {};
    }
    // The comparison is strict: with a limit of 3, three goods still use the big template and four
    // use the small one. The whole bundle is counted, so all its views get the same size.
    const std::string& name =
        GetNumOfGoods(goods) > _minNumOfGoodsForSmallTemplate ? data->SmallGoodsTemplate : data->BigGoodsTemplate;
    const auto parent = data->Parent ? data->Parent : GetNode();
    parent->SetActive(true);
    auto* app = engine::Application::Current();
    if (!app) {
        AppLog::ReportError(fmt::format("the goods template {} needs a running app", name));
        return {};
    }
    auto view = app->Library().Instantiate(name, parent);
    // Recorded before the component is looked up, so an instance that lacks the expected view is
    // still destroyed by the next Initialize.
    _goodViews.push_back(view);
    auto component = view->GetComponentInChildren<View>(true);
    if (!component)
        AppLog::ReportError(fmt::format("the goods template {} has no view of type {}", name, ToString(type)));
    return component;
}

// Stops at the first view that is gone or has no IGoodsView on its own node; views before it keep
// the new state and later ones are not reached.
void GoodsContainer::ChangeGoodsEnabledState(bool shouldEnable) {
    for (const auto& view : _goodViews) {
        auto good = view ? view->GetComponent<IGoodsView>() : nullptr;
        if (!good) {
            AppLog::ReportError("Trying to change good state but can't find an IGoodsViewComponent");
            return;
        }
        good->SetViewState(shouldEnable);
    }
}

} // namespace zuviva
