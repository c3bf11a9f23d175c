/*
 * Resolves the kind of the last stage's prize when the view is added, then shows the containers of
 * that kind and hides the others. Without a quest, stages or goods the kind is None.
 */
#include "features/quest/saga/QuestBigGoods.h"

#include "economy/goods/IMSGoodsList.h"
#include "engine/scene/Node.h"
#include "ui/assets/images/MultiImage.h"

namespace zuviva {

void QuestBigGoods::OnAdded() {
    BgViewBehaviour::OnAdded();
    std::pair<BigGoodsType, std::string> resolved{BigGoodsType::None, "0"};
    if (_model && _model->questStages && !_model->questStages->empty())
        if (const auto& last = _model->questStages->back(); last && last->goods)
            resolved = IMSGoodsListExtensions::ResolveBigGoodsType(*last->goods);
    _type = resolved.first;
    bool pictured = false;
    // The containers are the ones below this view, each showing exactly for its own kind.
    for (const auto& container : GetNode()->GetComponentsInChildren<BigGoodsContainer>(true)) {
        const bool shown = container->type == _type;
        container->GetNode()->SetActive(shown);
        // Only the first container shown for a joker or card prize is given the resolved picture;
        // further matches and other kinds keep their own.
        if (!shown || pictured || (_type != BigGoodsType::Joker && _type != BigGoodsType::Card))
            continue;
        pictured = true;
        if (auto image = container->GetNode()->GetComponent<MultiImage>())
            image->SetSprite(resolved.second);
    }
}

} // namespace zuviva
