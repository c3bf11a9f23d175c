#pragma once

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace zuviva {

/// Lays the lobby footer's row out across the screen: the two corner banners at the ends, and between them the
/// features' buttons and banners on either side of the hourly bonus. On a wide screen the bonus keeps the middle and
/// each side spreads its items evenly; when one side cannot hold its items the whole row spreads evenly instead; and
/// a screen too narrow for the row at full size (a 4:3 one) shrinks every item alike, so that nothing overlaps and
/// nothing is left off.
///
/// Each item takes the width that it shows: its visible pictures and the texts as drawn; the corner banners take
/// their frames. A width only grows while the
/// screen keeps its size, so that a label taking turns with a countdown does not shake the row.
class LobbyFooterLayout final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<LobbyFooterLayout>& description);

    /// What shows of one item at full size, from its pivot: `left` is at most 0, `right` at least 0.
    struct Extent {
        float left = 0;
        float right = 0;
        float Width() const { return right - left; }
    };
    /// Where the row puts its items: one scale for all, and each item's pivot along the footer, from its left edge.
    struct Arrangement {
        float scale = 1;
        std::vector<float> pivots;
    };

    /// The row in a footer `width` wide: `items` in order, the first and last the corner banners, which keep
    /// `margin` from the edges; `centre` is the index of the hourly bonus. Items of no width take no room.
    static Arrangement Arrange(const std::vector<Extent>& items, std::size_t centre, float width, float margin,
                               float gap);

    /// Puts the footer's child `name` in the row: left of the hourly bonus, after the items already there, or right
    /// of it, before the corner banner's end of the row.
    void AddItem(const std::string& name, bool leftOfCentre);

protected:
    void OnLateUpdate() override;

private:
    struct Item {
        engine::Ref<engine::Node> node;
        glm::vec2 position{0};
        glm::vec3 scale{1};
        Extent extent;
        bool shown = false;
        /// Measured by its frame rather than by what it draws: the corner banners.
        bool framed = false;
    };

    void Collect();
    /// Whether anything of the item is up: a slot whose content is hidden shows nothing.
    static bool Shows(const Item& item);
    /// What shows of the item, from its pivot, as if at full size.
    Extent Measure(const Item& item) const;

    /// The names of the footer's children in the row, left to right.
    std::string _row;
    std::string _centre = "Hourly";
    float _margin = 16;
    float _gap = 12;
    std::vector<Item> _items;
    /// The extents the row was last arranged by.
    std::vector<Extent> _extents;
    /// Where those extents put the items.
    Arrangement _arrangement;
    std::optional<std::size_t> _centreIndex;
    float _measuredWidth = 0;
    int _framesSinceMeasure = 0;
};

} // namespace zuviva
