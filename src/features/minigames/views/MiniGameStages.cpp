/*
 * Draws the way through a tier: a row of stage markers, the player's avatar on the current stage
 * and a flag on the furthest one reached. MiniGameStagesView collects the markers and works only
 * when their number equals the model's StagesAmount. Each refresh drops its old listeners, sets
 * everything up again and then follows the model's changes with animation.
 * MiniGameAvatar::MoveAvatar advances the model's stage but does not move a node itself; the track
 * does that on onCurrentStageChanged, while each marker restyles itself on the same event. The
 * avatar and flag are looked up from the track's grandparent.
 */
#include "features/minigames/views/MiniGameStages.h"

#include "engine/anim/animator/Animator.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "features/framework/host/adapter/GameAdapter.h"
#include "features/framework/host/support/SharedContentContainer.h"
#include "ui/assets/TemplateRef.h"

#include <algorithm>

namespace zuviva {

namespace {

/// Puts a node at a point of the world. A UI node's rectangle owns its position: it takes the new one over, or the
/// next layout of the screen would put the node back where its template has it.
void PlaceAt(engine::Node& node, glm::vec3 world) {
    node.SetWorldPosition(world);
    if (const auto rect = node.GetComponent<engine::RectTransform>())
        rect->AdoptPosition();
}

} // namespace
using MiniGameViews::PlayState;
using MiniGameViews::Show;

void MiniGameStageView::Describe(engine::ComponentDescription<MiniGameStageView>& description) {
    description.Field("_number", &MiniGameStageView::_number)
        .Required("_safeStageObject", &MiniGameStageView::_safeStageObject)
        .Required("_regularStageObject", &MiniGameStageView::_regularStageObject)
        .Field("_anim", &MiniGameStageView::_anim);
}

// Called again at each refresh of the track, so it has to cope with a marker that already has a
// model.
void MiniGameStageView::Init(int idx, bool isSafeStage, std::shared_ptr<MiniGameModel> model) {
    Show(_safeStageObject, isSafeStage);
    Show(_regularStageObject, !isSafeStage);
    // The old subscription is given back to the old model before _model is replaced; otherwise the
    // marker would answer each change twice, or follow a model no longer in use.
    if (_model && _subscription)
        _model->onCurrentStageChanged.Unsubscribe(_subscription);
    _model = std::move(model);
    _subscription = _model->onCurrentStageChanged.Subscribe(*this, [this](int stage) { OnCurrentStageChanged(stage); });
    _idx = idx;
    // Indexes start at 0 and the printed numbers at 1.
    if (auto number = _number.Lock())
        number->SetText(std::to_string(idx + 1));
    // Applies the present stage at once, after _idx is set, because the comparison depends on it.
    OnCurrentStageChanged(_model->CurrentStage);
}

void MiniGameStageView::OnDisabled() {
    // The handle is zeroed as it is given back, so a later Init does not unsubscribe it a second
    // time.
    if (_model && _subscription)
        _model->onCurrentStageChanged.Unsubscribe(std::exchange(_subscription, 0));
}

// Compares the marker's index with the current stage. At stage 2, markers 0 and 1 darken, marker 2
// plays its entry and the rest go idle. The two flags keep a repeated event from playing the
// darkening or the entry again.
void MiniGameStageView::OnCurrentStageChanged(int stage) {
    if (_idx < stage) {
        if (!isDark)
            PlayState(_anim, ANIM_STATE_DARKEN);
        isDark = true;
        return;
    }
    // While the game is pending, the current stage falls through to idle like those ahead of it.
    if (_idx == stage && _model && _model->State != MiniGameModel::MINIGAME_STATE_PENDING) {
        if (!entered)
            PlayState(_anim, ANIM_STATE_ENTRY);
        isDark = false;
        entered = true;
        return;
    }
    PlayState(_anim, ANIM_STATE_IDLE);
    isDark = false;
    entered = false;
}

void MiniGameFlagView::Describe(engine::ComponentDescription<MiniGameFlagView>& description) {
    description.Field("_scaleLarge", &MiniGameFlagView::_scaleLarge).Field("_anim", &MiniGameFlagView::_anim);
}

// The growing animation needs a new position as well as animate, so repeated calls for the same
// marker leave the flag still. The scale is set each time, which brings a flag back to normal size
// when it leaves the last stage.
void MiniGameFlagView::SetPosition(glm::vec3 position, bool animate, bool enlarge) {
    auto node = GetNode().Lock();
    if (!node)
        return;
    node->SetLocalScale(glm::vec3(enlarge ? _scaleLarge : 1.0f));
    PlaceAt(*node, position);
    if (position != _pos && animate)
        PlayState(_anim, ANIM_STATE_GROW);
    _pos = position;
}

void MiniGameStagesView::Describe(engine::ComponentDescription<MiniGameStagesView>& description) {
    description.Required("_stages", &MiniGameStagesView::_stagesRoot);
}

// The root's child order gives the stage indexes. The check for an empty list lets SetModel call
// this early without the markers being added twice.
void MiniGameStagesView::OnCreated() {
    if (auto root = _stagesRoot.Lock(); root && _stages.empty())
        for (const auto& child : root->Children())
            if (auto stage = child->GetComponent<MiniGameStageView>())
                _stages.push_back(stage);
}

void MiniGameStagesView::OnStart() {
    if (!_model || !_isOn)
        return;
    // Places both again at the end of the frame, when the marker positions may differ from those
    // read in SetModel. The coroutine holds a reference and does nothing if the track has gone by
    // then.
    std::ignore = [](engine::Ref<MiniGameStagesView> track) static -> engine::Task<> {
        co_await engine::FrameEnd();
        if (auto live = track.Lock()) {
            live->SetAvatarPosition(false, {});
            live->SetFlag(false);
        }
    }(engine::Ref<MiniGameStagesView>::From(*this));
}

void MiniGameStagesView::SetModel(std::shared_ptr<MiniGameModel> model) {
    // The view may get its model before it is first woken, behind the loading view.
    OnCreated();
    _model = std::move(model);
    Listen(_model->onRefreshModel, [this] { RefreshView(); });
    RefreshView();
}

void MiniGameStagesView::StopTrackListeners() {
    for (auto& stop : std::exchange(_trackListeners, {}))
        stop();
}

void MiniGameStagesView::RefreshView() {
    if (!_model)
        return;
    // A track with 10 markers serves a plan of 10 stages; for any other number it hides and
    // listens for nothing but the next refresh.
    _isOn = _model->StagesAmount == static_cast<int>(_stages.size());
    Show(this, _isOn);
    // Done before the early return, so a track that has just been switched off stops reacting to
    // stage, flag and state changes.
    StopTrackListeners();
    engine::LogInfo("MiniGameStagesView.SetModel: _isOn: {}", _isOn ? "True" : "False");
    if (!_isOn)
        return;
    Init();
    // The closure keeps the model it subscribed to: by the time it runs, SetModel may already have
    // put another in _model.
    const auto model = _model;
    const auto stage = model->onCurrentStageChanged.Subscribe(*this, [this](int) { SetAvatarPosition(true, {}); });
    const auto flag = model->onMaxStageUpdated.Subscribe(*this, [this] { SetFlag(true); });
    const auto state = model->onStateChanged.Subscribe(*this, [this](const std::string&) { OnStateChange(); });
    _trackListeners.push_back([model, stage, flag, state] {
        model->onCurrentStageChanged.Unsubscribe(stage);
        model->onMaxStageUpdated.Unsubscribe(flag);
        model->onStateChanged.Unsubscribe(state);
    });
}

void MiniGameStagesView::Init() {
    // SafeStages counts from 1, hence i + 1: an entry of 5 makes the marker at index 4 safe, the
    // one numbered 5.
    for (int i = 0; i < static_cast<int>(_stages.size()); ++i)
        if (auto stage = _stages[static_cast<std::size_t>(i)].Lock())
            stage->Init(i, std::ranges::find(_model->SafeStages, i + 1) != _model->SafeStages.end(), _model);
    SetAvatarPosition(false, {});
    SetFlag(false);
    OnStateChange();
}

// An index out of range or a marker that has gone gives the world's origin, so callers clamp their
// index first.
glm::vec3 MiniGameStagesView::MarkerPosition(int index) const {
    if (index < 0 || index >= static_cast<int>(_stages.size()))
        return glm::vec3(0);
    auto stage = _stages[static_cast<std::size_t>(index)].Lock();
    auto node = stage ? stage->GetNode().Lock() : nullptr;
    return node ? node->WorldPosition() : glm::vec3(0);
}

engine::Ref<MiniGameAvatar> MiniGameStagesView::Avatar() {
    if (_avatar)
        return _avatar;
    auto node = GetNode().Lock();
    auto parent = node ? node->Parent() : engine::Ref<engine::Node>{};
    auto grandparent = parent ? parent->Parent() : engine::Ref<engine::Node>{};
    // Among the shown objects only, and a miss is not kept: the avatar may show later.
    if (grandparent)
        _avatar = grandparent->GetComponentInChildren<MiniGameAvatar>();
    return _avatar;
}

engine::Ref<MiniGameFlagView> MiniGameStagesView::Flag() {
    if (_flag)
        return _flag;
    auto node = GetNode().Lock();
    auto parent = node ? node->Parent() : engine::Ref<engine::Node>{};
    auto grandparent = parent ? parent->Parent() : engine::Ref<engine::Node>{};
    if (grandparent)
        _flag = grandparent->GetComponentInChildren<MiniGameFlagView>(true);
    // Hidden when first found, so it does not show at its template's place; SetFlag then decides
    // whether it appears.
    if (auto flag = _flag.Lock())
        Show(flag.get(), false);
    return _flag;
}

void MiniGameStagesView::SetAvatarPosition(bool animate, std::function<void()> onComplete) {
    if (_stages.empty() || !_model)
        return;
    // Clamped, so a stage count beyond the track leaves the avatar on the last marker.
    const int target = std::clamp(_model->CurrentStage, 0, static_cast<int>(_stages.size()) - 1);
    auto avatar = Avatar().Lock();
    if (!animate) {
        if (auto node = avatar ? avatar->GetNode().Lock() : nullptr)
            PlaceAt(*node, MarkerPosition(target));
        _lastStage = target;
        if (onComplete)
            onComplete();
        return;
    }
    auto positions = std::make_shared<std::deque<glm::vec3>>();
    // Walks over each marker in between: from stage 2 to 5 the list holds markers 3, 4 and 5. A
    // stage that is unchanged or lower gives an empty list, so nothing moves and onComplete runs
    // at once.
    for (int i = _lastStage + 1; i <= target; ++i)
        positions->push_back(MarkerPosition(i));
    // Set before the walk ends, so a further change during it adds just the markers after this
    // target.
    _lastStage = target;
    MoveAvatar(std::move(positions), std::move(onComplete));
}

// Moves one marker at a time: each finished tween calls this again with the same shared queue
// until it is empty. If the avatar disappears, onComplete runs at the next step; if the track
// itself has gone, the chain ends without it.
void MiniGameStagesView::MoveAvatar(std::shared_ptr<std::deque<glm::vec3>> positions,
                                    std::function<void()> onComplete) {
    auto avatar = Avatar().Lock();
    auto node = avatar ? avatar->GetNode() : engine::Ref<engine::Node>{};
    if (positions->empty() || !node) {
        if (onComplete)
            onComplete();
        return;
    }
    const auto next = positions->front();
    positions->pop_front();
    // Despite its name the value is used as seconds per marker, so a larger one makes a slower
    // walk.
    engine::Tweens::Move(node, next, engine::Seconds{avatar->movementSpeed()})
        .OnComplete([self = engine::Ref<MiniGameStagesView>::From(*this), positions, onComplete] {
            if (auto live = self.Lock())
                live->MoveAvatar(positions, onComplete);
        });
}

void MiniGameStagesView::SetFlag(bool animate) {
    if (_stages.empty() || !_model)
        return;
    const int last = static_cast<int>(_stages.size()) - 1;
    const int target = std::clamp(_model->MaxStageReached, 0, last);
    auto flag = Flag().Lock();
    if (!flag)
        return;
    // No stage passed, no flag: also when a fresh tier follows one that had planted it further on.
    Show(flag.get(), _model->MaxStageReached > 0);
    if (_model->MaxStageReached <= 0)
        return;
    // The clamp makes a count past the track count as the last marker, where the flag is also
    // enlarged: with 10 markers, 9 and 12 both land on index 9.
    flag->SetPosition(MarkerPosition(target), animate, target == last);
}

void MiniGameStagesView::OnStateChange() {
    if (auto flag = Flag().Lock(); flag && _model && _model->MaxStageReached > 0)
        Show(flag.get(), true);
    SetFlag(true);
}

void MiniGameAvatar::Describe(engine::ComponentDescription<MiniGameAvatar>& description) {
    description.Field("_movementSpeed", &MiniGameAvatar::_movementSpeed).Field("_clipMove", &MiniGameAvatar::_clipMove);
}

void MiniGameAvatar::SetModel(std::shared_ptr<MiniGameModel> model) {
    _model = std::move(model);
    Listen(_model->onStateChanged, [this](const std::string& state) { UpdateView(state); });
    Listen(_model->onRefreshModel, [this] { UpdateView(_model->State); });
    // Made before UpdateView, which hides children, so that a new avatar is hidden too when the
    // state calls for it.
    InstantiateAvatar();
    UpdateView(_model->State);
}

// Makes the avatar once; later calls return at once. A missing container or a failure is logged
// and does not stop the rest of the view.
void MiniGameAvatar::InstantiateAvatar() {
    if (avatarObject)
        return;
    auto adapter = GameAdapter::Instance();
    auto container = adapter ? adapter->GetContentContainer<SharedContentContainer>() : nullptr;
    if (!container) {
        engine::LogWarning("[MiniGame] No shared content container for the avatar");
        return;
    }
    try {
        avatarObject = TemplateRef(container->AvatarView()).Instantiate(GetNode());
        adapter->InitializePlayerAvatar(avatarObject);
    } catch (const std::exception& error) {
        engine::LogWarning("[MiniGame] The avatar could not be made: {}", error.what());
    }
}

void MiniGameAvatar::UpdateView(const std::string& state) {
    const bool hidden =
        state == MiniGameModel::MINIGAME_STATE_PENDING || state == MiniGameModel::MINIGAME_STATE_COOLDOWN;
    // Hides the children and leaves this node itself on: the track's search for the avatar covers
    // shown objects only, and would miss it otherwise.
    for (const auto& child : GetNode()->Children())
        Show(child, !hidden);
}

// A win that skips 2 stages takes 3 steps, any other win one. A quantity of 50 on a track of 10 is
// held to 10, giving 11 steps, and the loop still ends at the last stage.
engine::Task<> MiniGameAvatar::MoveAvatar() {
    if (!_model)
        co_return;
    int steps = 1;
    // The stages skipped and the one after them; the server's count is held to the stages there are, since the walk
    // ends at the last one whatever it names.
    if (MiniGameGoodsUtilities::IsSkipLevelItem(_model->NextStageWonGoods))
        steps = static_cast<int>(std::clamp<std::int64_t>(_model->NextStageWonGoods.Goods.front()->Quantity, 0,
                                                          std::max(_model->StagesAmount, 0))) +
                1;
    // Keeps the walk on one model even if SetModel replaces _model during a wait.
    const auto model = _model;
    for (int step = 0; step < steps; ++step) {
        MiniGameViews::PlayClip(_clipMove);
        model->AddToCurrentStage(1);
        // Spaces the steps out, so the stage changes come one after another and not all at once.
        co_await engine::Delay(engine::Seconds{_movementSpeed}, DestroyToken());
        // Tested after the wait, so the step onto the last stage gets its full time too.
        if (model->IsLastStage())
            break;
    }
}

} // namespace zuviva
