/*
 * Fills one banner slot: it looks up the banner at the view's index in its location's list, loads
 * a picture or a bundle for it, puts the result under its own node and lets an injector work on
 * it. UpdateModel picks the banner and UpdateView starts the load, whose coroutine ends by raising
 * the events that hosts listen to. m_model doubles as the mark of the load that still counts,
 * since a load whose zone is no longer the model gives up. m_timerRun does the same for
 * countdowns: raising it puts the running one out of date.
 */
#include "ims/views/IMSBannerView_v2.h"

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "ims/IMSController.h"
#include "ims/banners/BannerBundle.h"
#include "ims/banners/BannerContent.h"
#include "ims/banners/IMSBannerInjector.h"
#include "ims/views/BgIMSViewExtensions.h"
#include "ui/views/controls/ButtonsOverView.h"

namespace zuviva {

void IMSBannerView_v2::Describe(engine::ComponentDescription<IMSBannerView_v2>& description) {
    using V = IMSBannerView_v2;
    description.Field("m_linked_button", &V::m_linked_button)
        .Field("m_location", &V::m_location)
        .Field("m_index", &V::m_index)
        .Field("m_destroyOnTimerExpired", &V::m_destroyOnTimerExpired)
        .Field("m_viewTemplate", &V::m_viewTemplate)
        .Field("m_clickProtectionDelay", &V::m_clickProtectionDelay)
        .Field("m_loader", &V::m_loader)
        .Action("TimerExpireFunction", &V::TimerExpireFunction);
}

void IMSBannerView_v2::SetLocation(std::string location) {
    m_location = std::move(location);
    UpdateModel();
}

void IMSBannerView_v2::OnEnabled() {
    auto engine = IMSController::Instance();
    // Enabling can happen many times, so the flag keeps one subscription; a second would read the
    // banner twice for each change. Without a controller the flag stays false and the next
    // enabling tries again.
    if (engine && !m_subscribed) {
        m_subscribed = true;
        engine->IMSEventDataChanged.Subscribe(*this, [this] { UpdateModel(); });
    }
    if (engine && engine->HasEvents())
        UpdateModel();
}

void IMSBannerView_v2::OnDestroyed() {
    ++m_timerRun;
    engine::Component::OnDestroyed();
}

void IMSBannerView_v2::UpdateModel() {
    if (m_location.empty())
        m_location = "Error";
    engine::LogInfo("Got update event for location {}", m_location);
    auto engine = IMSController::Instance();
    if (!engine)
        return;
    const auto& lists = engine->BannersByLocations();
    const auto found = lists.find(m_location);
    // The index counts from zero within the location's list: with three banners 2 is the last one,
    // while 3 or a negative index takes the no-banner path below.
    if (found != lists.end() && m_index >= 0 && static_cast<std::size_t>(m_index) < found->second.size()) {
        m_model = found->second[static_cast<std::size_t>(m_index)];
        SetParentButtonInteractable(true);
        UpdateView();
        OnBannerDataArrived.Raise(m_index);
        return;
    }
    engine::LogInfo("No IMS banner location: {}", m_location);
    // A banner taken back, as a paid bonus is, leaves nothing on screen to tap.
    if (m_model) {
        // Clearing the model makes a load still under way find that its zone no longer matches, so
        // it places nothing. The content may be empty here, as when that load had not finished.
        m_model.reset();
        m_injector.reset();
        ++m_timerRun;
        if (m_content)
            m_content->Destroy();
        m_content = {};
    }
    OnNoBanner.Raise(m_index);
    ShowLoader(false);
    SetParentButtonInteractable(false);
}

void IMSBannerView_v2::UpdateView() {
    if (!m_model)
        return;
    ShowLoader(true);
    engine::LogInfo("Loading graphics for banner with location: {}", m_location);
    if (m_model->isAssetBundle)
        std::ignore = LoadBundle(m_model);
    else
        std::ignore = LoadPicture(m_model);
}

void IMSBannerView_v2::Place(std::shared_ptr<engine::Node> content) {
    for (auto& child : GetNode()->Children())
        child->Destroy();
    // The old content's countdown must not go on once its nodes are gone.
    ++m_timerRun;
    GetNode()->AddChild(content);
    m_content = engine::Ref<engine::Node>::From(*content);
    if (auto rect = m_content->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({0, 0});
    m_content->SetLocalPosition(glm::vec3(0));
    m_content->SetLocalScale(glm::vec3(1));
}

void IMSBannerView_v2::RebindLinkedButton() {
    if (!m_linked_button)
        return;
    // Clearing first keeps refreshes from stacking handlers, so one tap runs one action; it also
    // drops handlers that others added to the button. The handler reads m_model at the tap, and so
    // runs the banner of that moment.
    m_linked_button->clicked.Clear();
    m_linked_button->clicked.Subscribe(*this, [this] {
        if (auto engine = IMSController::Instance(); engine && m_model)
            engine->ExecuteAction(m_model, 0);
    });
}

engine::Task<> IMSBannerView_v2::LoadPicture(IMSInteractionZonePtr zone) {
    auto picture = co_await BgIMSViewExtensions::LoadIMSSprite(zone, BgIMSViewExtensions::PictureBase::ContentServer);
    // The model may have changed while the picture loaded; the late result is then dropped before
    // it touches the loader or the slot.
    if (!GetNode() || zone != m_model)
        co_return;
    ShowLoader(false);
    if (!m_linked_button) {
        if (!picture)
            co_return;
        auto node = engine::Node::Create("Image");
        auto rect = node->AddComponent<engine::RectTransform>();
        auto image = node->AddComponent<engine::ui::Image>();
        // The pointer feedback only: the tap is the host's, or the linked button's.
        node->AddComponent<ButtonsOverView>();
        image->SetSprite(std::move(*picture));
        image->SetNativeSize();
        // The picture stands on the view's lower anchor, whatever its height.
        if (auto own = GetNode()->GetComponent<engine::RectTransform>())
            rect->SetPivot(own->AnchorMin());
        // Place puts the anchored position at zero, which is where the pivot lands: with a lower
        // anchor of (0.5, 0) the picture's bottom centre rests there and it grows upwards.
        Place(node.Lock());
    } else {
        RebindLinkedButton();
    }
    std::shared_ptr<IMSBannerInjector> injector;
    if (IMSInjectorFactory::Instance())
        injector = IMSInjectorFactory::CreateByLocation(zone->location);
    // With a linked button no node is placed here, so the content may be empty; the injector is
    // then kept and announced without being asked to inject.
    if (injector && m_content)
        injector->InjectGraphics(engine::Ref<IMSBannerView_v2>::From(*this), m_content, zone);
    m_injector = injector;
    OnInjectionCompleted.Raise(injector);
    BgIMSViewExtensions::TrackBannerImpression(zone);
    OnBannerLoaded.Raise(m_index);
}

engine::Task<> IMSBannerView_v2::LoadBundle(IMSInteractionZonePtr zone) {
    auto content = BannerBundle::Build(co_await BannerBundle::Load(zone));
    if (!GetNode() || zone != m_model)
        co_return;
    ShowLoader(false);
    // An empty result leaves the slot without new content, and neither the impression nor the
    // loaded event follows.
    if (!content)
        co_return;
    Place(content);
    RebindLinkedButton();
    std::shared_ptr<IMSBannerInjector> injector;
    if (IMSInjectorFactory::Instance())
        injector = IMSInjectorFactory::CreateByTemplate(zone->templateId);
    if (injector)
        injector->Inject(engine::Ref<IMSBannerView_v2>::From(*this), m_content, zone, m_viewTemplate);
    m_injector = injector;
    OnInjectionCompleted.Raise(injector);
    BgIMSViewExtensions::TrackBannerImpression(zone);
    OnBannerLoaded.Raise(m_index);
}

void IMSBannerView_v2::CancelDoubleClick() {
    std::ignore = ProtectClicks();
}

engine::Task<> IMSBannerView_v2::ProtectClicks() {
    m_duringDelay = true;
    // Counted in real time, so a slowed or paused game clock does not stretch the delay.
    co_await engine::DelayRealtime(engine::Seconds(m_clickProtectionDelay), DestroyToken());
    m_duringDelay = false;
}

void IMSBannerView_v2::TimerExpireFunction() {
    engine::LogInfo("Timer Expired Function");
}

void IMSBannerView_v2::ManageTimer(IMSInteractionZonePtr zone, engine::Ref<engine::Node> timerBg,
                                   engine::Ref<engine::Node> timerText) {
    std::ignore = RunTimer(std::move(zone), std::move(timerBg), std::move(timerText));
}

engine::Task<> IMSBannerView_v2::RunTimer(IMSInteractionZonePtr zone, engine::Ref<engine::Node> timerBg,
                                          engine::Ref<engine::Node> timerText) {
    // Each countdown takes a new number: if this one is run 4 and Place or another call moves
    // m_timerRun to 5, the check handed over below turns false. The check tests self first,
    // because the view may be gone when it is asked.
    const int run = ++m_timerRun;
    auto text = timerText ? timerText->GetComponentInChildren<engine::ui::Text>(true) : engine::Ref<engine::ui::Text>{};
    auto self = engine::Ref<IMSBannerView_v2>::From(*this);
    const bool ranOut = co_await BannerBundle::Countdown(
        std::move(zone), std::move(timerBg), std::move(text), [self, run] { return self && self->m_timerRun == run; },
        [](std::int64_t seconds) { return GetStringTimeFromTimeDiff(static_cast<double>(seconds)); }, DestroyToken());
    if (ranOut && GetNode())
        OnTimerExpired.Raise(m_index);
}

void IMSBannerView_v2::SetParentButtonInteractable(bool interactable) {
    auto parent = GetNode()->Parent();
    if (!parent)
        return;
    if (auto button = parent->GetComponent<engine::ui::Button>())
        button->SetInteractable(interactable);
}

void IMSBannerView_v2::ShowLoader(bool shown) {
    if (m_loader)
        m_loader->SetActive(shown);
}

} // namespace zuviva
