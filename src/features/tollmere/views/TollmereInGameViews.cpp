/*
 * Shows the board game's points during a match: a bar that fills and wraps, an item that flies
 * toward it, the mark on tiles, and the lobby table's badge. UpdateView writes the plain numbers,
 * hooks its own animations into an animated request and passes the request to the bar's FillBar.
 * The bar animates from the data it remembers and stores the new data when it is done, so the next
 * fill can start from there. The animations are tasks that wait on tweens or clips.
 */
#include "features/tollmere/views/TollmereInGameViews.h"

#include "common/format/FormatUtils.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/widgets/SimpleNotificationView.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

namespace zuviva {

namespace {

/// Waits for every tween to finish; a killed tween counts as finished.
engine::Task<> AllDone(std::vector<engine::Tween> tweens) {
    // The list is captured by value, so the handles last as long as the wait polls them. An empty
    // list is over at once.
    co_await engine::Until(
        [tweens] { return std::ranges::none_of(tweens, [](const engine::Tween& tween) { return tween.IsActive(); }); });
}

engine::Task<> PlayClipOn(engine::Ref<engine::ClipPlayer> player, std::string clip) {
    // Without a player or a clip the step is over at once.
    if (!player || clip.empty())
        co_return;
    co_await player->PlayAsync(clip);
}

} // namespace

void InGameMetaFeatureProgressBar::Describe(engine::ComponentDescription<InGameMetaFeatureProgressBar>& description) {
    using Self = InGameMetaFeatureProgressBar;
    description.Required("currentPointsTxt", &Self::_currentPointsTxt)
        .Required("maxPointsTxt", &Self::_maxPointsTxt)
        .Required("barImage", &Self::_barImage)
        .Field("barFillTweenDuration", &Self::_barFillTweenDuration)
        .Field("barFillTweenEase", &Self::_barFillTweenEase);
}

// The remembered data changes last: ProcessDataAndFillWithAnimation reads _currentData as its
// starting point, so storing the new data earlier would make the animation start at its own end. A
// request without new data leaves the remembered data as it is.
engine::Task<> InGameMetaFeatureProgressBar::FillBar(FillRequest request) {
    std::shared_ptr<ProgressBarData> newData;
    if (auto* animated = std::get_if<FillProgressBarWithAnimationDetails>(&request)) {
        newData = animated->NewData;
        co_await ProcessDataAndFillWithAnimation(*animated);
    } else {
        newData = std::get<FillProgressBarDetails>(request).NewData;
        if (newData)
            FillBarWithoutAnimation(*newData);
    }
    SetCurrentBarData(newData);
}

engine::Task<>
InGameMetaFeatureProgressBar::ProcessDataAndFillWithAnimation(FillProgressBarWithAnimationDetails details) {
    // On a bar's first fill there may be no remembered data either; the start is then 0 of 0,
    // whose progress counts as 0.
    if (!details.PrevData)
        details.PrevData = _currentData;
    if (details.OnFillAnimationStart)
        details.OnFillAnimationStart();
    const auto previous = details.PrevData ? *details.PrevData : ProgressBarData{};
    const auto next = details.NewData ? *details.NewData : ProgressBarData{};
    // Fractions are compared, not points, since the threshold may change. From 40 of 50 (0.8) to
    // 20 of 100 (0.2) the bar runs to 50 of 50, calls OnBarFull, then runs from 0 of 100 to 20 of
    // 100. From 20 of 100 to 50 of 100 it makes one run.
    if (next.Progress() >= previous.Progress()) {
        co_await FillBarWithAnimation(previous, next);
    } else {
        co_await FillBarWithAnimation(previous, {previous.MaxAmountOfPoints, previous.MaxAmountOfPoints});
        if (details.OnBarFull)
            details.OnBarFull();
        co_await FillBarWithAnimation({0, next.MaxAmountOfPoints}, next);
    }
    // A bar that ends full is shown empty again: after 60 of 100 has filled to 100 of 100, it
    // reads 0 of 100. The change is made on a copy, because _currentData still holds the data from
    // before this fill until FillBar stores the new one.
    if (next.IsFull()) {
        auto shown = _currentData ? *_currentData : next;
        shown.CurrentAmountOfPoints = 0;
        FillBarWithoutAnimation(shown);
    }
    if (details.OnFillAnimationEnd)
        details.OnFillAnimationEnd();
}

engine::Task<> InGameMetaFeatureProgressBar::FillBarWithAnimation(ProgressBarData from, ProgressBarData to) {
    FillBarWithoutAnimation(from);
    _maxPointsTxt->SetText(std::to_string(to.MaxAmountOfPoints));
    const engine::Seconds duration{_barFillTweenDuration};
    auto fill = engine::Tweens::Fill(engine::Ref<engine::Component>(_barImage.Get()), to.Progress(), duration);
    auto text = _currentPointsTxt;
    const int start = from.CurrentAmountOfPoints;
    const int end = to.CurrentAmountOfPoints;
    // The tween runs on floats but the text shows whole points: with a start of 80 and t at 87.6,
    // lround(7.6) gives 8 and the text shows 88. The text is locked on each step because it may be
    // destroyed while the tween runs.
    auto count = engine::Tweens::To(
        *this, std::function<float()>([start] { return static_cast<float>(start); }),
        std::function<void(float)>([text, start](float t) {
            if (auto live = text.Lock())
                live->SetText(FormatUtils::FormatBalance(start + static_cast<std::int64_t>(std::lround(t - start))));
        }),
        static_cast<float>(end), duration);
    // Both tweens share one ease and one duration, so the number and the bar's edge stay in step.
    if (!_barFillTweenEase.Empty()) {
        fill.SetEase(_barFillTweenEase);
        count.SetEase(_barFillTweenEase);
    } else {
        fill.SetEase(engine::Ease::Linear);
        count.SetEase(engine::Ease::Linear);
    }
    co_await AllDone({fill, count});
}

void InGameMetaFeatureProgressBar::FillBarWithoutAnimation(const ProgressBarData& data) {
    // Points past the threshold do not overfill the image: 120 of 100 gives 1.2, clamped to 1,
    // while the text still reads 120.
    _barImage->SetFillAmount(std::clamp(data.Progress(), 0.0f, 1.0f));
    _currentPointsTxt->SetText(std::to_string(data.CurrentAmountOfPoints));
    _maxPointsTxt->SetText(std::to_string(data.MaxAmountOfPoints));
}

void InGameMetaFeatureProgressBar::SetCurrentBarData(const std::shared_ptr<ProgressBarData>& data) {
    if (!data)
        return;
    // The pointer is shared, so whoever passed the data in sees the reset as well. With 100 of 100
    // kept as 0 of 100, the next fill starts from the empty end.
    if (data->IsFull())
        data->CurrentAmountOfPoints = 0;
    _currentData = data;
}

void TollmereInGameProgressBarView::Describe(engine::ComponentDescription<TollmereInGameProgressBarView>& description) {
    using Self = TollmereInGameProgressBarView;
    // The references named with Required are used without a check further down, while the button,
    // the tooltip and the clip player are tested before use.
    description.Required("rollsIndicator", &Self::_rollsIndicator)
        .Required("progressBar", &Self::_progressBar)
        .Required("tollmereImage", &Self::_tollmereImage)
        .Field("openTooltipBtn", &Self::_openTooltipBtn)
        .Field("tooltip", &Self::_tooltip)
        .Field("tooltipActiveTime", &Self::_tooltipActiveTime)
        .Required("itemValueTxt", &Self::_itemValueTxt)
        .Required("valueForRoll", &Self::_valueForRoll)
        .Field("animation", &Self::_animation)
        .Field("inAnimation", &Self::_inAnimation)
        .Field("outAnimation", &Self::_outAnimation)
        .Field("onBarFillAnimation", &Self::_onBarFillAnimation)
        .Field("finalYPositionAboveOriginalObject", &Self::_finalYPositionAboveOriginalObject)
        .Field("duration", &Self::_duration)
        .Field("ease", &Self::_ease);
}

void TollmereInGameProgressBarView::OnCreated() {
    if (!_animation)
        _animation = GetNode()->GetComponent<engine::ClipPlayer>();
    if (auto tooltip = _tooltip.Lock())
        tooltip->SetActive(false);
    if (auto button = _openTooltipBtn.Lock())
        button->clicked.Subscribe(*this, [this] { std::ignore = OpenTooltip(); });
}

void TollmereInGameProgressBarView::UpdateView(TollmereInGameProgressBarViewData data, bool) {
    _itemValueTxt->SetText(std::to_string(data.ItemValue));
    auto& request = data.FillProgressBarDetails;
    // Both request types have NewData, one of them by inheritance, so one generic visitor serves
    // them. The result is a reference into the request, which is why it is read before the request
    // is moved away below.
    const auto& newData = std::visit([](auto& details) -> auto& { return details.NewData; }, request);
    _valueForRoll->SetText(std::to_string(newData ? newData->MaxAmountOfPoints : 0));
    // The badge hides only for "0": with the prefix it stays in sight, as the bar's own count does.
    _rollsIndicator->SetNotificationText(fmt::format("{}{}", FACTOR_PREFIX, data.AwardedRolls));
    if (auto* animated = std::get_if<InGameMetaFeatureProgressBar::FillProgressBarWithAnimationDetails>(&request)) {
        // The callbacks run from inside the bar's task, possibly after this view is gone, so they
        // hold a reference they must lock and not a bare pointer.
        auto self = engine::Ref<TollmereInGameProgressBarView>(
            std::static_pointer_cast<TollmereInGameProgressBarView>(SharedFromThis()));
        // Start and bar-full callbacks that the caller had set are replaced here;
        // OnFillAnimationEnd is left alone.
        animated->OnFillAnimationStart = [self] {
            if (auto view = self.Lock())
                std::ignore = view->PlayOnBarFilledAnimation();
        };
        animated->OnBarFull = [self] {
            if (auto view = self.Lock())
                std::ignore = view->PlayDiceReceiveAnimation();
        };
    }
    std::ignore = _progressBar->FillBar(std::move(request));
}

engine::Task<> TollmereInGameProgressBarView::PlayClip(std::string clip) {
    co_await PlayClipOn(_animation, clip);
}

engine::Task<> TollmereInGameProgressBarView::PlayInAnimation() {
    co_await PlayClip(_inAnimation);
}

engine::Task<> TollmereInGameProgressBarView::PlayOutAnimation() {
    co_await PlayClip(_outAnimation);
}

engine::Task<> TollmereInGameProgressBarView::PlayOnBarFilledAnimation() {
    co_await PlayClip(_onBarFillAnimation);
}

engine::Task<> TollmereInGameProgressBarView::PlayDiceReceiveAnimation() {
    auto bar = GetNode();
    auto holder = engine::Node::Create("DiceReceive", bar);
    holder->SetLayer(bar->Layer());
    holder->SetLocalScale(glm::vec3(1));
    holder->AddComponent<engine::RectTransform>();
    holder->SetLocalPosition(glm::vec3(0));
    auto group = holder->AddComponent<engine::ui::CanvasGroup>();
    auto image = _tollmereImage->GetNode().Get();
    auto item = holder->AddComponent<engine::ui::Image>();
    item->SetSprite(_tollmereImage->SpriteName());
    if (auto rect = holder->GetComponent<engine::RectTransform>().Lock())
        if (auto source = image->GetComponent<engine::RectTransform>().Lock())
            rect->SetSizeDelta(source->Size());
    // World position is used because the image may sit under another parent than the copy. The
    // rise below starts from this height: at y 2, with the default offset of 5, it ends at y 7.
    holder->SetWorldPosition(image->WorldPosition());
    const engine::Seconds duration{_duration};
    auto rise = engine::Tweens::MoveAxis(holder, engine::Axis::Y,
                                         holder->WorldPosition().y + _finalYPositionAboveOriginalObject, duration);
    if (!_ease.Empty())
        rise.SetEase(_ease);
    auto fade = engine::Tweens::Fade(engine::Ref<engine::Component>(group.Get()), 0, duration);
    co_await AllDone({rise, fade});
    if (auto live = holder.Lock())
        live->Destroy();
}

engine::Task<> TollmereInGameProgressBarView::OpenTooltip() {
    auto button = _openTooltipBtn.Lock();
    auto tooltip = _tooltip.Lock();
    if (!button || !tooltip)
        co_return;
    // The button is off while the tooltip shows, so a second click cannot start a countdown that
    // overlaps the first.
    button->SetInteractable(false);
    tooltip->SetActive(true);
    co_await engine::Delay(engine::Seconds{_tooltipActiveTime}, DestroyToken());
    tooltip->SetActive(false);
    button->SetInteractable(true);
}

void TollmereInGameUIView::Describe(engine::ComponentDescription<TollmereInGameUIView>& description) {
    description.Field("duration", &TollmereInGameUIView::_duration)
        .Field("easeX", &TollmereInGameUIView::_easeX)
        .Field("easeY", &TollmereInGameUIView::_easeY);
}

engine::Task<> TollmereInGameUIView::PlayMoveToProgressBarTween(glm::vec3 start, glm::vec3 target) {
    auto node = GetNode();
    // Placed before it is activated, so it does not show for a moment at its old position. Depth
    // comes from the start point alone, as only X and Y are tweened.
    node->SetWorldPosition(start);
    node->SetActive(true);
    const engine::Seconds duration{_duration};
    auto x = engine::Tweens::MoveAxis(node, engine::Axis::X, target.x, duration);
    auto y = engine::Tweens::MoveAxis(node, engine::Axis::Y, target.y, duration);
    if (_easeX.Empty())
        x.SetEase(engine::Ease::Linear);
    else
        x.SetEase(_easeX);
    if (_easeY.Empty())
        y.SetEase(engine::Ease::Linear);
    else
        y.SetEase(_easeY);
    co_await AllDone({x, y});
    if (auto live = node.Lock())
        live->SetActive(false);
}

void TileMarkView::Describe(engine::ComponentDescription<TileMarkView>& description) {
    description.Field("disabledColor", &TileMarkView::_disabledColor)
        .Field("switchDuration", &TileMarkView::_switchDuration)
        .Action("Cheat_ChangeToEnabledView", &TileMarkView::Cheat_ChangeToEnabledView)
        .Action("Cheat_ChangeToDisabledView", &TileMarkView::Cheat_ChangeToDisabledView);
}

void TileMarkView::SetToEnabledView() {
    _shown = true;
    _cubeColor = glm::vec4(1);
    _bubbleColor = glm::vec4(1);
}

void TileMarkView::SetToDisabledView() {
    // The cube keeps its glow; only the bubble dims.
    _shown = true;
    _cubeColor = glm::vec4(1);
    _bubbleColor = _disabledColor;
}

engine::Task<> TileMarkView::SetView(bool enable) {
    const float from = enable ? 0.0f : 1.0f;
    const float to = enable ? 1.0f : 0.0f;
    // Shown in both directions, as a shrinking mark must still be drawn until it reaches 0.
    _shown = true;
    _scale = from;
    auto grow = engine::Tweens::To(*this, std::function<float()>([this] { return _scale; }),
                                   std::function<void(float)>([this](float value) { _scale = value; }), to,
                                   engine::Seconds{_switchDuration});
    co_await AllDone({grow});
    // With the tween over, _shown alone decides whether the mark is drawn. The scale goes back to
    // 1 because SetToEnabledView and SetToDisabledView do not set it, and after a shrink they
    // would otherwise show a mark of size 0.
    _scale = 1;
    _shown = enable;
}

void TileMarkView::Draw(engine::Renderer& renderer, const glm::mat4& tileWorld, glm::vec3 tileSize) const {
    if (!_shown || _scale <= 0)
        return;
    auto& ui = engine::Service<engine::ui::Ui>();
    // Sprites are looked up on the first draw and kept; one that is still empty is looked up again
    // on the next draw.
    if (!_bubble)
        _bubble = ui.FindSprite(BUBBLE_SPRITE);
    if (!_cube)
        _cube = ui.FindSprite(CUBE_SPRITE);
    // The small gap lifts the cube off the tile's face, so that the two do not compete for the
    // same depth. For a tile 0.2 thick, top is 0.104 and the bubble sits at 0.114.
    const float top = tileSize.z / 2 + 0.004f;
    if (_cube) {
        const glm::vec2 half{0.2f * _scale, 0.2f * _scale};
        renderer.DrawSprite(*_cube, glm::translate(tileWorld, {0, 0, top}), -half, half,
                            {.colour = _cubeColor, .depth = true});
    }
    if (_bubble) {
        // Above the tile's head, standing clear of the pips.
        const glm::vec2 half{0.42f * _scale, 0.42f * _scale};
        renderer.DrawSprite(*_bubble, glm::translate(tileWorld, {0.32f, tileSize.y / 2, top + 0.01f}), -half, half,
                            {.colour = _bubbleColor, .depth = false});
    }
}

void TollmereIconTableView::Describe(engine::ComponentDescription<TollmereIconTableView>& description) {
    description.Required("counter", &TollmereIconTableView::_counter);
}

std::string TollmereIconTableView::FormatCount(float count) {
    // The default float format is the shortest text that reads back to the same value, so 1.25
    // gives "1.25" without padding to fixed decimals.
    return fmt::format("{}", count);
}

void TollmereIconTableView::Initialize(float count) {
    auto node = GetNode();
    node->SetLocalScale(glm::vec3(1));
    if (auto rect = node->GetComponent<engine::RectTransform>().Lock())
        rect->SetAnchoredPosition(glm::vec2(0));
    _counter->SetText(FormatCount(count));
}

} // namespace zuviva
