#include "lobby/footer/LobbyFooterLayout.h"

#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/text/Text.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <sstream>

namespace zuviva {

namespace {

/// Measuring walks every picture of the row, so it runs a few times a second, and at once after a change of screen
/// or of which items show.
constexpr int FRAMES_BETWEEN_MEASURES = 10;

} // namespace

void LobbyFooterLayout::Describe(engine::ComponentDescription<LobbyFooterLayout>& description) {
    description.Field("row", &LobbyFooterLayout::_row)
        .Field("centre", &LobbyFooterLayout::_centre)
        .Field("margin", &LobbyFooterLayout::_margin)
        .Field("gap", &LobbyFooterLayout::_gap);
}

LobbyFooterLayout::Arrangement LobbyFooterLayout::Arrange(const std::vector<Extent>& items, std::size_t centre,
                                                          float width, float margin, float gap) {
    Arrangement result;
    result.pivots.assign(items.size(), 0);
    if (items.empty() || !(width > 0))
        return result;
    const auto shows = [&](std::size_t i) { return items[i].Width() > 0; };
    std::vector<std::size_t> inner;
    float total = 2 * margin;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (shows(i)) {
            total += items[i].Width();
            ++shown;
            if (i != 0 && i + 1 != items.size())
                inner.push_back(i);
        }
    if (shown > 1)
        total += gap * static_cast<float>(shown - 1);
    const float s = total > width ? width / total : 1;
    result.scale = s;

    // The corners stand at the edges; `from` and `to` bound what lies between them, gaps included.
    float from = margin * s;
    float to = width - margin * s;
    if (shows(0)) {
        result.pivots[0] = from - items[0].left * s;
        from += (items[0].Width() + gap) * s;
    }
    if (items.size() > 1 && shows(items.size() - 1)) {
        const auto last = items.size() - 1;
        result.pivots[last] = to - items[last].right * s;
        to -= (items[last].Width() + gap) * s;
    }

    const auto used = [&](const std::vector<std::size_t>& run) {
        const float widths = std::accumulate(run.begin(), run.end(), 0.0f,
                                             [&](float sum, std::size_t i) { return sum + items[i].Width(); });
        return (widths + gap * static_cast<float>(run.empty() ? 0 : run.size() - 1)) * s;
    };
    // Items at least a gap apart, and what room is left over shared out evenly around them.
    const auto spread = [&](const std::vector<std::size_t>& run, float start, float end) {
        if (run.empty())
            return;
        const float slot = std::max(0.0f, end - start - used(run)) / static_cast<float>(run.size() + 1);
        float x = start + slot;
        for (const auto i : run) {
            result.pivots[i] = x - items[i].left * s;
            x += (items[i].Width() + gap) * s + slot;
        }
    };

    const auto middle = std::ranges::find(inner, centre);
    if (middle != inner.end()) {
        const Extent& bonus = items[centre];
        const float pivot = width / 2 - (bonus.left + bonus.right) / 2 * s;
        const std::vector<std::size_t> before(inner.begin(), middle);
        const std::vector<std::size_t> after(middle + 1, inner.end());
        const float bonusFrom = pivot + bonus.left * s - gap * s;
        const float bonusTo = pivot + bonus.right * s + gap * s;
        constexpr float slack = 0.5f;
        if (used(before) <= bonusFrom - from + slack && used(after) <= to - bonusTo + slack) {
            result.pivots[centre] = pivot;
            spread(before, from, bonusFrom);
            spread(after, bonusTo, to);
            return result;
        }
    }
    spread(inner, from, to);
    return result;
}

void LobbyFooterLayout::AddItem(const std::string& name, bool leftOfCentre) {
    std::vector<std::string> names;
    std::istringstream words(_row);
    for (std::string word; words >> word;)
        names.push_back(std::move(word));
    auto at = leftOfCentre ? std::ranges::find(names, _centre) : names.end() - (names.empty() ? 0 : 1);
    names.insert(at, name);
    _row.clear();
    for (const auto& each : names)
        _row += (_row.empty() ? "" : " ") + each;
    // Collected again at the next frame.
    _items.clear();
    _centreIndex.reset();
}

void LobbyFooterLayout::Collect() {
    std::istringstream names(_row);
    std::string name;
    while (names >> name) {
        auto child = GetNode()->FindChild(name);
        if (!child)
            continue;
        auto rect = child->GetComponent<engine::RectTransform>();
        if (!rect)
            continue;
        if (name == _centre)
            _centreIndex = _items.size();
        _items.push_back({child, rect->AnchoredPosition(), child->LocalScale(), {}});
    }
    if (_items.size() > 1) {
        _items.front().framed = true;
        _items.back().framed = true;
    }
}

bool LobbyFooterLayout::Shows(const Item& item) {
    const auto node = item.node.Lock();
    if (!node || !node->ActiveInHierarchy())
        return false;
    if (const auto own = node->GetComponent<engine::ui::Graphic>(); own && own->IsActiveAndEnabled())
        return true;
    // By index: a copy of the child list would allocate on every frame of an idle lobby.
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        if (const auto child = node->Child(i).Lock(); child && child->ActiveSelf())
            return true;
    return false;
}

LobbyFooterLayout::Extent LobbyFooterLayout::Measure(const Item& item) const {
    const auto node = item.node.Lock();
    if (!Shows(item))
        return {};
    const auto footer = GetNode().Lock();
    if (item.framed) {
        // A corner banner is a server picture in a frame of its own, which may hold more than it shows.
        const auto rect = node->GetComponent<engine::RectTransform>().Lock();
        const engine::Rect box = rect ? rect->LocalRect() : engine::Rect{};
        const float authored = item.scale.x;
        return {std::min(0.0f, box.x * authored), std::max(0.0f, (box.x + box.width) * authored)};
    }
    const float pivot = footer->InverseTransformPoint(node->TransformPoint(glm::vec3(0))).x;
    // Measured as the row last scaled it, and given back as at full size.
    const float scale = node->LocalScale().x > 0 && item.scale.x > 0 ? node->LocalScale().x / item.scale.x : 1;
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    const auto measure = [&](engine::ui::Graphic& graphic) {
        if (!graphic.IsActiveAndEnabled() || graphic.Alpha() <= 0.01f)
            return;
        const auto owner = graphic.GetNode().Lock();
        const auto rect = owner ? owner->GetComponent<engine::RectTransform>().Lock() : nullptr;
        if (!rect)
            return;
        const engine::Rect box = rect->LocalRect();
        float x0 = box.x;
        float x1 = box.x + box.width;
        if (auto* text = dynamic_cast<engine::ui::Text*>(&graphic)) {
            if (text->Value().find_first_not_of(' ') == std::string::npos)
                return;
            const auto& layout = text->Layout();
            x0 = box.x + layout.bounds.x;
            x1 = x0 + layout.bounds.width;
        }
        for (const float x : {x0, x1}) {
            const float at = footer->InverseTransformPoint(owner->TransformPoint(glm::vec3(x, box.y, 0))).x;
            low = std::min(low, at);
            high = std::max(high, at);
        }
    };
    // Walked in place, the visitor holding only a reference: a list of the row's pictures, or a visitor too large
    // to be held without the heap, would allocate at every measure of an idle lobby.
    const auto visit = [&measure](engine::Node& child) {
        child.ForEachComponent<engine::ui::Graphic>(measure);
        return true;
    };
    node->Walk(visit, false);
    if (low > high)
        return {};
    return {std::min(0.0f, (low - pivot) / scale), std::max(0.0f, (high - pivot) / scale)};
}

void LobbyFooterLayout::OnLateUpdate() {
    if (_items.empty() && !_row.empty())
        Collect();
    const auto footerRect = GetNode()->GetComponent<engine::RectTransform>().Lock();
    if (!footerRect || _items.empty() || !_centreIndex)
        return;
    const engine::Rect room = footerRect->LocalRect();
    if (!(room.width > 0))
        return;

    // An item that comes or goes, or a new screen width, is measured afresh at once.
    const bool resized = room.width != _measuredWidth;
    _measuredWidth = room.width;
    const bool periodic = ++_framesSinceMeasure >= FRAMES_BETWEEN_MEASURES;
    if (periodic)
        _framesSinceMeasure = 0;
    bool changed = resized || _extents.size() != _items.size();
    for (auto& item : _items) {
        const bool shows = Shows(item);
        const bool fresh = resized || shows != item.shown;
        item.shown = shows;
        const Extent before = item.extent;
        if (fresh) {
            item.extent = Measure(item);
        } else if (periodic && shows) {
            const Extent now = Measure(item);
            item.extent = {std::min(item.extent.left, now.left), std::max(item.extent.right, now.right)};
        }
        changed = changed || item.extent.left != before.left || item.extent.right != before.right;
    }
    // The places are also put back on each periodic measure, in case anything else moved an item; a row whose
    // extents stayed keeps the arrangement it had, so that an idle lobby allocates nothing here.
    if (!changed && !periodic)
        return;
    if (changed) {
        _extents.clear();
        for (const auto& item : _items)
            _extents.push_back(item.extent);
        _arrangement = Arrange(_extents, *_centreIndex, room.width, _margin, _gap);
    }
    const auto& arrangement = _arrangement;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const auto& item = _items[i];
        const auto node = item.node.Lock();
        const auto rect = node ? node->GetComponent<engine::RectTransform>().Lock() : nullptr;
        if (!rect || item.extent.Width() <= 0)
            continue;
        const glm::vec3 scale = item.scale * glm::vec3(arrangement.scale, arrangement.scale, 1);
        if (node->LocalScale() != scale)
            node->SetLocalScale(scale);
        // The pivot's place along the footer, from the point that the item is anchored to.
        const float anchor = room.width * rect->AnchorMin().x;
        const glm::vec2 position{arrangement.pivots[i] - anchor, item.position.y * arrangement.scale};
        if (rect->AnchoredPosition() != position)
            rect->SetAnchoredPosition(position);
    }
}

} // namespace zuviva
