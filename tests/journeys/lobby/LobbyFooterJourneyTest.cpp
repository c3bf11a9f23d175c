#include "tests/journeys/SandboxJourney.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasTree.h"
#include "engine/ui/graphics/Graphic.h"
#include "features/quest/views/QuestBoostViews.h"
#include "features/tollmere/views/TollmereInGameViews.h"
#include "lobby/footer/LobbyFooterItems.h"
#include "lobby/screen/LobbyTableView.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

namespace zuviva {
namespace {

/// A box of the node's space on the screen, in the screen's pixels.
engine::Rect OnScreen(const engine::Node& node, const engine::Rect& box) {
    const auto canvas = node.GetComponentInParent<engine::ui::Canvas>().Lock();
    if (!canvas)
        return {};
    const glm::ivec2 screen = engine::Service<engine::ui::Ui>().ScreenSize();
    const auto camera = engine::ui::CanvasTree::RootOf(*canvas)->ViewCamera(screen);
    const glm::vec2 a = camera.WorldToScreen(node.TransformPoint(glm::vec3(box.Min(), 0)), screen);
    const glm::vec2 b = camera.WorldToScreen(node.TransformPoint(glm::vec3(box.Max(), 0)), screen);
    return engine::Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // A pixel of touching is no overlap.
    return a.XMin() + 1 < b.XMax() && b.XMin() + 1 < a.XMax() && a.YMin() + 1 < b.YMax() && b.YMin() + 1 < a.YMax();
}

/// The whole app at a level that opens every feature, so that every item of the lobby footer is up.
class LobbyFooterJourneyTest : public testing::SandboxJourney {
protected:
    /// The footer's row, left to right: its own corners and bonus, and the items the features added.
    static std::vector<std::string> Row() {
        std::vector<std::string> row{"SpecialSlot"};
        for (const auto& item : LobbyFooterItems())
            if (item.order < 0)
                row.push_back(item.Slot());
        row.emplace_back("Hourly");
        for (const auto& item : LobbyFooterItems())
            if (item.order >= 0)
                row.push_back(item.Slot());
        row.emplace_back("BannerSlot");
        return row;
    }

