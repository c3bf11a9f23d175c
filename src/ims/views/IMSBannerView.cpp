/*
 * Shows one banner of a location's list, as a picture or as a bundle's node tree, and keeps it in
 * step with the message data. `UpdateModel` picks the zone and stores it in `_model`, `UpdateView`
 * starts the matching load, and the load fills the slot when it comes back. Loads are not
 * cancelled when the banner changes; instead each one compares its zone with `_model` after
 * waiting and drops its result if they differ. `_model` must therefore be set before a load
 * starts. Hosts follow along through the events.
 */
#include "ims/views/IMSBannerView.h"

#include "core/views/AppScenes.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "ims/IMSController.h"
#include "ims/banners/BannerBundle.h"
#include "ims/banners/BannerContent.h"
#include "ims/views/BgIMSViewExtensions.h"
#include "ui/views/controls/ButtonsOverView.h"

namespace zuviva {

void IMSBannerView::Describe(engine::ComponentDescription<IMSBannerView>& description) {
    DescribeBannerView(description);
}

std::string IMSBannerView::FormatTimeLeft(std::int64_t seconds) const {
    return GetStringTimeFromTimeDiff(static_cast<double>(seconds));
}

void IMSBannerView::OnStart() {
    auto engine = IMSController::Instance();
    // `_subscribed` keeps a second start from adding a second handler, which would load the banner
    // twice for each change.
    if (!_isRotatingBanner && engine && !_subscribed) {
        _subscribed = true;
        engine->IMSEventDataChanged.Subscribe(*this, [this] { UpdateModel(); });
    }
    if (_timer)
        _timer->SetActive(false);
    // A rotating banner has taken its banner, and begun to load it, when the carousel made it, which may be well
    // before it first comes into view and starts.
    if (engine && engine->HasEvents() && !_isRotatingBanner)
        UpdateModel();
}

void IMSBannerView::OnDestroyed() {
    // Done while `_content` can still be reached, and before the base class takes the component
    // down.
    BannerBundle::UnregisterSoundSource(_content);
    onViewChange.Raise();
    engine::Component::OnDestroyed();
}

void IMSBannerView::UpdateModel() {
    auto engine = IMSController::Instance();
    if (!engine)
        return;
    const auto& lists = engine->BannersByLocations();
    const auto found = lists.find(_location);
    // With three banners, indexes 0 to 2 are found and 3 is not. The sign is tested before the
    // cast, which would turn a negative index into a huge one.
    if (found != lists.end() && _index >= 0 && static_cast<std::size_t>(_index) < found->second.size()) {
        GetNode()->SetActive(true);
        // Replacing `_model` is what makes loads still running for another zone drop their
        // results, so it comes before `UpdateView`. Listeners of `OnBannerDataArrived` then
        // already find the new model.
        _model = found->second[static_cast<std::size_t>(_index)];
        SetParentButtonInteractable(true);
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
    SetParentButtonInteractable(false);
}

void IMSBannerView::SetParentButtonInteractable(bool interactable) {
    // Only the direct parent is looked at; a button further up is left alone.
    auto parent = GetNode()->Parent();
    if (!parent)
        return;
    if (auto button = parent->GetComponent<engine::ui::Button>())
        button->SetInteractable(interactable);
}

BgIMSViewExtensions::PictureBase IMSBannerView::PictureRoot() const {
    return BgIMSViewExtensions::PictureBase::ContentServer;
}

void IMSBannerView::UpdateView() {
    if (!_model)
        return;
    // Each time-out carries its own run number. If run 1 is still waiting when an update starts
    // run 2, run 1 wakes, sees 2 and does nothing.
    if (const int timeout = BgIMSViewExtensions::PromoPopupLoadTimeout(); timeout > 0)
        std::ignore = LoadTimeout(timeout, ++_loadTimeoutRun);
    ShowLoader(true);
    engine::LogInfo("Loading graphics for banner with location: {}", _location);
    if (_model->isAssetBundle)
        std::ignore = LoadBundle(_model);
    else
        std::ignore = LoadPicture(_model);
}

engine::Task<> IMSBannerView::LoadPicture(IMSInteractionZonePtr zone) {
    // The result is discarded by `UpdateView`, so whatever comes of the load has to be shown from
    // here.
    auto picture = co_await BgIMSViewExtensions::LoadIMSSprite(zone, PictureRoot());
    // The view went, or took another banner, while the picture came.
    if (!GetNode() || zone != _model)
        co_return;
    ShowLoader(false);
    // The answer is in, with or without a picture, so the waiting time-out is made stale and will
    // not raise `onViewChange` later.
    ++_loadTimeoutRun;
    if (!picture) {
        _image->GetNode()->SetActive(false);
        onViewChange.Raise();
        co_return;
    }
    // An earlier bundle is removed only now that a picture is there to take its place. Its sound
    // source is unregistered while the node still exists.
    if (_content) {
        BannerBundle::UnregisterSoundSource(_content);
        _content->Destroy();
    }
    // A banner waiting beside the carousel's slide comes into view while the screen is at rest: its picture goes to
    // the card beforehand, so that its first drawing decodes nothing. Not while the player waits for the lobby.
    if (picture->texture)
        std::ignore = PrepareAfterLaunch(picture->texture);
    // The sprite is moved out here, so `picture->texture` has to be read before this line.
    _image->SetSprite(std::move(*picture));
    _image->GetNode()->SetActive(true);
    // A picture's countdown runs to any view limit.
    std::ignore = Countdown(zone, _timer, _timerText, false);
    BgIMSViewExtensions::TrackBannerImpression(zone);
    onViewChange.Raise();
}

engine::Task<> IMSBannerView::PrepareAfterLaunch(std::shared_ptr<engine::Texture> texture) {
    // The texture is held by this coroutine through the wait, even if the slot takes another
    // banner meanwhile.
    co_await AfterLaunch(DestroyToken());
    // Already on the card if a drawing of it came first.
    texture->Prepare();
}

engine::Task<> IMSBannerView::LoadTimeout(int seconds, int run) {
    co_await engine::DelayRealtime(engine::Seconds(static_cast<float>(seconds)), DestroyToken());
    // Nothing is cancelled or hidden: the host is only told to look again, and a picture that
    // comes later is still shown.
    if (run == _loadTimeoutRun)
        onViewChange.Raise();
}

engine::Task<> IMSBannerView::LoadBundle(IMSInteractionZonePtr zone) {
    auto content = BannerBundle::Build(co_await BannerBundle::Load(zone));
    // The zones are compared as pointers, so a bundle for a replaced banner is dropped before it
    // is attached.
    if (!GetNode() || zone != _model)
        co_return;
    ShowLoader(false);
    if (!content) {
        onViewChange.Raise();
        co_return;
    }
    if (_content) {
        BannerBundle::UnregisterSoundSource(_content);
        _content->Destroy();
    }
    // Picture and bundle share the slot, so the picture and the slot's own timer are hidden; a
    // bundle brings its own timer elements.
    _image->GetNode()->SetActive(false);
    if (_timer)
        _timer->SetActive(false);
    GetNode()->AddChild(content);
    _content = engine::Ref<engine::Node>::From(*content);
    if (auto button = BannerBundle::FindElement(_content, "ActionButton")) {
        // A press component already on the button is reused, so that one tap does not run the
        // action through two of them.
        auto press = button->GetComponent<BannerPress>().Lock();
        if (!press)
            press = button->AddComponent<BannerPress>().Lock();
        // The handler keeps a reference that it tests on each press, since the button's node could
        // outlive the view.
        press->Bind([self = engine::Ref<IMSBannerView>::From(*this)] {
            if (self)
                self->OnButtonClicked();
        });
        if (!button->GetComponent<ButtonsOverView>())
            button->AddComponent<ButtonsOverView>();
    }
    // The figures go in before the countdown, the sound and the report to the host, so the host
    // finds the content filled.
    BannerBundle::FillFigures(_content, *zone);
    // A bundle without a `TimerText` element runs no countdown, so it never raises
    // `OnTimerExpired`.
    if (auto text = BannerBundle::FindElement(_content, "TimerText"))
        std::ignore = Countdown(zone, BannerBundle::FindElement(_content, "TimerBG"),
                                text->GetComponentInChildren<engine::ui::Text>(true), true);
    BannerBundle::RegisterSoundSource(_content);
    BannerBundle::PlaySound(_content);
    BgIMSViewExtensions::TrackBannerImpression(zone);
    onViewChange.Raise();
}

engine::Task<> IMSBannerView::Countdown(IMSInteractionZonePtr zone, engine::Ref<engine::Node> timer,
                                        engine::Ref<engine::ui::Text> text, bool needsVisibleMark) {
    // The callbacks test this reference rather than use `this`, as they may be asked after the
    // view has gone. Once `_model` is another zone, the first callback says that this countdown no
    // longer applies.
    auto self = engine::Ref<IMSBannerView>::From(*this);
    const bool ranOut = co_await BannerBundle::Countdown(
        zone, std::move(timer), std::move(text), [self, zone] { return self && self->_model == zone; },
        [self](std::int64_t seconds) { return self ? self->FormatTimeLeft(seconds) : std::string(); }, DestroyToken(),
        needsVisibleMark);
    if (!ranOut || !GetNode())
        co_return;
    // Raised before the node is destroyed, so that listeners hear of the expiry while the view is
    // still there.
    OnTimerExpired.Raise(_index);
    if (_destroyOnTimerExpired)
        GetNode()->Destroy();
}

bool IMSBannerView::IsLoadedAndVisible() const {
    if (!_model)
        return false;
    // The kind of the current banner decides which content counts. A bundle needs an active root
    // with at least one child, a picture an active image that holds a sprite; only these nodes'
    // own flags are read.
    if (_model->isAssetBundle)
        return _content && _content->ActiveSelf() && _content->ChildCount() > 0;
    if (!_image)
        return false;
    return _image->GetNode()->ActiveSelf() && _image->CurrentSprite() != nullptr;
}

void IMSBannerView::OnButtonClicked() {
    auto engine = IMSController::Instance();
    if (engine && _model)
        engine->ExecuteAction(_model, 0);
}

void IMSBannerView::OnPointerClick(engine::ui::PointerData&) {
    // On a rotating page the tap is left to whatever drives it, which can call `OnButtonClicked`
    // directly.
    if (!_isRotatingBanner)
        OnButtonClicked();
}

void IMSBannerView::ShowLoader(bool shown) {
    if (_loader)
        _loader->SetActive(shown);
}

} // namespace zuviva
