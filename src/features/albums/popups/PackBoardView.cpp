/*
 * Drives the board that shows a won pack and then destroys its own node. A caller first hands over
 * the pack through SetModel or SetPack, which store it and set the pictures, and then calls
 * ShowAnimation, which starts the PlayShow coroutine and drops its task. PlayShow reads the stored
 * pack after the first clip to pick the regular or the rarity-mania branch, so a pack set during
 * that clip still counts.
 */
#include "features/albums/popups/PackBoardView.h"

#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "ims/service/BgIMSController.h"
#include "ims/views/BgIMSImage.h"
#include "ui/assets/images/MultiImage.h"

namespace zuviva {

void PackBoardView::Describe(engine::ComponentDescription<PackBoardView>& description) {
    using V = PackBoardView;
    description.Required("_regularContainer", &V::_regularContainer)
        .Field("_packImage", &V::_packImage)
        .Required("_typeLogo", &V::_typeLogo)
        .Field("_dynamicIcon", &V::_dynamicIcon)
        .Required("_animation", &V::_animation)
        .Required("_albumInClip", &V::_albumInClip)
        .Required("_albumOutClip", &V::_albumOutClip)
        .Required("_regularPackClip", &V::_regularPackClip)
        .Required("_rareManiaPackClip", &V::_rareManiaPackClip)
        .Required("_rarityManiaContainer", &V::_rarityManiaContainer)
        .Required("_rarityManiaPackOld", &V::_rarityManiaPackOld)
        .Required("_rarityManiaPackNew", &V::_rarityManiaPackNew);
}

std::string PackBoardView::TypeLogo(const CollectiblesPackModel& pack) {
    // The order of the tests is the priority: a joker pack that is also an ace boost gives
    // "jokerRush".
    if (pack.IsJoker)
        return "jokerRush";
    if (pack.isAceBoost)
        return "aceBoost";
    if (pack.isCardBoom())
        return "cardBoom";
    return {};
}

void PackBoardView::SetModel(std::shared_ptr<CollectiblesPackModel> model) {
    SetPack(std::move(model));
    if (_model)
        SetupDynamicIcon();
}

void PackBoardView::SetPack(std::shared_ptr<CollectiblesPackModel> model) {
    _model = std::move(model);
    // A null pack is stored too but leaves the pictures as they were; PlayShow then takes the
    // regular branch.
    if (!_model)
        return;
    if (_packImage)
        _packImage->SetSprite(_model->spriteId());
    _typeLogo->GetNode()->SetActive(!TypeLogo(*_model).empty());
}

void PackBoardView::SetupDynamicIcon() {
    const auto zone = Bg::HasC() && Bg::C().ims ? Bg::C().ims->GetIZoneByLocation("L8") : nullptr;
    if (!zone) {
        Bg::HandleError("Trying to get album image but iZone is null");
        return;
    }
    if (_dynamicIcon)
        std::ignore = _dynamicIcon->Init(zone);
}

void PackBoardView::ShowAnimation() {
    std::ignore = PlayShow();
}

engine::Task<> PackBoardView::PlayShow() {
    _regularContainer->SetActive(false);
    _rarityManiaContainer->SetActive(false);
    co_await _animation->PlayAsync(_albumInClip);
    if (_model && _model->isBonusRarity()) {
        _rarityManiaContainer->SetActive(true);
        // With a MaxRarity of 5 and a RarityManiaBonus of 2 the old pack shows sprite "3" and the
        // new one sprite "5".
        _rarityManiaPackOld->SetSprite(std::to_string(_model->MaxRarity - _model->RarityManiaBonus));
        _rarityManiaPackNew->SetSprite(std::to_string(_model->MaxRarity));
        co_await _animation->PlayAsync(_rareManiaPackClip);
    } else {
        _regularContainer->SetActive(true);
        const std::string logo = _model ? TypeLogo(*_model) : std::string();
        // SetPack has already set this node inactive for a plain pack; the fallback just gives
        // SetSprite a name that is not empty.
        _typeLogo->SetSprite(logo.empty() ? "cardBoom" : logo);
        co_await _animation->PlayAsync(_regularPackClip);
    }
    co_await _animation->PlayAsync(_albumOutClip);
    GetNode()->Destroy();
}

} // namespace zuviva
