/*
 * Chooses a front and a coins sprite by the boost's state and puts them on two images. Initialize
 * picks the pair and SetView applies it; SetView can also be called directly with another pair.
 */
#include "progression/boost/views/EndGameCoinsBoostSideImageView.h"

#include "engine/log/Log.h"

namespace zuviva {

void EndGameCoinsBoostSideImageView::Describe(
    engine::ComponentDescription<EndGameCoinsBoostSideImageView>& description) {
    using V = EndGameCoinsBoostSideImageView;
    description.Required("frontImage", &V::frontImage)
        .Field("coinsImage", &V::coinsImage)
        .Field("x1FrontImage", &V::x1FrontImage)
        .Field("x1CoinsImage", &V::x1CoinsImage)
        .Field("x2FrontImage", &V::x2FrontImage)
        .Field("x2CoinsImage", &V::x2CoinsImage);
}

void EndGameCoinsBoostSideImageView::Initialize(CoinsBoostViewState state) {
    // Any state other than X2 uses the X1 pair.
    if (state == CoinsBoostViewState::X2)
        SetView({x2FrontImage, x2CoinsImage});
    else
        SetView({x1FrontImage, x1CoinsImage});
}

void EndGameCoinsBoostSideImageView::SetView(const SideImageData& viewData) {
    // A missing front sprite rejects the whole pair, so the coins never change without the front.
    // A missing coins sprite or image only skips the coins.
    if (viewData.FrontImage.name.empty()) {
        engine::LogError("EndGameCoinsBoostSideImageView SetView view data is null");
        return;
    }
    frontImage->SetSprite(viewData.FrontImage.name);
    if (coinsImage && !viewData.CoinsImage.name.empty())
        coinsImage->SetSprite(viewData.CoinsImage.name);
}

} // namespace zuviva
