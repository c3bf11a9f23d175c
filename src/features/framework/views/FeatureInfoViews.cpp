/*
 * Drives a feature's info pages, the row of dots that follows them, and a closable message box.
 * The pages view keeps one current index, and its buttons go through ChangePage, which clamps the
 * index, swaps the visible page and calls the page callback. The indicators view reaches its
 * source through IIndicatorable: on start it makes the dots, places the full marker and then takes
 * over the source's callback to move that marker. The message box replaces its close handler on
 * every showing.
 */
#include "features/framework/views/FeatureInfoViews.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

#include <algorithm>

namespace zuviva {
namespace {

void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (auto live = node.Lock())
        live->SetActive(shown);
}

// Gives an empty reference for a missing button, which SetShown then ignores, so a view may go
// without a back or next button.
engine::Ref<engine::Node> NodeOf(const engine::Ref<engine::ui::Button>& button) {
    auto live = button.Lock();
    return live ? live->GetNode() : engine::Ref<engine::Node>();
}

} // namespace

void FeatureInfoPagesView::Describe(engine::ComponentDescription<FeatureInfoPagesView>& description) {
    description.Field("_backBtn", &FeatureInfoPagesView::_backBtn)
        .Field("_nextBtn", &FeatureInfoPagesView::_nextBtn)
        .Required("pages", &FeatureInfoPagesView::_pagesRoot);
}

// Takes the children of the content's root as pages, in their order, unless the list has been
// filled already.
void FeatureInfoPagesView::OnCreated() {
    if (auto root = _pagesRoot.Lock(); root && _pages.empty())
        _pages = root->Children();
}

// Every enabling starts again from the first page, whatever page was open when the view was last
// hidden.
void FeatureInfoPagesView::OnEnabled() {
    _currentPage = 0;
    for (const auto& page : _pages)
        SetShown(page, false);
    if (!_pages.empty())
        SetShown(_pages.front(), true);
    SetShown(NodeOf(_backBtn), false);
    SetShown(NodeOf(_nextBtn), true);
    Initialize();
}

void FeatureInfoPagesView::Initialize() {
    if (auto back = _backBtn.Lock()) {
        // Initialize runs on each enabling, so without clearing, the handlers would pile up and a
        // single press would turn several pages.
        back->clicked.Clear();
        back->clicked.Subscribe(*this, [this] { ChangePage(-1); });
    }
    if (auto next = _nextBtn.Lock()) {
        next->clicked.Clear();
        next->clicked.Subscribe(*this, [this] { ChangePage(+1); });
    }
}

// With three pages, page 0 shows only next, page 1 shows both buttons and page 2 shows only back.
void FeatureInfoPagesView::ShowButtons() {
    SetShown(NodeOf(_backBtn), _currentPage > 0);
    SetShown(NodeOf(_nextBtn), _currentPage < maxPages() - 1);
}

// Hides every page before showing one, so it does not matter which was visible before.
void FeatureInfoPagesView::ShowOnly(int page) {
    for (const auto& each : _pages)
        SetShown(each, false);
    // With three pages, a request for 5 gives 2 and one for -1 gives 0. The inner max keeps the
    // upper bound at 0 when there are no pages, because std::clamp is undefined when the upper
    // bound lies below the lower.
    _currentPage = std::clamp(page, 0, std::max(maxPages() - 1, 0));
    ShowButtons();
    if (!_pages.empty())
        SetShown(_pages[static_cast<std::size_t>(_currentPage)], true);
}

// The index passed to _onPageChange is the clamped one, read after ShowOnly. A step past either
// end keeps the page but still makes the call.
void FeatureInfoPagesView::ChangePage(int change) {
    if (_pages.empty())
        return;
    SetShown(_pages[static_cast<std::size_t>(_currentPage)], false);
    ShowOnly(_currentPage + change);
    if (_onPageChange)
        _onPageChange(_currentPage);
}

// Turns to the page without calling _onPageChange; ChangePage is what reports a turn.
void FeatureInfoPagesView::SetPage(int page) {
    ShowOnly(page);
}

void FeatureInfoIndicatorsView::Describe(engine::ComponentDescription<FeatureInfoIndicatorsView>& description) {
    description.Required("_indicatorableObject", &FeatureInfoIndicatorsView::_indicatorableObject)
        .Required("_indicatorContainer", &FeatureInfoIndicatorsView::_indicatorContainer)
        .Required("_emptyIndicatorPrefab", &FeatureInfoIndicatorsView::_emptyIndicatorPrefab)
        .Required("_fullIndicator", &FeatureInfoIndicatorsView::_fullIndicator);
}

// The reference is held as a Component, so the interface has to be reached by a cast each time.
// The result is null once the source is gone, and callers must check it.
std::shared_ptr<IIndicatorable> FeatureInfoIndicatorsView::Indicatorable() const {
    return std::dynamic_pointer_cast<IIndicatorable>(_indicatorable.Lock());
}

