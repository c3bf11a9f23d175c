/*
 * Tests the swiped page list, its row of dots and the grid that scrolls only on overflow. The
 * tests send drags, button presses and item counts, let time run where pages slide, then read
 * positions and recorded callbacks. The expected numbers depend on sizes in the loaded templates,
 * so a change of layout there can break them.
 */
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Toggle.h"
#include "tests/ui/ToolkitFixture.h"
#include "ui/views/lists/HorizontalGroupList.h"
#include "ui/views/lists/PageIndicatorView.h"
#include "ui/views/lists/ResizableGridAdapter.h"

#include <vector>

namespace zuviva {
namespace {

class PagedListsTest : public ToolkitTest {
protected:
    engine::Ref<HorizontalGroupList> List(int pages) {
        auto node = Load("ui/toolkit/paged_list");
        RunFrames(1);
        auto list = node->GetComponent<HorizontalGroupList>();
        // Set before the pages are added, so a change reported while adding them would show up in
        // the record too.
        list->onPageChanged = [this](int page) { changes.push_back(page); };
        for (int i = 0; i < pages; ++i)
            list->AddPage(Box("Page" + std::to_string(i), canvas, {560, 270})->GetComponent<engine::RectTransform>());
        return list;
    }
    static bool Interactable(const engine::Ref<engine::Node>& root, const char* name) {
        return root->FindDescendant(name)->GetComponent<engine::ui::Button>()->IsInteractable();
    }
    // The height is fixed at 300, which makes each drag purely horizontal.
    static engine::ui::PointerData At(float x) {
        engine::ui::PointerData data;
        data.position = {x, 300};
        return data;
    }
    std::vector<int> changes;
};

TEST_F(PagedListsTest, ASwipeTurnsOnePageOncePastItsThreshold) {
    auto list = List(3);
    auto start = At(600);
    list->OnBeginDrag(start);
    // From 600 to 500 is a swipe of 100, and exactly the threshold does not turn the page.
    auto exactly = At(500);
    list->OnDrag(exactly);
    // Long enough for a slide to finish, so page 0 afterwards means none was started.
    Run(0.6);
    EXPECT_EQ(list->currentPage, 0) << "a swipe of exactly the threshold";

    // The same drag goes on and is still measured from 600, so 499 makes 101 and turns the page.
    auto past = At(499);
    list->OnDrag(past);
    // The drag ends the moment the page turns, and that is why the move on to 200 has no effect.
    EXPECT_FALSE(list->isDragging);
    auto further = At(200);
    list->OnDrag(further);
    Run(0.6);
    EXPECT_EQ(list->currentPage, 1);
    EXPECT_EQ(changes, std::vector<int>{1}) << "the same drag turns no second page";
    // Pages stand one width apart. Showing page 1 moves the container to minus one width, while
    // page 2 keeps its place at two widths within it.
    const float width = Rect(list->GetNode()->FindDescendant("Pages")).Size().x;
    EXPECT_FLOAT_EQ(Rect(list->GetNode()->FindDescendant("Pages")).AnchoredPosition().x, -width);
    EXPECT_FLOAT_EQ(Rect(canvas->FindDescendant("Page2")).AnchoredPosition().x, 2 * width);

    list->OnBeginDrag(start);
    // 701 is 101 to the right of the start, again just past the threshold.
    auto right = At(701);
    list->OnDrag(right);
    Run(0.6);
    EXPECT_EQ(list->currentPage, 0) << "a swipe to the right goes back";
}

TEST_F(PagedListsTest, TheButtonsFollowThePagesAndTheLastPageGoesNoFurther) {
    auto list = List(1);
    auto root = list->GetNode();
    EXPECT_FALSE(Interactable(root, "Next")) << "one page has nowhere to go";
    list->AddPage(Box("Second", canvas, {560, 270})->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(Interactable(root, "Next"));

    root->FindDescendant("Next")->GetComponent<engine::ui::Button>()->Press();
    // Checked before any time runs, while the slide is still going on.
    EXPECT_FALSE(Interactable(root, "Next")) << "both rest while the pages slide";
    Run(0.6);
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_FALSE(Interactable(root, "Next"));
    EXPECT_TRUE(Interactable(root, "Back"));

    // The list is already on the second of two pages, so the task completes without a slide and
    // reports no change.
    auto beyond = list->ChangePage(1);
    EXPECT_TRUE(beyond.IsSucceeded()) << "the last page ends at once";
    EXPECT_EQ(changes.size(), 1U);

    list->ResetList();
    // Gives the removed pages a frame to leave the scene before looking for them.
    RunFrames(1);
    EXPECT_EQ(list->PageCount(), 0U);
    EXPECT_EQ(list->currentPage, 0);
    EXPECT_FALSE(canvas->FindDescendant("Second"));
    EXPECT_FALSE(Interactable(root, "Back"));
}

TEST_F(PagedListsTest, TheDotsAreBuiltOncePerCount) {
    auto node = Load("ui/toolkit/paged_list");
    RunFrames(1);
    auto dots = node->FindDescendant("Dots");
    auto view = dots->GetComponent<PageIndicatorView>();
    // -1 stands for no current page, as no dots have been built yet.
    EXPECT_EQ(view->currentPage(), -1);
    view->BuildIndicators(3, 1);
    auto first = dots->Child(0);
    view->BuildIndicators(3, 1);
    EXPECT_EQ(dots->ChildCount(), 3U);
    // Compares the nodes themselves, since an equal count would not reveal a rebuild.
    EXPECT_EQ(dots->Child(0).Lock(), first.Lock()) << "the same count builds nothing again";
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_FALSE(dots->Child(1)->GetComponent<engine::ui::Toggle>()->IsInteractable());

    view->SetCurrentPage(2);
    EXPECT_EQ(view->currentPage(), 2);
    // With three dots the valid pages are 0 to 2, and 7 leaves the current one alone.
    view->SetCurrentPage(7);
    EXPECT_EQ(view->currentPage(), 2) << "a page without a dot";
    view->BuildIndicators(4, 0);
    EXPECT_EQ(view->indicatorCount(), 4);
    EXPECT_EQ(dots->ChildCount(), 4U);
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_GT(Rect(dots).Size().x, 4 * 20.0F) << "the row fits its dots";
}

TEST_F(PagedListsTest, TheGridScrollsOnlyWhenItsRowsOverflow) {
    auto node = Load("ui/toolkit/resizable_grid");
    RunFrames(1);
    auto grid = node->GetComponent<ResizableGridAdapter>();
    auto params = node->GetComponent<AdapterGridParams>();
    const float viewport = Rect(node->FindDescendant("Viewport")).Size().y;
    // The overflow checks below rest on this height, so a template change stops the test here
    // first.
    ASSERT_FLOAT_EQ(viewport, 280) << "two rows of 140 fit exactly";
    std::vector<int> filled;
    grid->SetOnModelViewChange([&](const engine::Ref<engine::Node>&, int index) {
        filled.push_back(index);
        return true;
    });
    std::vector<int> counts;
    grid->onVisibleItemCountChange.Subscribe(*grid.Lock(), [&](int count, int same) {
        EXPECT_EQ(count, same);
        counts.push_back(count);
    });

    // With four cells to a row, 8 items make two rows, 2 x 140 = 280, which just fits.
    grid->ResetItems(8);
    EXPECT_FALSE(grid->overflowState()) << "rows that fit exactly";
    EXPECT_FALSE(params->dragEnabled);
    EXPECT_FALSE(node->FindDescendant("Scrollbar")->ActiveSelf());
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    filled.clear();
    // 22 items need six rows, the last holding only items 20 and 21.
    grid->ResetItems(22);
    EXPECT_TRUE(grid->overflowState());
    EXPECT_TRUE(params->dragEnabled && params->scrollEnabled);
    EXPECT_TRUE(node->FindDescendant("Scrollbar")->ActiveSelf());
    // Two visible rows and one spare make 3 x 4 = 12 cells, however many items there are.
    EXPECT_EQ(counts, (std::vector<int>{8, 12})) << "three rows of cells for a viewport of two";
    auto holders = grid->Holders().size();

    grid->SetScrollOffset(10000);
    // Six rows are 840 high. Less the viewport of 280, the offset stops at 560 instead of 10000.
    EXPECT_FLOAT_EQ(grid->ScrollOffset(), 6 * 140 - 280) << "stops at the last row";
    EXPECT_EQ(grid->Holders().size(), holders) << "scrolling reuses the cells";
    EXPECT_EQ(filled.back(), 21);
    // The cast is not checked at run time; it relies on this adapter making holders of exactly
    // this type.
    const auto& last = static_cast<const ResizableCellViewsHolder&>(*grid->Holders()[1]);
    EXPECT_EQ(last.GetViews()->GetNode()->Name(), "Views");
}

} // namespace
} // namespace zuviva
