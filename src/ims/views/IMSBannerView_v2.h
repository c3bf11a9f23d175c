#pragma once

#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "ims/model/IMSInteractionZone.h"

#include <memory>
#include <string>

namespace engine::ui {
class Button;
class Image;
} // namespace engine::ui

namespace zuviva {

class IMSBannerInjector;

/// A banner slot that hands the filling of a bundle banner to the injector of its template ("BBO", "S1") from the
/// screen's injector factory. It reads its banner again each time it is enabled and at every change of the in-app
/// message data.
class IMSBannerView_v2 final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<IMSBannerView_v2>& description);

    const std::string& Location() const { return m_location; }
    /// Also reads the banner again.
    void SetLocation(std::string location);
    int Index() const { return m_index; }
    const IMSInteractionZonePtr& Model() const { return m_model; }
    bool DuringDelay() const { return m_duringDelay; }
    const engine::Ref<engine::Node>& Content() const { return m_content; }

    void UpdateModel();
    void UpdateView();
    /// Blocks further taps for the click protection's delay.
    void CancelDoubleClick();
    void TimerExpireFunction();
    /// Runs the injectors' countdown on this view, so that it ends with the view.
    void ManageTimer(IMSInteractionZonePtr zone, engine::Ref<engine::Node> timerBg,
                     engine::Ref<engine::Node> timerText);

    engine::Event<int> OnNoBanner;
    engine::Event<int> OnBannerDataArrived;
    engine::Event<int> OnBannerLoaded;
    engine::Event<int> OnTimerExpired;
    /// The injector that filled the banner, or none.
    engine::Event<std::shared_ptr<IMSBannerInjector>> OnInjectionCompleted;

protected:
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    engine::Task<> LoadPicture(IMSInteractionZonePtr zone);
    engine::Task<> LoadBundle(IMSInteractionZonePtr zone);
    engine::Task<> ProtectClicks();
    engine::Task<> RunTimer(IMSInteractionZonePtr zone, engine::Ref<engine::Node> timerBg,
                            engine::Ref<engine::Node> timerText);
    void Place(std::shared_ptr<engine::Node> content);
    void RebindLinkedButton();
    void SetParentButtonInteractable(bool interactable);
    void ShowLoader(bool shown);

    engine::Ref<engine::ui::Button> m_linked_button;
    std::string m_location;
    int m_index = 0;
    bool m_destroyOnTimerExpired = false;
    std::string m_viewTemplate;
    float m_clickProtectionDelay = 1.5F;
    engine::Ref<engine::Node> m_loader;

    IMSInteractionZonePtr m_model;
    engine::Ref<engine::Node> m_content;
    /// The injector that the content's handlers call; kept as long as the content lives.
    std::shared_ptr<IMSBannerInjector> m_injector;
    bool m_duringDelay = false;
    bool m_subscribed = false;
    int m_timerRun = 0;
};

} // namespace zuviva
