#pragma once

#include "economy/goods/IMSGoodsList.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/graphics/Image.h"
#include "progression/boost/RewardedVideoController.h"
#include "progression/boost/selection/BoostPrizeSelection.h"

namespace engine::ui {
class Text;
} // namespace engine::ui

namespace zuviva {

/// One prize of the boost's row: its coins on a background sized by its place, bright or dark, with a frame when it
/// is highlighted or chosen and the jackpot's particles when the chosen one is the jackpot.
class EndGameCoinsBoostPrizeView final : public engine::Component {
public:
    struct Data {
        engine::ui::SpriteKey Background;
        IMSGoodsList GoodsList;
        EndGameCoinsBoostPrizeViewSize PrizeViewSize = EndGameCoinsBoostPrizeViewSize::Big;
        CoinsBoostViewState PrizeViewState = CoinsBoostViewState::X1;
        int PrizeIndex = 0;
    };

    static void Describe(engine::ComponentDescription<EndGameCoinsBoostPrizeView>& description);

    void Initialize(const Data& viewData);
    void EnableFrame();
    void SetGraphicsToState(bool setToDark);
    /// Framed and bright; with `jackpotParticles` also the jackpot's particles.
    void SetSelectedPrizeView(engine::Ref<engine::Node> jackpotParticles = {});
    void EnableJackpotParticleEffects(const engine::Ref<engine::Node>& jackpotParticles);
    void DisableFrameAndParticleEffects();
    void SetToDarkState();

    int PrizeIndex() const { return _prizeIndex; }
    EndGameCoinsBoostPrizeViewSize Size() const { return _size; }
    CoinsBoostViewState State() const { return _state; }
    bool IsFramed() const;
    bool IsDark() const { return _dark; }

private:
    engine::Ref<engine::ui::Text> goods;
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::Node> jackpotParticlesParent;
    engine::Color disabledColor{0.5F, 0.5F, 0.5F, 1};
    engine::Ref<engine::Node> frameTemplate;
    engine::Ref<engine::Node> frameParent;

    engine::Ref<engine::Node> _frame;
    engine::Ref<engine::Node> _jackpotParticleEffect;
    int _prizeIndex = 0;
    EndGameCoinsBoostPrizeViewSize _size = EndGameCoinsBoostPrizeViewSize::Big;
    CoinsBoostViewState _state = CoinsBoostViewState::X1;
    bool _dark = false;
};

/// The row's backgrounds by dress and size, and the jackpot's particles by dress.
class EndGameCoinsBoostPrizeViewsFactory final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<EndGameCoinsBoostPrizeViewsFactory>& description);

    engine::ui::SpriteKey GetBackgroundImage(CoinsBoostViewState state, EndGameCoinsBoostPrizeViewSize size) const;
    engine::Ref<engine::Node> GetJackpotParticleEffect(CoinsBoostViewState state) const;

private:
    engine::ui::SpriteKey backgroundBigX1;
    engine::ui::SpriteKey backgroundMediumX1;
    engine::ui::SpriteKey backgroundSmallX1;
    engine::ui::SpriteKey backgroundBigX2;
    engine::ui::SpriteKey backgroundMediumX2;
    engine::ui::SpriteKey backgroundSmallX2;
    engine::Ref<engine::Node> jackpotParticlesX1;
    engine::Ref<engine::Node> jackpotParticlesX2;
};

} // namespace zuviva
