/*
 * Answers what features ask of their host by passing it on to the app's popup queue, command
 * dispatcher, comms, in-app messages and audio. An overlay is a clone of the frame held by the
 * shared content container: the clone is queued, the content is placed inside it, and the caller
 * gets a handle that does not keep the frame alive. ShowLoading takes the same path and keeps its
 * handle in _loading, so that CloseLoading can remove exactly that frame. The frame and the handle
 * both report an empty node once the popup is closing, which is how callers learn that it has
 * gone.
 */
#include "features/minigames/app/ZuvivaAdapter.h"

#include "assets/InstallAssets.h"
#include "comms/connection/CommsController.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/shell/AppMessages.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "features/framework/host/support/SharedContentContainer.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/service/BgIMSController.h"
#include "ui/assets/TemplateRef.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "zuviva/match/services/AudioController.h"

#include <charconv>
#include <cmath>

namespace zuviva {

namespace {

/// The adapter's handle of an overlay frame: it names the frame weakly, so that a closed frame is no frame.
class OverlayHandle final : public IQuorvalePopupRef {
public:
    explicit OverlayHandle(engine::Ref<ZuvivaQuorvaleOverlayWrapper> frame) : _frame(std::move(frame)) {}

    // Closing through the handle after the frame has gone does nothing, so callers need not track
    // who closed it first.
    void Close() override {
        if (auto frame = _frame.Lock())
            frame->Close();
    }
    // This call and the next two go straight through the reference without locking it, so they
    // need a frame that is still alive.
    void SetTitle(const std::string& titleText) override { _frame->SetTitle(titleText); }
    void SetCloseButtonState(bool state) override { _frame->SetCloseButtonState(state); }
    void AddContent(const std::string& content) override { _frame->AddContent(content); }
    engine::Ref<engine::Node> Content() const override {
        auto frame = _frame.Lock();
        return frame ? frame->Content() : engine::Ref<engine::Node>{};
    }
    engine::Ref<engine::Node> GameObject() const override {
        auto frame = _frame.Lock();
        return frame ? frame->GameObject() : engine::Ref<engine::Node>{};
    }
    // Not part of the popup interface: CloseLoading needs the frame itself to name it to the
    // queue, and casts to this class to get it.
    engine::Ref<ZuvivaQuorvaleOverlayWrapper> Frame() const { return _frame; }

private:
    engine::Ref<ZuvivaQuorvaleOverlayWrapper> _frame;
};

// Showing an overlay is impossible without a queue, so its absence is an error here. CloseLoading
// asks for the current queue directly, because without one it has nothing to do.
BgPopupManager& Queue() {
    auto queue = BgPopupManager::Current();
    if (!queue)
        throw std::logic_error("The mini-game's overlay needs the app's popup queue");
    return *queue;
}

} // namespace

void ZuvivaQuorvaleOverlayWrapper::Describe(engine::ComponentDescription<ZuvivaQuorvaleOverlayWrapper>& description) {
    DescribePopupBase(description);
}

// The flag is set before the base class starts closing, so a second call, even one made during the
// first, returns at once.
void ZuvivaQuorvaleOverlayWrapper::Close() {
    if (std::exchange(_closed, true))
        return;
    BgPopupBase::Close();
}

// The node may still exist while the popup closes, but it is no longer handed out. Both tests are
// needed, since closing can also begin in the base class without passing through Close above.
engine::Ref<engine::Node> ZuvivaQuorvaleOverlayWrapper::GameObject() const {
    if (_closed || IsClosing())
        return {};
    return GetNode();
}

void ZuvivaQuorvaleOverlayWrapper::SetTitle(const std::string&) {
    throw NotImplementedError();
}

void ZuvivaQuorvaleOverlayWrapper::SetCloseButtonState(bool) {
    throw NotImplementedError();
}

// Content() gives the node placed last; a second call does not remove the first one from the
// frame.
void ZuvivaQuorvaleOverlayWrapper::AddContent(const std::string& content) {
    _content = TemplateRef(content).Instantiate(GetNode());
}

void LoadingPrefab::Describe(engine::ComponentDescription<LoadingPrefab>& description) {
    description.Required("loadingText", &LoadingPrefab::loadingText)
        .Required("progressBar", &LoadingPrefab::progressBar)
        .Field("progressBarWidth", &LoadingPrefab::progressBarWidth);
}

// The full width is measured on the bar's parent, because UpdateProgress resizes the bar itself.
// If the parent has no rectangle, the width set in the template stays.
void LoadingPrefab::OnStart() {
    auto bar = progressBar.Lock();
    auto parent = bar ? bar->Parent().Lock() : nullptr;
    if (auto rect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr)
        progressBarWidth = rect->Size().x;
    // A download reports from its first frame, before the bar could be measured.
    UpdateProgress(_progress);
}

// The value is kept so that OnStart can apply it again once the width is known. With a width of
// 400, 0.125 shows 12% and a bar of 50, and 0.375 shows 38% and a bar of 150. The range is
// expected to be 0 to 1, as nothing here clamps it.
void LoadingPrefab::UpdateProgress(float progress) {
    _progress = progress;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const auto percent = static_cast<long>(std::nearbyint(static_cast<double>(progress) * 100.0));
    if (auto text = loadingText.Lock())
        text->SetText(std::to_string(percent) + "%");
    auto bar = progressBar.Lock();
    if (auto rect = bar ? bar->GetComponent<engine::RectTransform>() : nullptr)
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, progressBarWidth * progress);
}

