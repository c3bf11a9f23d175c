#pragma once

#include <optional>
#include <vector>

namespace zuviva {

/// The paging of the rotating banner, apart from its views: which banner each page shows, which pages sit beside the
/// one in front, which point is lit, and what a release of the pointer means. Two banners are shown as four pages,
/// so that a slide always has a neighbour on both sides.
class BannerCarousel {
public:
    static constexpr float SHIFT_OFFSET = 400;
    static constexpr int INDICATION_POINT_SPACES = 25;
    static constexpr float CLICK_THRESHOLD = 20;
    static constexpr double AUTO_SCROLL_DELAY = 3.0;
    static constexpr double MOVE_DURATION = 0.3;
    static constexpr double TAP_PROTECTION = 1.0;

    /// What a release of the pointer asks for.
    struct Release {
        enum class Kind { None, Tap, DefaultTap, Slide } kind = Kind::None;
        /// The banner index tapped, for `Tap`.
        int banner = -1;
        /// +1 to the next page, -1 to the previous, for `Slide`.
        int direction = 0;
    };

    /// Starts over at page 0 with that many banners.
    void Rebuild(int bannerCount);

    bool IsDefault() const { return _banners < 1; }
    bool TwoBanners() const { return _banners == 2; }
    int BannerCount() const { return _banners; }
    int PageCount() const { return _pages; }
    int CurrentPage() const { return _page; }
    /// The banner index of each page's view, in page order.
    std::vector<int> PageBanners() const;
    int BannerAt(int page) const;
    std::optional<int> NextPage() const;
    std::optional<int> PreviousPage() const;
    int LitPoint() const;
    /// Where each point sits in its holder, and where the holder sits so that the row is centred.
    static float PointX(int point) { return static_cast<float>(point * INDICATION_POINT_SPACES); }
    float HolderX() const {
        return static_cast<float>((_banners * INDICATION_POINT_SPACES - INDICATION_POINT_SPACES) / -2);
    }
    /// Whether the carousel slides on by itself once the page is placed.
    bool AutoScrolls() const { return _pages >= 2; }

    /// A slide in that direction has arrived.
    void OnMoveComplete(int direction);
    void OnPress(float pointerX) { _pressX = pointerX; }
    /// Forgets the last tap, so that the next one counts at once.
    void ClearTap() { _lastTap.reset(); }
    /// `now` in seconds of real time.
    Release OnRelease(float pointerX, double now);

private:
    int _banners = 0;
    int _pages = 0;
    int _page = 0;
    float _pressX = 0;
    std::optional<double> _lastTap;
};

} // namespace zuviva