    /// What the item draws: its pictures' boxes and its texts' lines; a corner banner, its frame.
    static std::vector<engine::Rect> Drawn(const engine::Node& item) {
        const std::string_view name = item.Name();
        if (name == "SpecialSlot" || name == "BannerSlot") {
            const auto rect = item.GetComponent<engine::RectTransform>().Lock();
            return {OnScreen(item, rect->LocalRect())};
        }
        std::vector<engine::Rect> drawn;
        for (const auto& graphic : item.GetComponentsInChildren<engine::ui::Graphic>()) {
            const auto node = graphic->GetNode().Lock();
            if (!graphic->IsActiveAndEnabled() || graphic->Alpha() <= 0.01f)
                continue;
            engine::Rect box = node->GetComponent<engine::RectTransform>()->LocalRect();
            if (auto* text = dynamic_cast<engine::ui::Text*>(graphic.Lock().get())) {
                if (text->Value().empty())
                    continue;
                const auto& lines = text->Layout().bounds;
                box = {box.x + lines.x, box.y + box.height / 2 - lines.height / 2, lines.width, lines.height};
            }
            drawn.push_back(OnScreen(*node, box));
        }
        return drawn;
    }
};

TEST_F(LobbyFooterJourneyTest, EveryItemOfTheFooterShowsWholeAndApartOnNarrowAndWideScreens) {
    auto& j = StartAtLevel("lobby_footer_shapes", 20, "Footer");
    const auto footer = Bg::V().lobby()->FindDescendant("Footer");
    const auto up = [&](std::string_view slot, std::string_view child) {
        const auto node = footer->FindChild(slot);
        return node && node->Find(child) && node->Find(child)->ActiveInHierarchy();
    };
    // The five features' items, as each feature added its own.
    ASSERT_EQ(LobbyFooterItems().size(), 5u);
    j.WaitUntil(
        [&] {
            return up("SpecialSlot", "Banner") &&
                   std::ranges::all_of(LobbyFooterItems(),
                                       [&](const LobbyFooterItem& item) { return up(item.Slot(), item.name); }) &&
                   j.FindVisible("FREE BONUS");
        },
        "every footer item", engine::Seconds(30));
    // In the row's order among the footer's children, as drawn and as taps find them.
    std::vector<std::size_t> places;
    for (const auto& item : LobbyFooterItems())
        places.push_back(footer->FindChild(item.Slot())->SiblingIndex());
    EXPECT_TRUE(std::ranges::is_sorted(places)) << fmt::format("{}", fmt::join(places, " "));

    // 4:3, 16:9 and 19.5:9.
    const glm::ivec2 shapes[] = {{960, 720}, {1280, 720}, {1560, 720}};
    for (const glm::ivec2 shape : shapes) {
        app->GetWindow().SetSize(shape);
        // Long enough for the board game's name to take its turn with its countdown, which is wider.
        j.Wait(engine::Seconds(4));
        j.Picture(fmt::format("footer_{}x{}", shape.x, shape.y));
        const std::string where = fmt::format("at {}x{}", shape.x, shape.y);
        std::vector<std::pair<std::string, engine::Rect>> drawn;
        for (const std::string& name : Row()) {
            const auto item = footer->FindChild(name);
            ASSERT_TRUE(item && item->ActiveInHierarchy()) << name << " " << where;
            const auto boxes = Drawn(*item);
            EXPECT_FALSE(boxes.empty()) << name << " shows nothing " << where;
            for (const auto& box : boxes) {
                EXPECT_GE(box.XMin(), -1.0f) << name << " is clipped " << where;
                EXPECT_LE(box.XMax(), static_cast<float>(shape.x) + 1) << name << " is clipped " << where;
                drawn.emplace_back(name, box);
            }
        }
        std::set<std::string> overlaps;
        for (std::size_t a = 0; a < drawn.size(); ++a)
            for (std::size_t b = a + 1; b < drawn.size(); ++b)
                if (drawn[a].first != drawn[b].first && Overlap(drawn[a].second, drawn[b].second))
                    overlaps.insert(drawn[a].first + " over " + drawn[b].first);
        EXPECT_THAT(overlaps, ::testing::IsEmpty()) << where;

        // A table that carries both the quest's boost and the board game's badge shows the two apart.
        int both = 0;
        for (const auto& table : engine::Scene::FindComponents<LobbyTableView>()) {
            const auto node = table ? table->GetNode().Lock() : nullptr;
            if (!node || !node->ActiveInHierarchy())
                continue;
            const auto circle = node->GetComponentInChildren<QuestLobbyBoostIndicator>();
            const auto badge = node->GetComponentInChildren<TollmereIconTableView>();
            if (!circle || !badge)
                continue;
            ++both;
            const auto badgeBoxes = Drawn(*badge->GetNode().Lock());
            for (const auto& a : Drawn(*circle->GetNode().Lock()))
                for (const auto& b : badgeBoxes)
                    EXPECT_FALSE(Overlap(a, b)) << "the boost covers the board game's badge on table "
                                                << table->TableData()->id << " " << where;
            // Nor does the badge, moved aside, cover the table's own texts.
            for (const char* text : {"BetLabel", "Bet/Amount", "Ribbon/Label"})
                for (const auto& a : Drawn(*node->Find(text)))
                    for (const auto& b : badgeBoxes)
                        EXPECT_FALSE(Overlap(a, b)) << "the board game's badge covers " << text << " on table "
                                                    << table->TableData()->id << " " << where;
        }
        EXPECT_GT(both, 0) << "a table with both marks " << where;
    }
}

} // namespace
} // namespace zuviva
