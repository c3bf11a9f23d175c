#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/async/Task.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "zuviva/screen/tiles/TileMark.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class ClipPlayer;
class Renderer;
class Node;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

class SimpleNotificationView;

/// A reusable bar of a meta feature's points in a match: it fills segment by segment, wrapping past its end when a
/// new threshold starts.
class InGameMetaFeatureProgressBar : public engine::Component {
public:
    struct ProgressBarData {
        int CurrentAmountOfPoints = 0;
        int MaxAmountOfPoints = 0;
        float Progress() const {
            return MaxAmountOfPoints == 0 ? 0.0f : static_cast<float>(CurrentAmountOfPoints) / MaxAmountOfPoints;
        }
        bool IsFull() const { return CurrentAmountOfPoints == MaxAmountOfPoints; }
    };
    /// Shows the values at once.
    struct FillProgressBarDetails {
        std::shared_ptr<ProgressBarData> NewData;
    };
    /// Fills from the previous values, the bar's own when none are given.
    struct FillProgressBarWithAnimationDetails : FillProgressBarDetails {
        std::shared_ptr<ProgressBarData> PrevData;
        std::function<void()> OnFillAnimationStart;
        std::function<void()> OnFillAnimationEnd;
        std::function<void()> OnBarFull;
    };
    using FillRequest = std::variant<FillProgressBarDetails, FillProgressBarWithAnimationDetails>;

    static void Describe(engine::ComponentDescription<InGameMetaFeatureProgressBar>& description);

    engine::Task<> FillBar(FillRequest request);
    engine::Task<> ProcessDataAndFillWithAnimation(FillProgressBarWithAnimationDetails details);
    engine::Task<> FillBarWithAnimation(ProgressBarData from, ProgressBarData to);
    void FillBarWithoutAnimation(const ProgressBarData& data);
    /// A full bar is kept as an empty one of the same threshold.
    void SetCurrentBarData(const std::shared_ptr<ProgressBarData>& data);
    const std::shared_ptr<ProgressBarData>& currentData() const { return _currentData; }

private:
    engine::Ref<engine::ui::Text> _currentPointsTxt;
    engine::Ref<engine::ui::Text> _maxPointsTxt;
    engine::Ref<engine::ui::Image> _barImage;
    float _barFillTweenDuration = 0.5f;
    engine::Curve _barFillTweenEase;
    std::shared_ptr<ProgressBarData> _currentData;
};

/// The board game's bar on the match screen: the points toward the next roll, the rolls won in the match and the
/// value of one item, with an image that floats up as a roll is won.
class TollmereInGameProgressBarView : public engine::Component {
public:
    static constexpr std::string_view FACTOR_PREFIX = "x";

    struct TollmereInGameProgressBarViewData {
        int AwardedRolls = 0;
        int ItemValue = 0;
        InGameMetaFeatureProgressBar::FillRequest FillProgressBarDetails;
    };

    static void Describe(engine::ComponentDescription<TollmereInGameProgressBarView>& description);

    void UpdateView(TollmereInGameProgressBarViewData data, bool animate);
    engine::Task<> PlayInAnimation();
    engine::Task<> PlayOutAnimation();
    engine::Task<> PlayOnBarFilledAnimation();
    engine::Task<> PlayDiceReceiveAnimation();
    engine::Task<> OpenTooltip();
    const engine::Ref<InGameMetaFeatureProgressBar>& progressBar() const { return _progressBar; }
    const engine::Ref<engine::ui::Text>& itemValueTxt() const { return _itemValueTxt; }
    const engine::Ref<engine::ui::Text>& valueForRoll() const { return _valueForRoll; }

protected:
    void OnCreated() override;

private:
    engine::Task<> PlayClip(std::string clip);

    engine::Ref<SimpleNotificationView> _rollsIndicator;
    engine::Ref<InGameMetaFeatureProgressBar> _progressBar;
    engine::Ref<engine::ui::Image> _tollmereImage;
    engine::Ref<engine::ui::Button> _openTooltipBtn;
    engine::Ref<engine::Node> _tooltip;
    float _tooltipActiveTime = 3;
    engine::Ref<engine::ui::Text> _itemValueTxt;
    engine::Ref<engine::ui::Text> _valueForRoll;
    engine::Ref<engine::ClipPlayer> _animation;
    std::string _inAnimation;
    std::string _outAnimation;
    std::string _onBarFillAnimation;
    float _finalYPositionAboveOriginalObject = 5;
    float _duration = 1;
    engine::Curve _ease;
};

/// The item that flies from a played marked tile to the bar.
class TollmereInGameUIView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TollmereInGameUIView>& description);

    /// Flies from `start` to `target` (world positions), then hides.
    engine::Task<> PlayMoveToProgressBarTween(glm::vec3 start, glm::vec3 target);

private:
    float _duration = 0.6f;
    engine::Curve _easeX;
    engine::Curve _easeY;
};

/// The bubble and glowing cube over a tile that carries the board game's mark. The tile draws it with itself, in
/// the board's camera, so the cube is a flat square that glows.
class TileMarkView : public TileMark {
public:
    static constexpr std::string_view BUBBLE_SPRITE = "features/tollmere/tile_mark_bubble";
    static constexpr std::string_view CUBE_SPRITE = "features/tollmere/tile_mark_cube";

    static void Describe(engine::ComponentDescription<TileMarkView>& description);

    void SetToEnabledView() override;
    void SetToDisabledView() override;
    engine::Task<> SetView(bool enable) override;
    void Cheat_ChangeToEnabledView() { SetToEnabledView(); }
    void Cheat_ChangeToDisabledView() { SetToDisabledView(); }

    bool IsShown() const override { return _shown; }
    glm::vec4 BubbleColor() const { return _bubbleColor; }
    void Draw(engine::Renderer& renderer, const glm::mat4& tileWorld, glm::vec3 tileSize) const override;

private:
    glm::vec4 _disabledColor{0.5f, 0.5f, 0.5f, 1};
    float _switchDuration = 0.25f;
    glm::vec4 _bubbleColor{1};
    glm::vec4 _cubeColor{1};
    bool _shown = false;
    float _scale = 1;
    mutable std::optional<engine::Sprite> _bubble;
    mutable std::optional<engine::Sprite> _cube;
};

/// The lobby table's badge of the board game, with the table's item factor.
class TollmereIconTableView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TollmereIconTableView>& description);
    void Initialize(float count);
    /// "1.5" for one and a half, "2" for two.
    static std::string FormatCount(float count);

private:
    engine::Ref<engine::ui::Text> _counter;
};

} // namespace zuviva
