/*
 * Shows a location's banners as a strip of pages that slides by itself or by a swipe.
 * InitBannersView throws everything away and builds the pages and points anew, and SetBanners then
 * lays the pages out around the current one and sets the next slide going. OnUpdate moves the
 * whole strip, m_activeBanners, and at the end of a slide OnMoveComplete advances the carousel and
 * calls SetBanners again, which closes the loop. The carousel decides which page is current and
 * what a release means; _banners must match its pages by index.
 */
#include "ims/views/IMSRotatingBannerView.h"

#include "engine/anim/tween/Ease.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/object/KeptRoom.h"
#include "engine/object/Service.h"
#include "engine/render/frame/Redraw.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasTree.h"
#include "engine/ui/canvas/ScreenCover.h"
#include "engine/ui/graphics/Image.h"
#include "ims/IMSController.h"
#include "ims/views/IMSBannerView.h"

namespace zuviva {

namespace {

/// Screen nodes keep their place in their rectangle, which owns their x and y.
void Place(const engine::Ref<engine::Node>& node, glm::vec2 position) {
    if (auto rect = node->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(position);
    else
        node->SetLocalPosition({position, 0});
}

/// How long a slide that came due under a cover waits before it looks again.
constexpr double HIDDEN_RECHECK = 0.25;

void ResetAllPos(const engine::Ref<engine::Node>& node) {
    Place(node, {0, 0});
    node->SetLocalScale(glm::vec3(1));
    node->SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void DestroyChildren(const engine::Ref<engine::Node>& node) {
    if (!node)
        return;
    for (const auto& child : node->Children())
        child->DestroyAndDetach();
}

engine::Ref<engine::Node> Instantiate(std::string_view name, const engine::Ref<engine::Node>& parent) {
    if (IMSRotatingBannerView::instantiate)
        return IMSRotatingBannerView::instantiate(name, parent);
    return engine::Application::Current()->Library().Instantiate(name, parent);
}

} // namespace

void IMSRotatingBannerView::Describe(engine::ComponentDescription<IMSRotatingBannerView>& description) {
    description.Required("m_location_prefix", &IMSRotatingBannerView::m_location_prefix)
        .Required("m_activeBanners", &IMSRotatingBannerView::m_activeBanners)
        .Required("m_prev", &IMSRotatingBannerView::m_prev)
        .Required("m_curr", &IMSRotatingBannerView::m_curr)
        .Required("m_next", &IMSRotatingBannerView::m_next)
        .Required("m_indicationPoints_holder", &IMSRotatingBannerView::m_indicationPoints_holder)
        .Required("m_bannerTemplate", &IMSRotatingBannerView::m_bannerTemplate)
        .Required("m_pointTemplate", &IMSRotatingBannerView::m_pointTemplate)
        .Field("m_default_banner", &IMSRotatingBannerView::m_default_banner)
        .Field("m_default_banner_action", &IMSRotatingBannerView::m_default_banner_action)
        .Field("m_IndicationPointsYOffset", &IMSRotatingBannerView::m_IndicationPointsYOffset)
        .Field("moveDuration", &IMSRotatingBannerView::moveDuration)
        .Field("shiftOffset", &IMSRotatingBannerView::shiftOffset);
}

void IMSRotatingBannerView::OnStart() {
    _started = true;
    // The default picture is settled before any page exists, so it shows until a banner loads; the
    // subscription below then rebuilds everything at each data change.
    UpdateDefaultBanner();
    InitBannersView();
    if (auto engine = IMSController::Instance())
        engine->IMSEventDataChanged.Subscribe(*this, [this] { InitBannersView(); });
}

void IMSRotatingBannerView::OnEnabled() {
    _carousel.ClearTap();
    if (_started && _carousel.PageCount() > 0)
        StartAutoScroll(ENABLE_SLIDE_DELAY, 1);
}

engine::Ref<IMSBannerView> IMSRotatingBannerView::CurrentBanner() const {
    const int page = _carousel.CurrentPage();
    if (page < 0 || static_cast<std::size_t>(page) >= _banners.size())
        return {};
    return _banners[static_cast<std::size_t>(page)];
}

void IMSRotatingBannerView::UpdateDefaultBanner() {
    if (!m_default_banner)
        return;
    bool loaded = false;
    // A banner that has loaded on a page out of the window does not count, as the player would
    // still see an empty slot.
    for (std::size_t page = 0; page < _banners.size(); ++page)
        if (_banners[page] && Beside(static_cast<int>(page)) && _banners[page]->IsLoadedAndVisible())
            loaded = true;
    m_default_banner->SetActive(!loaded);
}

bool IMSRotatingBannerView::Beside(int page) const {
    return !_carousel.IsDefault() &&
           (page == _carousel.CurrentPage() || page == _carousel.NextPage() || page == _carousel.PreviousPage());
}

// Leaves the strip where it stands. The next slide reads its starting x from there, so a swipe in
// the middle of a slide goes on without a jump.
void IMSRotatingBannerView::StopSlide() {
    _slide.reset();
    if (auto rect = m_activeBanners->GetComponent<engine::RectTransform>())
        engine::Tweens::Kill(*rect);
    engine::Tweens::Kill(*m_activeBanners);
}

bool IMSRotatingBannerView::Hidden() const {
    const auto canvas = GetNode()->GetComponentInParent<engine::ui::Canvas>();
    if (!canvas)
        return false;
    const auto root = engine::ui::CanvasTree::RootOf(*canvas);
    thread_local std::vector<engine::ui::CanvasLayer> kept;
    engine::KeptRoom layers(kept);
    engine::ui::CanvasTree::Layers(layers.list);
    const auto start = engine::ui::ScreenCover::FirstDrawn(layers.list, engine::Service<engine::ui::Ui>().ScreenSize());
    // One layer of the carousel's root canvas that no cover hides is enough to count as visible;
    // if the root has no layer in the list, the carousel counts as hidden.
    for (std::size_t index = 0; index < layers.list.size(); ++index)
        if (layers.list[index].root == root && !start.Hides(index, layers.list[index]))
            return false;
    return true;
}

void IMSRotatingBannerView::ResetBannerViews() {
    StopSlide();
    for (const auto& banner : _banners)
        if (banner)
            banner->GetNode()->DestroyAndDetach();
    _banners.clear();
    m_indication_points.clear();
    for (const auto& node : {m_indicationPoints_holder, m_prev, m_curr, m_next})
        DestroyChildren(node);
    // The carousel is told of zero banners as well, so that its page numbers do not point into the
    // emptied list.
    _carousel.Rebuild(0);
}

void IMSRotatingBannerView::InitBannersView() {
    ResetBannerViews();
    int count = 0;
    if (auto engine = IMSController::Instance()) {
        const auto& lists = engine->BannersByLocations();
        if (const auto found = lists.find(m_location_prefix); found != lists.end())
            count = static_cast<int>(found->second.size());
    }
    // Two banners are shown as four pages, so that a slide always has a neighbour on both sides.
    const int rounds = count == 2 ? 2 : 1;
    // Two banners give the indexes 0, 1, 0, 1 and the names Banner#_1 to Banner#_4; three give 0,
    // 1, 2 in a single round.
    int made = 0;
    for (int round = 0; round < rounds; ++round)
        for (int index = 0; index < count; ++index) {
            // Every page hangs in the window from the start, and a turn only moves the pages and shows or hides them:
            // a page moved between parents would change the trees, and every walk of the screen would be made again.
            auto node = Instantiate(m_bannerTemplate, m_activeBanners);
            ResetAllPos(node);
            // PlacePages hides a page through this group; without one, a page out of turn would
            // still be drawn.
            if (!node->GetComponent<engine::ui::CanvasGroup>())
                node->AddComponent<engine::ui::CanvasGroup>();
            node->SetName("Banner#_" + std::to_string(++made));
            auto view = node->GetComponent<IMSBannerView>();
            if (!view)
                throw std::runtime_error("The banner template " + m_bannerTemplate + " has no IMSBannerView");
            view->SetRotatingBanner(true);
            view->SetLocation(m_location_prefix, index);
            // Subscribed before UpdateModel, so a view change raised during that call is heard.
            view->onViewChange.Subscribe(*this, [this] { UpdateDefaultBanner(); });
            _banners.push_back(view);
            view->UpdateModel();
        }
    // The carousel takes the number of banners, not of pages: with two banners it is given 2 while
    // _banners holds four views.
    _carousel.Rebuild(count);
    if (_carousel.IsDefault()) {
        UpdateDefaultBanner();
        return;
    }
    BuildIndicationPoints();
    SetBanners();
}

void IMSRotatingBannerView::BuildIndicationPoints() {
    for (int point = 0; point < _carousel.BannerCount(); ++point) {
        auto node = Instantiate(m_pointTemplate, m_indicationPoints_holder);
        Place(node, {BannerCarousel::PointX(point), 0});
        node->SetLocalScale(glm::vec3(1));
        node->SetName("Point#_" + std::to_string(point));
        if (node->ChildCount() > 0) {
            // Lit and unlit by its group's alpha rather than turned on and off, which would change the trees at
            // every turn.
            auto lit = node->Child(0);
            if (!lit->GetComponent<engine::ui::CanvasGroup>())
                lit->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0);
            lit->SetActive(true);
            m_indication_points.push_back(lit->GetComponent<engine::ui::Image>());
        }
    }
    Place(m_indicationPoints_holder, {_carousel.HolderX(), static_cast<float>(m_IndicationPointsYOffset)});
}

void IMSRotatingBannerView::TurnIndication(int page) {
    (void)page;
    // With two banners four pages share two points, so the carousel names the point to light and
    // the page number cannot serve as its index.
    const int lit = _carousel.LitPoint();
    for (std::size_t i = 0; i < m_indication_points.size(); ++i)
        if (m_indication_points[i])
            if (auto group = m_indication_points[i]->GetNode()->GetComponent<engine::ui::CanvasGroup>())
                group->SetAlpha(static_cast<int>(i) == lit ? 1.0f : 0.0f);
}

void IMSRotatingBannerView::PlacePages() {
    const auto at = [](const engine::Ref<engine::Node>& slot) {
        const auto rect = slot->GetComponent<engine::RectTransform>();
        return rect ? rect->AnchoredPosition() : glm::vec2(slot->LocalPosition());
    };
    // The three slots serve as markers whose positions are read. With the current one at x 0 and
    // the next at 400, a page out of turn waits at 800.
    const glm::vec2 current = at(m_curr);
    const glm::vec2 next = at(m_next);
    // One page's width beyond the next: out of the window, and out of it still while a slide goes either way.
    const glm::vec2 away = next + (next - current);
    for (std::size_t index = 0; index < _banners.size(); ++index) {
        const int page = static_cast<int>(index);
        auto node = _banners[index]->GetNode();
        const bool shown = Beside(page);
        Place(node, page == _carousel.CurrentPage()    ? current
                    : page == _carousel.NextPage()     ? next
                    : page == _carousel.PreviousPage() ? at(m_prev)
                                                       : away);
        // A page away from the window is not drawn, as if it were off.
        if (auto group = node->GetComponent<engine::ui::CanvasGroup>())
            group->SetAlpha(shown ? 1.0f : 0.0f);
    }
}

// Putting the strip back and laying the pages out again happen together, so the change is not
// seen: after a slide to the next page the strip stands at -shiftOffset, and the new current page
// moves from the next slot to the current one as the strip returns to 0. This holds as long as
// shiftOffset equals the distance between the slots.
void IMSRotatingBannerView::SetBanners() {
    TurnIndication(_carousel.CurrentPage());
    Place(m_activeBanners, {0, 0});
    PlacePages();
    if (_banners.size() >= 2)
        StartAutoScroll(static_cast<float>(BannerCarousel::AUTO_SCROLL_DELAY), 1);
    UpdateDefaultBanner();
}

void IMSRotatingBannerView::StartAutoScroll(float delay, int direction) {
    StopSlide();
    if (!m_activeBanners->GetComponent<engine::RectTransform>())
        return;
    // The target is an absolute x, not a step: with a shift of 400, direction 1 ends at -400 and
    // direction -1 at 400, wherever the strip starts.
    _slide = Slide{
        .delay = std::max(0.0f, delay), .to = -static_cast<float>(direction) * shiftOffset, .direction = direction};
}

void IMSRotatingBannerView::OnUpdate(float) {
    if (!_slide)
        return;
    auto rect = m_activeBanners->GetComponent<engine::RectTransform>();
    if (!rect) {
        _slide.reset();
        return;
    }
    // Counted as a tween counts its time, on the frame's scaled time, so a slide ends in the frame a tween would.
    auto& slide = *_slide;
    const double duration = std::max(0.0f, moveDuration);
    const double total = slide.delay + duration;
    double next = slide.position + engine::Time::DeltaTime().count();
    // A frame that would stop a hair short of the end counts as the end, which spares one more
    // frame.
    if (next + engine::TimeTolerance.count() >= total)
        next = total;
    // With a delay of 3 seconds the position goes back to 2.75, so the next look comes a quarter
    // of a second later; a delay under 0.25 goes back to 0. A slide already moving is not held up
    // and finishes under the cover.
    if (!slide.moving && next >= slide.delay && Hidden()) {
        // Nobody sees it turn: it waits at its start and looks again in a moment.
        slide.position = std::max(0.0, slide.delay - HIDDEN_RECHECK);
        return;
    }
    slide.position = next;
    if (next < slide.delay)
        return;
    if (!slide.moving) {
        slide.moving = true;
        slide.from = rect->AnchoredPosition().x;
    }
    // For a delay of 3 and a duration of 0.5, position 3.25 is half the time, which OutCirc turns
    // into about 0.87, so a slide from 0 to -400 stands near -346. A zero duration would divide by
    // zero and goes straight to the end instead.
    const float progress =
        duration > 0 ? engine::Evaluate(engine::Ease::OutCirc, static_cast<float>((next - slide.delay) / duration))
                     : 1.0f;
    auto anchored = rect->AnchoredPosition();
    anchored.x = slide.from + (slide.to - slide.from) * progress;
    rect->SetAnchoredPosition(anchored);
    engine::Redraw::Request();
    if (next >= total) {
        // The direction is copied because the reset destroys the slide it belongs to. The reset
        // must come before OnMoveComplete, which can start the next slide through SetBanners;
        // afterwards it would wipe that one out.
        const int direction = slide.direction;
        _slide.reset();
        OnMoveComplete(direction);
    }
}

void IMSRotatingBannerView::OnMoveComplete(int direction) {
    // The current page must change first, since SetBanners lays everything out around it.
    _carousel.OnMoveComplete(direction);
    SetBanners();
}

void IMSRotatingBannerView::OnPointerDown(engine::ui::PointerData& data) {
    _carousel.OnPress(data.position.x);
}

void IMSRotatingBannerView::OnPointerUp(engine::ui::PointerData& data) {
    const auto release = _carousel.OnRelease(data.position.x, engine::Time::Realtime().count());
    switch (release.kind) {
    case BannerCarousel::Release::Kind::Tap:
        if (auto banner = CurrentBanner(); banner && banner->Model())
            banner->OnButtonClicked();
        return;
    case BannerCarousel::Release::Kind::Slide:
        dir = release.direction;
        // With no delay, the slide replaces the one that was waiting and is due at the next
        // update; once it ends, SetBanners starts a new wait.
        StartAutoScroll(0, release.direction);
        return;
    case BannerCarousel::Release::Kind::DefaultTap:
        if (m_default_banner_action)
            m_default_banner_action();
        return;
    case BannerCarousel::Release::Kind::None:
        return;
    }
}

} // namespace zuviva
