/*
 * Keeps the app-wide list of footer items and builds a slot for each in a new footer. Features
 * fill the list through AddLobbyFooterItem, which keeps it sorted by order, so the build can
 * simply walk it in the row's order. Each slot gets one item built from its template and is then
 * handed to the layout.
 */
#include "lobby/footer/LobbyFooterItems.h"

#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "lobby/footer/LobbyFooterLayout.h"

#include <algorithm>

namespace zuviva {

namespace {

std::vector<LobbyFooterItem>& Items() {
    // Made on first use, so an item can be added however early a feature registers.
    static std::vector<LobbyFooterItem> items;
    return items;
}

} // namespace

void AddLobbyFooterItem(LobbyFooterItem item) {
    auto& items = Items();
    std::erase_if(items, [&](const LobbyFooterItem& added) { return added.name == item.name; });
    // Stable: items of one order keep the order they were added in.
    const auto at = std::ranges::upper_bound(items, item.order, {}, &LobbyFooterItem::order);
    // With orders -1, 0, 0 and 5 in the list, a new 0 goes in at index 3, before the 5.
    items.insert(at, std::move(item));
}

const std::vector<LobbyFooterItem>& LobbyFooterItems() {
    return Items();
}

void BuildLobbyFooterItems(const engine::Ref<engine::Node>& footer, const LobbyFooterPlaces& places,
                           LobbyFooterLayout* layout) {
    if (!footer)
        return;
    auto& library = engine::Application::Current()->Library();
    for (const auto& item : Items()) {
        if (!library.Has(item.templateId)) {
            engine::LogError("The lobby footer has no template {} for its item {}", item.templateId, item.name);
            continue;
        }
        auto slot = engine::Node::Create(item.Slot(), footer);
        auto rect = slot->AddComponent<engine::RectTransform>();
        rect->SetAnchors({item.pivot, 0}, {item.pivot, 0});
        rect->SetPivot({item.pivot, 0});
        rect->SetSizeDelta({item.width, places.height});
        rect->SetAnchoredPosition({0, places.y});
        // The index is read again for each slot: with the child at 2, the first slot takes 2 and
        // pushes it to 3, where the next slot goes.
        if (places.before && places.before->Parent() == footer)
            slot->SetSiblingIndex(places.before->SiblingIndex());
        // As a template used in content: named for the item, stretched over its slot.
        auto built = library.Build(item.templateId, slot);
        // LobbyFooterView::GetBanner finds a banner by this name.
        built->SetName(item.name);
        built->SetActive(item.shown);
        if (auto stretch = built->GetComponent<engine::RectTransform>().Lock()) {
            stretch->SetAnchors({0, 0}, {1, 1});
            stretch->SetPivot({0.5f, 0.5f});
            stretch->SetSizeDelta({0, 0});
        }
        slot->AddChild(std::move(built));
        if (layout)
            layout->AddItem(item.Slot(), item.order < 0);
    }
}

} // namespace zuviva
