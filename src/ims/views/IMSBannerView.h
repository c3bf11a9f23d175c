#pragma once

#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/ui/events/PointerHandlers.h"
#include "engine/ui/graphics/Graphic.h"
#include "ims/model/IMSInteractionZone.h"
#include "ims/views/BgIMSViewExtensions.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Texture;
} // namespace engine

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace zuviva {

/// One banner slot of a screen: the banner at its index of its location's list, with its picture, its countdown,
/// and its action on a tap. It re-reads its banner whenever the in-app message data changes, unless a rotating
/// banner drives it.
class IMSBannerView : public engine::Component, public engine::ui::PointerClickHandler {
public:
    static void Describe(engine::ComponentDescription<IMSBannerView>& description);
    template <typename T>
    static void DescribeBannerView(engine::ComponentDescription<T>& description);

    const std::string& Location() const { return _location; }
    int Index() const { return _index; }
    void SetLocation(std::string location, int index) {
        _location = std::move(location);
        _index = index;
    }
    const IMSInteractionZonePtr& Model() const { return _model; }
    bool IsRotatingBanner() const { return _isRotatingBanner; }
    /// A rotating banner's page follows no data change by itself and takes no tap of its own.
    void SetRotatingBanner(bool value) { _isRotatingBanner = value; }

    /// Takes the banner at the index of the location's list, if there is one, and loads it.
    void UpdateModel();
    void UpdateView();
    bool IsLoadedAndVisible() const;
    /// Runs the banner's action.
    virtual void OnButtonClicked();
    void OnPointerClick(engine::ui::PointerData&) override;

    /// Raised with the index.
    engine::Event<int> OnNoBanner;
    engine::Event<int> OnBannerDataArrived;
    engine::Event<int> OnTimerExpired;
    /// Raised whenever what the view shows may have changed.
    engine::Event<> onViewChange;

protected:
    void OnStart() override;
    void OnDestroyed() override;
    /// The time left as the countdown writes it.
    virtual std::string FormatTimeLeft(std::int64_t seconds) const;
    /// The base that the banner's picture is under: the content server's base address.
    virtual BgIMSViewExtensions::PictureBase PictureRoot() const;

    /// Counts the zone's offer down in `text`, showing `timer` (and the text) while the offer is visible; the end
    /// raises `OnTimerExpired`. A bundle's timer shows only for a view limit marked visible.
    engine::Task<> Countdown(IMSInteractionZonePtr zone, engine::Ref<engine::Node> timer,
                             engine::Ref<engine::ui::Text> text, bool needsVisibleMark);

private:
    /// After the setting's seconds without a picture, tells the host so that it can show its default one.
    engine::Task<> LoadTimeout(int seconds, int run);
    engine::Task<> LoadPicture(IMSInteractionZonePtr zone);
    engine::Task<> PrepareAfterLaunch(std::shared_ptr<engine::Texture> texture);
    /// A bundle banner: its content in place of the picture, its figures, countdown and sound filled in here.
    engine::Task<> LoadBundle(IMSInteractionZonePtr zone);
    void ShowLoader(bool shown);
    /// The button that the view's parent carries, when it has one, takes taps only while a banner is there.
    void SetParentButtonInteractable(bool interactable);

    std::string _location;
    int _index = 0;
    bool _destroyOnTimerExpired = false;
    engine::Ref<engine::Node> _loader;
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::Node> _timer;
    engine::Ref<engine::ui::Text> _timerText;
    engine::Ref<engine::Node> _content;

    IMSInteractionZonePtr _model;
    bool _isRotatingBanner = false;
    bool _subscribed = false;
    /// Bumped to stop the running load time-out.
    int _loadTimeoutRun = 0;
};

template <typename T>
void IMSBannerView::DescribeBannerView(engine::ComponentDescription<T>& description) {
    description.Field("_location", engine::ui::Inherited<T>(&IMSBannerView::_location))
        .Field("_index", engine::ui::Inherited<T>(&IMSBannerView::_index))
        .Field("_destroyOnTimerExpired", engine::ui::Inherited<T>(&IMSBannerView::_destroyOnTimerExpired))
        .Field("_loader", engine::ui::Inherited<T>(&IMSBannerView::_loader))
        .Required("_image", engine::ui::Inherited<T>(&IMSBannerView::_image))
        .Field("_timer", engine::ui::Inherited<T>(&IMSBannerView::_timer))
        .Field("_timerText", engine::ui::Inherited<T>(&IMSBannerView::_timerText))
        .Action("OnButtonClicked", &T::OnButtonClicked);
}

} // namespace zuviva
