#pragma once

#include "assets/images/DownloadedImage.h"
#include "engine/async/Promise.h"
#include "ui/views/BgViewBehaviour.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Node;
}

namespace zuviva {

struct QuestModel;

/// Dresses the model of a quest's final prize: a board prize takes its board picture from the content server, a
/// joker-pack prize one of three joker pictures by rarity. It looks at the quest each time it is shown.
class Dynamic3DGoodsTextures : public BgViewBehaviour {
public:
    using BoardLoader = std::function<engine::Promise<ImagePtr>(int boardId)>;

    static void Describe(engine::ComponentDescription<Dynamic3DGoodsTextures>& description);
    /// How board pictures are fetched; the app points it at its dynamic assets.
    static BoardLoader& BoardTextureLoader();
    /// The joker picture of a rarity: 6 the ace, 5 and 4 their own; none for any other.
    static std::optional<std::string> JokerSpriteFor(int rarity, const std::string& ace, const std::string& five,
                                                     const std::string& four);

    void SetModel(std::shared_ptr<QuestModel> quest) { _model = std::move(quest); }
    /// The picture applied last, if any.
    const std::optional<engine::Sprite>& Applied() const { return _tex; }

protected:
    void OnAdded() override;
    void Apply(const engine::Ref<engine::Node>& images, const engine::Sprite& sprite);

    engine::Ref<engine::Node> _boardImages;
    engine::Ref<engine::Node> _jokerImages;
    engine::Ref<engine::Node> _container;
    std::string _jokerTexture_Ace;
    std::string _jokerTexture_5;
    std::string _jokerTexture_4;
    std::optional<engine::Sprite> _tex;
    std::shared_ptr<QuestModel> _model;
};

/// The same with one set of images for both kinds of prize.
class DynamicBoardTexture : public Dynamic3DGoodsTextures {
public:
    static void Describe(engine::ComponentDescription<DynamicBoardTexture>& description);
    void SetTexture();

protected:
    void OnAdded() override;
};

} // namespace zuviva
