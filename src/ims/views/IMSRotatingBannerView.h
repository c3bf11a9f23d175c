#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentClass.h"
#include "engine/ui/events/PointerHandlers.h"
#include "ims/banners/BannerCarousel.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Image;
}

namespace zuviva {

class IMSBannerView;

/// All the banners of one location in one slot, one at a time: they slide past every few seconds with a row of
/// points under them, a tap runs the banner in front and a swipe slides to the next or the previous one. Without a
/// banner that shows, a default picture stands in.
class IMSRotatingBannerView : public engine::Component,
                              public engine::ui::PointerDownHandler,
                              public engine::ui::PointerUpHandler {
public:
    static constexpr float BANNER_WIDTH = 378;
    static constexpr float BANNER_HEIGHT = 538;
    static constexpr float ENABLE_SLIDE_DELAY = 0.5f;

    static void Describe(engine::ComponentDescription<IMSRotatingBannerView>& description);

    /// Builds the banner and point templates; by default from the running application's library.
    static inline std::function<engine::Ref<engine::Node>(std::string_view name,
                                                          const engine::Ref<engine::Node>& parent)>
        instantiate;

    /// Rebuilds everything from the location's current banners and starts over at the first page.
    void InitBannersView();
    /// Shows the default picture exactly when no banner in front or beside it has loaded.
    void UpdateDefaultBanner();
    /// One slide after `delay` seconds: +1 to the next page, -1 to the previous one. A slide that comes due while
    /// a full-screen cover hides the carousel waits until it shows again.
    void StartAutoScroll(float delay, int direction);
    void OnMoveComplete(int direction);

    void OnPointerDown(engine::ui::PointerData& data) override;
    void OnPointerUp(engine::ui::PointerData& data) override;

    const BannerCarousel& Carousel() const { return _carousel; }
    const std::vector<engine::Ref<IMSBannerView>>& Banners() const { return _banners; }
    engine::Ref<IMSBannerView> CurrentBanner() const;

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnUpdate(float deltaSeconds) override;

private:
    void ResetBannerViews();
    void BuildIndicationPoints();
    void TurnIndication(int page);
    void SetBanners();
    /// Puts each page at its place in the window, the one in front and those beside it, and hides the others.
    void PlacePages();
    /// Whether the page is in front or beside it, where a slide brings it into view.
    bool Beside(int page) const;

    std::string m_location_prefix;
    engine::Ref<engine::Node> m_activeBanners;
    engine::Ref<engine::Node> m_prev;
    engine::Ref<engine::Node> m_curr;
    engine::Ref<engine::Node> m_next;
    engine::Ref<engine::Node> m_indicationPoints_holder;
    std::string m_bannerTemplate;
    std::string m_pointTemplate;
    engine::Ref<engine::Node> m_default_banner;
    /// What a tap on the default picture does; the screen that places the banner names it.
    engine::Action m_default_banner_action;
    int m_IndicationPointsYOffset = -114;
    float moveDuration = static_cast<float>(BannerCarousel::MOVE_DURATION);
    float shiftOffset = BannerCarousel::SHIFT_OFFSET;

    /// The slide on its way: it waits out its delay, then moves the pages one page's width. Run by the carousel's own
    /// update rather than a tween, as it comes every few seconds for as long as the lobby is up: it makes nothing.
    struct Slide {
        /// Seconds since the slide was asked for, its delay included, as a tween counts them.
        double position = 0;
        double delay = 0;
        bool moving = false;
        float from = 0;
        float to = 0;
        int direction = 1;
    };
    void StopSlide();
    /// Whether a cover over the whole screen hides the canvas that the carousel is drawn in.
    bool Hidden() const;

    BannerCarousel _carousel;
    std::optional<Slide> _slide;
    std::vector<engine::Ref<IMSBannerView>> _banners;
    std::vector<engine::Ref<engine::ui::Image>> m_indication_points;
    bool _started = false;
    int dir = -1;
};

} // namespace zuviva