void ZuvivaAdapter::Describe(engine::ComponentDescription<ZuvivaAdapter>& description) {
    description.Required("_miniGameLoadingPrefab", &ZuvivaAdapter::_miniGameLoadingPrefab);
}

void ZuvivaAdapter::OnCreated() {
    GameAdapter::OnCreated();
    CollectContainers();
}

// The first search that finds something is final, and containers added later are not picked up. A
// search that finds none leaves the list empty, so the next call tries again.
void ZuvivaAdapter::CollectContainers() {
    if (!contentContainers.empty())
        return;
    if (auto node = GetNode().Lock())
        for (const auto& container : node->GetComponentsInChildren<QuorvaleContentContainerBase>(true))
            contentContainers.push_back(container);
}

std::shared_ptr<IQuorvalePopupRef> ZuvivaAdapter::ShowPopup(const std::string&, bool, const engine::Rect&,
                                                            const std::string&) {
    throw NotImplementedError();
}

// The title and the close-button flag are ignored. The containers are collected here as well,
// since an overlay may be asked for before OnStart has run.
std::shared_ptr<IQuorvalePopupRef> ZuvivaAdapter::ShowOverlay(const std::string&, bool, const std::string& content) {
    CollectContainers();
    auto container = GetContentContainer<SharedContentContainer>();
    if (!container)
        throw std::logic_error("The app's adapter has no shared content container");
    const auto wrapper = container->OverlayWrapper();
    auto templateFrame = wrapper ? wrapper->GameObject() : engine::Ref<engine::Node>{};
    // The container's frame serves as a pattern and is cloned, so it remains for the next overlay.
    auto frameNode = templateFrame ? templateFrame->Clone() : engine::Ref<engine::Node>{};
    auto frame = frameNode ? frameNode->GetComponent<ZuvivaQuorvaleOverlayWrapper>() : nullptr;
    // A missing wrapper, node, clone or component all end here, since each step above passes its
    // null on.
    if (!frame)
        throw std::logic_error(std::string(SharedContentContainer::OVERLAY_WRAPPER_ERROR));
    auto rect = frameNode->GetComponent<engine::RectTransform>();
    // The size is noted before queueing and put back after it, so the frame keeps the template's
    // size whatever AddPopUp does to it.
    const auto size = rect ? rect->SizeDelta() : glm::vec2{};
    Queue().AddPopUp(engine::Ref<engine::Component>(frame), true);
    if (rect)
        rect->SetSizeDelta(size);
    auto handle = std::make_shared<OverlayHandle>(frame);
    handle->AddContent(content);
    return handle;
}

// Any earlier loading view is closed first, so the adapter tracks one at a time. The new handle is
// stored before the view is checked, so if this throws, CloseLoading can still remove the frame.
std::function<void(float)> ZuvivaAdapter::ShowLoading() {
    CloseLoading();
    _loading = ShowOverlay({}, true, _miniGameLoadingPrefab);
    auto content = _loading->Content();
    auto view = content ? content->GetComponentInChildren<LoadingPrefab>(true) : nullptr;
    if (!view)
        throw std::logic_error("The loading view has no LoadingPrefab");
    // The callback may outlive the view; progress reported after that is dropped.
    return [view = engine::Ref<LoadingPrefab>(view)](float progress) {
        if (auto live = view.Lock())
            live->UpdateProgress(progress);
    };
}

