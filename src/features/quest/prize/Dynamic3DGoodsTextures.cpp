/*
 * Picks the picture of a quest's last-stage prize and puts it on the view's images. The work runs
 * when the view is added, so the quest must be set before then. A joker pack gets its sprite at
 * once by rarity, while a board picture is fetched through a replaceable loader and grows into
 * view when it arrives. The chosen sprite stays in `_tex`, from which the subclass can apply it
 * again.
 */
#include "features/quest/prize/Dynamic3DGoodsTextures.h"

#include "economy/goods/IMSGoodsList.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"
#include "engine/ui/graphics/Image.h"
#include "features/quest/models/QuestModel.h"

#include <charconv>

namespace zuviva {

void Dynamic3DGoodsTextures::Describe(engine::ComponentDescription<Dynamic3DGoodsTextures>& description) {
    using D = Dynamic3DGoodsTextures;
    description.Field("boardRenderers", &D::_boardImages)
        .Field("jokerRenderers", &D::_jokerImages)
        .Field("_container", &D::_container)
        .Field("jokerTexture_Ace", &D::_jokerTexture_Ace)
        .Field("jokerTexture_5", &D::_jokerTexture_5)
        .Field("jokerTexture_4", &D::_jokerTexture_4);
}

// The loader is one shared object that starts empty; callers assign through the returned
// reference. Until then board prizes leave the view unchanged.
Dynamic3DGoodsTextures::BoardLoader& Dynamic3DGoodsTextures::BoardTextureLoader() {
    static BoardLoader loader;
    return loader;
}

std::optional<std::string> Dynamic3DGoodsTextures::JokerSpriteFor(int rarity, const std::string& ace,
                                                                  const std::string& five, const std::string& four) {
    switch (rarity) {
    case 6:
        return ace;
    case 5:
        return five;
    case 4:
        return four;
    default:
        return std::nullopt;
    }
}

void Dynamic3DGoodsTextures::Apply(const engine::Ref<engine::Node>& images, const engine::Sprite& sprite) {
    if (!images)
        return;
    for (const auto& image : images->GetComponentsInChildren<engine::ui::Image>(true))
        image->SetSprite(sprite);
}

void Dynamic3DGoodsTextures::OnAdded() {
    BgViewBehaviour::OnAdded();
    // Every link to the last stage's goods may be missing, and in each such case the view stays as
    // it was.
    if (!_model || !_model->questStages || _model->questStages->empty() || !_model->questStages->back() ||
        !_model->questStages->back()->goods)
        return;
    const auto& goods = *_model->questStages->back()->goods;
    const auto [type, id] = IMSGoodsListExtensions::ResolveBigGoodsType(goods);
    if (type == BigGoodsType::Joker) {
        std::shared_ptr<CollectiblesPackModel> joker;
        // The loop runs to the end, so the last joker pack wins: packs of rarity 6 and then 4 give
        // the picture for 4.
        for (const auto& pack : goods.Packs)
            if (pack && pack->IsJoker)
                joker = pack;
        if (joker)
            if (auto key = JokerSpriteFor(joker->MaxRarity, _jokerTexture_Ace, _jokerTexture_5, _jokerTexture_4))
                if (auto sprite = engine::Service<engine::ui::Ui>().FindSprite(*key))
                    _tex = *sprite;
        if (_tex)
            Apply(_jokerImages, *_tex);
        return;
    }
    if (type != BigGoodsType::Board || !BoardTextureLoader())
        return;
    // Stays 0 when the id does not start with a number, because `from_chars` then leaves its
    // target untouched.
    int boardId = 0;
    std::from_chars(id.data(), id.data() + id.size(), boardId);
    // The model stays hidden until its picture has come; a failed download keeps it hidden.
    if (_container)
        _container->SetLocalScale({0, 0, 0});
    engine::Ref<Dynamic3DGoodsTextures> self(std::static_pointer_cast<Dynamic3DGoodsTextures>(SharedFromThis()));
    (void)BoardTextureLoader()(boardId).Then([self](ImagePtr image) {
        // The download can end after the view is gone, so the reference is tested before anything
        // of the view is touched.
        if (!self || !image)
            return;
        auto view = self.Lock();
        view->_tex = image->Sprite();
        view->Apply(view->_boardImages, *view->_tex);
        if (view->_container)
            (void)engine::Tweens::Scale(view->_container, 1, engine::Seconds(0.4)).SetEase(engine::Ease::OutSine);
    });
}

void DynamicBoardTexture::Describe(engine::ComponentDescription<DynamicBoardTexture>& description) {
    using D = DynamicBoardTexture;
    // No separate field exists for joker images here, since `OnAdded` takes them from this one.
    description.Field("renderers", engine::ui::Inherited<D>(&D::_boardImages))
        .Field("_container", engine::ui::Inherited<D>(&D::_container))
        .Field("jokerTexture_Ace", engine::ui::Inherited<D>(&D::_jokerTexture_Ace))
        .Field("jokerTexture_5", engine::ui::Inherited<D>(&D::_jokerTexture_5))
        .Field("jokerTexture_4", engine::ui::Inherited<D>(&D::_jokerTexture_4));
}

void DynamicBoardTexture::OnAdded() {
    // One set of images takes both kinds of prize.
    _jokerImages = _boardImages;
    // Must follow the assignment above: the base applies a joker sprite to `_jokerImages` during
    // this call.
    Dynamic3DGoodsTextures::OnAdded();
}

// Puts the kept picture on the images again; does nothing while there is none.
void DynamicBoardTexture::SetTexture() {
    if (_tex)
        Apply(_boardImages, *_tex);
}

} // namespace zuviva
