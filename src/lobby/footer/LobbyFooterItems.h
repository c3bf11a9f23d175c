#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Object.h"
#include "lobby/footer/LobbyBanner.h"

namespace engine {
class Node;
}

namespace zuviva {

class LobbyFooterLayout;

/// An item that a feature puts in the lobby footer's row: its own button or banner template, or the lobby's banner
/// filled with the feature's data, built in a slot of the footer named `NAME` + "Slot", as the item named `NAME`.
/// The row lays the slot out like the footer's own items; `order` gives its place: below zero left of the hourly
/// bonus, from zero right of it, lower orders first.
struct LobbyFooterItem {
    std::string name;
    std::string templateId;
    /// The slot's width; the item stretches over it.
    float width = 120;
    int order = 0;
    /// False: hidden until its feature shows it.
    bool shown = true;
    /// The point across the slot that the row places, from its left edge (0) to its right (1); the slot hangs from
    /// that point of the footer's width before the row first places it.
    float pivot = 0.5f;
    /// For an item built from the lobby's banner (`lobby/footer_banner`): what it shows, none while it is hidden.
    /// The footer's controller sets it up on each lobby refresh, whenever a popup goes away, and on
    /// `InitializeBanner(name)`.
    std::function<std::optional<LobbyBannerData>()> banner;

    std::string Slot() const { return name + "Slot"; }
};

/// Adds the item to every lobby footer built from now on, or replaces the item of that name. A feature adds its
/// item as it registers its components.
void AddLobbyFooterItem(LobbyFooterItem item);
/// The items added, in their order along the row.
const std::vector<LobbyFooterItem>& LobbyFooterItems();

/// Where a footer builds its items' slots.
struct LobbyFooterPlaces {
    /// The slots go just before this child of the footer, in the row's order; at the end without it.
    engine::Ref<engine::Node> before;
    /// Every slot's height and the height of its pivot over the footer's bottom edge.
    float height = 104;
    float y = 52;
};

/// Builds a slot for each item added under `footer` and hands each slot's place in the row to `layout`. A template
/// the content lacks is reported and its slot left out.
void BuildLobbyFooterItems(const engine::Ref<engine::Node>& footer, const LobbyFooterPlaces& places,
                           LobbyFooterLayout* layout);

} // namespace zuviva
