#pragma once

#include "economy/goods/framework/QuorvaleGoodsList.h"
#include "economy/goods/framework/QuorvaleTestGoods.h"
#include "engine/anim/tween/Ease.h"
#include "engine/async/Task.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "features/framework/host/base/IBaseFeature.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Animator;
namespace ui {
class Button;
}
} // namespace engine

namespace zuviva {

/// A feature's prize wheel, as its owner drives it.
class IFeatureWheel {
public:
    virtual ~IFeatureWheel() = default;
    virtual engine::Task<> Init(std::shared_ptr<IBaseFeature> baseFeature, bool isDoubled,
                                std::vector<QuorvaleGoodsList> goods, std::function<void()> onClick) = 0;
    virtual engine::Task<> Init(std::shared_ptr<IBaseFeature> baseFeature, bool isDoubled,
                                std::vector<engine::Sprite> sprites, std::function<void()> onClick) = 0;
    virtual engine::Task<> InitWithSpinStart(std::shared_ptr<IBaseFeature> baseFeature, bool isDoubled,
                                             std::vector<QuorvaleGoodsList> goods, int wonIndex,
                                             QuorvaleGoodsList wonGoods) = 0;
    virtual engine::Task<> InitWithSpinStart(std::shared_ptr<IBaseFeature> baseFeature, bool isDoubled,
                                             std::vector<engine::Sprite> sprites, int wonIndex,
                                             QuorvaleGoodsList wonGoods) = 0;
    virtual engine::Task<> StartSpin(int wonIndex, QuorvaleGoodsList wonGoods) = 0;
    virtual engine::Task<> Close() = 0;

    std::function<void()> OnSpinStart;
    std::function<void()> OnSpinEnd;
    /// Kept for the owner; the wheel does not raise it.
    std::function<void()> OnClose;
};

/// The wheel a feature shows for a prize the server has already drawn: it comes in, spins four turns and a bit to
/// the won segment, shows that segment's goods as won, and goes.
class FeatureWheel : public engine::Component, public IFeatureWheel {
public:
    static constexpr const char* SOUND_NAME_ENTER = "featurewheel_enter";
    static constexpr const char* SOUND_NAME_SPIN_START = "featurewheel_start_spin";
    static constexpr const char* SOUND_NAME_PRIZE_COLLECT = "featurewheel_prize_collect";
    static constexpr const char* ANIMATION_NAME_ENTER = "enter";
    static constexpr const char* ANIMATION_NAME_EXIT = "exit";
    static constexpr const char* ANIMATION_NAME_SEGMENT_DELIVER = "wheelSegmentDeliver";
    static constexpr const char* ANIMATION_NAME_FLIPPER_SPIN = "featurewheel_flipperSpin";
    static constexpr const char* ANIMATION_NAME_LIGHTS_SPIN = "featurewheel_spin";
    static constexpr const char* ANIMATION_NAME_LIGHTS_END = "featurewheel_finished";
    static constexpr float SPIN_SECONDS = 5;
    static constexpr float SPIN_TURNS_DEGREES = 1440;

    static void Describe(engine::ComponentDescription<FeatureWheel>& description);

    engine::Task<> Init(std::shared_ptr<IBaseFeature> baseFeature, bool isDoubled, std::vector<QuorvaleGoodsList> goods,
                        std::function<void()> onClick) override;
    engine::Task<> Init(std::shared_ptr<IBaseFeature> baseFeature, bool isDoubled, std::vector<engine::Sprite> sprites,
                        std::function<void()> onClick) override;
    engine::Task<> InitWithSpinStart(std::shared_ptr<IBaseFeature> baseFeature, bool isDoubled,
                                     std::vector<QuorvaleGoodsList> goods, int wonIndex,
                                     QuorvaleGoodsList wonGoods) override;
    engine::Task<> InitWithSpinStart(std::shared_ptr<IBaseFeature> baseFeature, bool isDoubled,
                                     std::vector<engine::Sprite> sprites, int wonIndex,
                                     QuorvaleGoodsList wonGoods) override;
    engine::Task<> StartSpin(int wonIndex, QuorvaleGoodsList wonGoods) override;
    engine::Task<> Close() override;

    std::size_t SegmentCount() const { return _segments.size(); }
    engine::Ref<engine::Node> Segment(std::size_t index) const;
    /// A segment's angle on the wheel, from 0 to 360.
    float SegmentAngle(std::size_t index) const;
    /// The wheel's turn that brings a segment at that angle under the pointer.
    static float SpinTarget(float segmentDegrees) { return -(segmentDegrees + SPIN_TURNS_DEGREES); }

protected:
    void OnCreated() override;

private:
    void Initialize(std::shared_ptr<IBaseFeature> baseFeature, bool isDoubled);
    void PopulateGoods(const std::vector<QuorvaleGoodsList>& goods);
    void PopulateSprites(const std::vector<engine::Sprite>& sprites);
    engine::Task<> Enter(std::function<void()> onClick);
    void PlaySound(const char* name);
    engine::Ref<engine::Node> GoodsContainer(std::size_t segment) const;

    engine::Ref<engine::Node> _segmentsRoot;
    std::vector<engine::Ref<engine::Node>> _segments;
    engine::Ref<engine::Node> _wheel;
    engine::Ref<engine::Animator> _popupAnim;
    engine::Ref<engine::Animator> _flipperAnim;
    engine::Ref<engine::Animator> _lightsAnim;
    engine::Ref<engine::Node> _container;
    engine::Ref<engine::Node> _double;
    engine::Ease _ease = engine::Ease::InOutCubic;
    float _waitAfterGoodsDelivery = 1;
    engine::Ref<engine::ui::Button> _startSpinButton;
    std::shared_ptr<IBaseFeature> _baseFeature;
};

/// Drives the wheel on its node with test prizes, for testers' buttons.
class FeatureWheelTester : public engine::Component, public IBaseFeatureReceiver {
public:
    static void Describe(engine::ComponentDescription<FeatureWheelTester>& description);

    void SetBaseFeature(std::shared_ptr<IBaseFeature> baseFeature) override { _baseFeature = std::move(baseFeature); }
    /// Each clamps the prize into the list and runs the wheel.
    engine::Task<> TestInitWithSpin(int index);
    engine::Task<> TestInitWithButton(int index);
    engine::Task<> InitWithSprites(int index);

    /// The prize a test button's index stands for.
    std::size_t PrizeIndex(int index) const;
    const std::vector<QuorvaleTestGoods>& WheelPrizes() const { return _wheelPrizes; }
    void SetSprites(std::vector<engine::Sprite> sprites) { _sprites = std::move(sprites); }

    bool isDoubled = false;

private:
    std::shared_ptr<IFeatureWheel> Wheel() const;

    std::shared_ptr<IBaseFeature> _baseFeature;
    std::vector<QuorvaleTestGoods> _wheelPrizes{
        {"C", 0, 1}, {"G", 0, 20}, {"PR", 0, 3}, {"MR", 0, 4}, {"K", 5, 1}, {"C", 0, 6},
    };
    /// Atlas sprites for the sprite mode, one per segment, as content lists them: "a; b; c".
    std::string _spriteKeys;
    std::vector<engine::Sprite> _sprites;
};

} // namespace zuviva