// The handle is taken out of _loading before the queue is asked to close, so a repeated call finds
// nothing to do.
void ZuvivaAdapter::CloseLoading() {
    auto loading = std::exchange(_loading, nullptr);
    auto handle = std::dynamic_pointer_cast<OverlayHandle>(loading);
    auto frame = handle ? handle->Frame().Lock() : nullptr;
    if (!frame)
        return;
    if (auto queue = BgPopupManager::Current())
        std::ignore = queue->ClosePopUp(engine::Ref<engine::Component>(frame));
}

void ZuvivaAdapter::ShowMessagePopup(const std::string& message) {
    app_popups::ShowMessage({.description = message, .buttons = {{.caption = "OK"}}});
}

// The whole text must be one integer that fits an int. "46" is accepted, while "46a", " 46", "+46"
// and an empty text throw, as from_chars skips no spaces and takes no plus sign. The check comes
// first, so a bad id throws even when there is no message controller.
void ZuvivaAdapter::TriggerIMSEvent(const std::string& eventID, bool deleteAfterTriggering) {
    int id = 0;
    const auto [end, error] = std::from_chars(eventID.data(), eventID.data() + eventID.size(), id);
    if (error != std::errc{} || end != eventID.data() + eventID.size() || eventID.empty())
        throw std::invalid_argument("Input string was not in a correct format: " + eventID);
    if (Bg::C().ims)
        Bg::C().ims->TriggerEvent(id, deleteAfterTriggering);
}

// A value that is not an object, a missing "evs" and a null one are treated alike: reported and
// dropped, without throwing.
void ZuvivaAdapter::AddIMSEvent(const engine::Json& imsJsonObject) {
    const auto* events = imsJsonObject.IsObject() ? imsJsonObject.Find("evs") : nullptr;
    if (!events || events->IsNull()) {
        Bg::ReportError("ZuvivaAdapter -> AddIMSEvent: json object is null");
        return;
    }
    if (auto handler = Bg::C().ims ? Bg::C().ims->imsHandler() : nullptr)
        handler->ParseEvents(*events, true);
}

void ZuvivaAdapter::RegisterCommand(const std::string& code, std::shared_ptr<Command> command) {
    Bg::C().commander().RegisterNewCommand(code, std::move(command));
}

void ZuvivaAdapter::SendMessage(const MMessage& message) {
    if (Bg::C().comms)
        std::ignore = Bg::C().comms->Send(message);
}

// The queue type is ignored here, in UnlockCommandQueue and in HoldCommandQueue: all three act on
// the app's one dispatcher, so locking for one type holds back the others too.
void ZuvivaAdapter::LockCommandQueue(QueueTypes) {
    Bg::C().commander().Lock();
}

void ZuvivaAdapter::UnlockCommandQueue(QueueTypes) {
    Bg::C().commander().Unlock();
}

CommandLock ZuvivaAdapter::HoldCommandQueue(QueueTypes) {
    return Bg::C().commander().Hold();
}

void ZuvivaAdapter::OnNetworkError(const std::string& command) {
    Bg::ReportError("Network Error for command " + command);
}

std::string ZuvivaAdapter::GetCdnBasePath() {
    return RemoteContentBase();
}

// A null clip is skipped, and the loop flag has no effect. The cast is there because
// PlayExternalSound takes a clip that is not const.
void ZuvivaAdapter::PlayAudioClip(const std::shared_ptr<const engine::AudioClip>& audioClip, bool) {
    if (Bg::C().audio && audioClip)
        Bg::C().audio->PlayExternalSound(std::const_pointer_cast<engine::AudioClip>(audioClip));
}

// The clip is not compared with what is playing: the external sound is stopped whichever clip is
// named.
void ZuvivaAdapter::StopAudioClip(const std::shared_ptr<const engine::AudioClip>&) {
    if (Bg::C().audio)
        Bg::C().audio->StopExternalSound();
}

// The connection is shut down before the restart begins. The restart happens even when there is no
// comms controller.
void ZuvivaAdapter::Relogin() {
    if (Bg::C().comms)
        Bg::C().comms->ShutDown(CommsController::TerminationReason::Cheat);
    Bg::C().RestartApp();
}

// Without a player both the id and the level are 0, so callers must read an id of 0 as nobody
// logged in.
QuorvaleFeatureUserData ZuvivaAdapter::GetUserData() {
    const auto& player = Bg::M().player;
    return {.ID = player ? player->user_id() : 0, .Level = player ? player->level() : 0};
}

} // namespace zuviva
