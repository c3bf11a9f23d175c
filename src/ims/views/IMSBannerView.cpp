#include "ims/views/IMSBannerView.h"

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ims/IMSController.h"
#include "ims/banners/BannerContent.h"
#include "ims/views/BgIMSViewExtensions.h"

namespace zuviva {

void IMSBannerView::Describe(engine::ComponentDescription<IMSBannerView>& description) {
    DescribeBannerView(description);
}

std::string IMSBannerView::FormatTimeLeft(std::int64_t seconds) const {
    return GetStringTimeFromTimeDiff(static_cast<double>(seconds));
}

void IMSBannerView::OnStart() {
    auto engine = IMSController::Instance();
    if (!_isRotatingBanner && engine && !_subscribed) {
        _subscribed = true;
        engine->IMSEventDataChanged.Subscribe(*this, [this] { UpdateModel(); });
    }
    if (_timer)
        _timer->SetActive(false);
    if (engine && engine->HasEvents())
        UpdateModel();
}

void IMSBannerView::OnDestroyed() {
    onViewChange.Raise();
    engine::Component::OnDestroyed();
}

void IMSBannerView::UpdateModel() {
    auto engine = IMSController::Instance();
    if (!engine)
        return;
    const auto& lists = engine->BannersByLocations();
    const auto found = lists.find(_location);
    if (found != lists.end() && _index >= 0 && static_cast<std::size_t>(_index) < found->second.size()) {
        GetNode()->SetActive(true);
        _model = found->second[static_cast<std::size_t>(_index)];
        UpdateView();
        OnBannerDataArrived.Raise(_index);
        return;
    }
    // A location that is set but has no banner at this index keeps what it shows.
    if (!_location.empty())
        return;
    engine::LogInfo("No IMS banner location: {}", _location);
    OnNoBanner.Raise(_index);
    ShowLoader(false);
    onViewChange.Raise();
}

void IMSBannerView::UpdateView() {
    if (!_model)
        return;
    ShowLoader(true);
    engine::LogInfo("Loading graphics for banner with location: {}", _location);
    std::ignore = LoadPicture(_model);
}

engine::Task<> IMSBannerView::LoadPicture(IMSInteractionZonePtr zone) {
    auto picture = co_await BgIMSViewExtensions::LoadIMSSprite(zone);
    // The view went, or took another banner, while the picture came.
    if (!GetNode() || zone != _model)
        co_return;
    ShowLoader(false);
    if (!picture) {
        _image->GetNode()->SetActive(false);
        onViewChange.Raise();
        co_return;
    }
    _image->SetSprite(std::move(*picture));
    _image->GetNode()->SetActive(true);
    std::ignore = Countdown(zone);
    onViewChange.Raise();
}

engine::Task<> IMSBannerView::Countdown(IMSInteractionZonePtr zone) {
    if (!_timer || !_timerText)
        co_return;
    auto left = BannerSecondsLeft(*zone, engine::Time::UtcSeconds());
    if (!left || *left < 1) {
        _timer->SetActive(false);
        co_return;
    }
    _timer->SetActive(zone->viewLimit && zone->viewLimit->isVIsible);
    while (GetNode() && zone == _model) {
        left = BannerSecondsLeft(*zone, engine::Time::UtcSeconds());
        if (!left || *left < 1)
            break;
        _timerText->SetText(FormatTimeLeft(*left));
        co_await engine::DelayRealtime(engine::Seconds{1}, DestroyToken());
    }
    if (!GetNode() || zone != _model)
        co_return;
    _timer->SetActive(false);
    OnTimerExpired.Raise(_index);
    if (_destroyOnTimerExpired)
        GetNode()->Destroy();
}

bool IMSBannerView::IsLoadedAndVisible() const {
    if (!_model || !_image)
        return false;
    return _image->GetNode()->ActiveSelf() && _image->CurrentSprite() != nullptr;
}

void IMSBannerView::OnButtonClicked() {
    auto engine = IMSController::Instance();
    if (engine && _model)
        engine->ExecuteAction(_model, 0);
}

void IMSBannerView::OnPointerClick(engine::ui::PointerData&) {
    if (!_isRotatingBanner)
        OnButtonClicked();
}

void IMSBannerView::ShowLoader(bool shown) {
    if (_loader)
        _loader->SetActive(shown);
}

} // namespace zuviva