// The dots must exist before PlaceFull, which checks its index against them. A source that is
// already set is kept, and the lookup on the content's object is skipped.
void FeatureInfoIndicatorsView::OnStart() {
    if (!_indicatorable)
        if (auto object = _indicatorableObject.Lock())
            if (auto found = object->GetComponent<IIndicatorable>())
                _indicatorable = engine::Ref<engine::Component>(std::dynamic_pointer_cast<engine::Component>(found));
    auto indicatorable = Indicatorable();
    if (!indicatorable) {
        engine::LogError("_indicatorableObject  doesn't have a component which is IIndicatorable");
        return;
    }
    CreateIndicators(indicatorable->maxPages());
    PlaceFull(indicatorable->currentPage());
    // The assignment replaces any callback the source had. The lambda holds a reference instead of
    // `this`, so a call that comes after this view has gone does nothing.
    indicatorable->onPageChange() = [self = engine::Ref<FeatureInfoIndicatorsView>::From(*this)](int page) {
        if (auto live = self.Lock())
            live->PlaceFull(page);
    };
}

void FeatureInfoIndicatorsView::OnDestroyed() {
    if (auto indicatorable = Indicatorable())
        indicatorable->onPageChange() = {};
}

// Dots are named from 1 but indexed from 0: three pages make Dot1 to Dot3 at indices 0 to 2. Each
// call appends to _indicators.
void FeatureInfoIndicatorsView::CreateIndicators(int maxPages) {
    if (maxPages < 1) {
        engine::LogError("invalid max pages");
        return;
    }
    auto prefab = _emptyIndicatorPrefab.Lock();
    if (!prefab)
        return;
    for (int page = 0; page < maxPages; ++page) {
        auto dot = prefab->Clone(_indicatorContainer);
        dot->SetName("Dot" + std::to_string(page + 1));
        // Makes the clone visible even when the prefab itself is kept inactive.
        dot->SetActive(true);
        _indicators.push_back(dot);
    }
}

// There is one full marker, moved from dot to dot. An index without a dot, such as 3 with three
// dots, is logged and leaves the marker where it was.
void FeatureInfoIndicatorsView::PlaceFull(int index) {
    auto full = _fullIndicator.Lock();
    if (!full)
        return;
    if (index < 0 || index >= static_cast<int>(_indicators.size())) {
        engine::LogError("Received an invalid page index");
        return;
    }
    full->SetParent(_indicators[static_cast<std::size_t>(index)], false);
    // Clears any offset under the new parent, so the marker sits on the dot's own origin.
    full->SetLocalPosition(glm::vec3(0));
}

// No index is stored: it is worked out from the dot that now holds the marker, and is -1 when the
// marker is missing or sits under none of the dots.
int FeatureInfoIndicatorsView::FullIndex() const {
    auto full = _fullIndicator.Lock();
    if (!full)
        return -1;
    auto parent = full->Parent().Lock();
    for (std::size_t i = 0; i < _indicators.size(); ++i)
        if (_indicators[i].Lock() == parent)
            return static_cast<int>(i);
    return -1;
}

void FeatureMessageContainerView::Describe(engine::ComponentDescription<FeatureMessageContainerView>& description) {
    description.Field("_messageText", &FeatureMessageContainerView::_messageText)
        .Field("_headerText", &FeatureMessageContainerView::_headerText)
        .Field("_closeBtn", &FeatureMessageContainerView::_closeBtn);
}

void FeatureMessageContainerView::Show() {
    if (auto node = GetNode().Lock())
        node->SetActive(true);
}

void FeatureMessageContainerView::Deactivate() {
    if (auto node = GetNode().Lock())
        node->SetActive(false);
}

// Replaces the close handler, so a callback left by an earlier ShowDialog no longer runs.
void FeatureMessageContainerView::Init(std::string text) {
    Show();
    if (auto message = _messageText.Lock())
        message->SetText(std::move(text));
    if (auto close = _closeBtn.Lock()) {
        close->clicked.Clear();
        close->clicked.Subscribe(*this, [this] { Deactivate(); });
    }
}

// A missing header or body leaves the text that was there before, while an empty string overwrites
// it. The texts are set even when there is no close button.
void FeatureMessageContainerView::ShowDialog(std::optional<std::string> headerText, std::optional<std::string> bodyText,
                                             std::function<void()> onClick) {
    Show();
    if (auto message = _messageText.Lock(); message && bodyText)
        message->SetText(std::move(*bodyText));
    if (auto header = _headerText.Lock(); header && headerText)
        header->SetText(std::move(*headerText));
    auto close = _closeBtn.Lock();
    if (!close)
        return;
    close->clicked.Clear();
    // The caller's callback runs first, while the box is still active, and the box hides
    // afterwards. An empty callback just closes it.
    close->clicked.Subscribe(*this, [this, onClick = std::move(onClick)] {
        if (onClick)
            onClick();
        Deactivate();
    });
}

} // namespace zuviva
