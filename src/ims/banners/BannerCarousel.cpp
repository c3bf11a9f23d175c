/*
 * Holds only the arithmetic of paging: `Rebuild` sets the page count, `OnRelease` reads the
 * gesture against the press position, and `OnMoveComplete` changes the page once the slide has
 * arrived.
 */
#include "ims/banners/BannerCarousel.h"

#include <cmath>

namespace zuviva {

void BannerCarousel::Rebuild(int bannerCount) {
    _banners = bannerCount < 0 ? 0 : bannerCount;
    _pages = _banners == 2 ? 4 : _banners;
    _page = 0;
}

std::vector<int> BannerCarousel::PageBanners() const {
    std::vector<int> banners;
    for (int page = 0; page < _pages; ++page)
        banners.push_back(BannerAt(page));
    return banners;
}

int BannerCarousel::BannerAt(int page) const {
    return _banners < 1 ? -1 : page % _banners;
}

std::optional<int> BannerCarousel::NextPage() const {
    if (_pages < 2)
        return std::nullopt;
    return (_page + 1) % _pages;
}

std::optional<int> BannerCarousel::PreviousPage() const {
    if (_pages < 2)
        return std::nullopt;
    return (_page - 1 + _pages) % _pages;
}

// Of four pages for two banners, pages 2 and 3 light points 0 and 1 again.
int BannerCarousel::LitPoint() const {
    return TwoBanners() ? _page % 2 : _page;
}

void BannerCarousel::OnMoveComplete(int direction) {
    if (_pages < 1)
        return;
    // The added `_pages` lifts a negative remainder: from page 0 of 4, direction -1 gives -1, then
    // 3.
    _page = ((_page + direction) % _pages + _pages) % _pages;
}

BannerCarousel::Release BannerCarousel::OnRelease(float pointerX, double now) {
    const float moved = pointerX - _pressX;
    if (std::abs(moved) < CLICK_THRESHOLD) {
        // A tap refused here leaves `_lastTap` alone, so the protection runs from the last
        // accepted tap.
        if (_lastTap && now - *_lastTap < TAP_PROTECTION)
            return {};
        _lastTap = now;
        if (IsDefault())
            return {Release::Kind::DefaultTap};
        return {Release::Kind::Tap, BannerAt(_page)};
    }
    if (IsDefault() || _pages <= 1)
        return {};
    // A finger moving right pulls the previous page in.
    return {Release::Kind::Slide, -1, moved > 0 ? -1 : 1};
}

} // namespace zuviva
