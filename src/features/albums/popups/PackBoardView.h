#pragma once

#include "engine/async/Task.h"
#include "features/albums/models/CollectiblesModel.h"
#include "ui/views/BgViewBehaviour.h"

#include <memory>
#include <string>

namespace engine {
class ClipPlayer;
class Node;
} // namespace engine

namespace zuviva {

class BgIMSImage;
class MultiImage;

/// The short show of a pack won during a match: the album's picture comes in, the pack (or a rarity-mania pack
/// turning into a rarer one) shows with its kind's logo, and all goes out again; the board then removes itself.
class PackBoardView final : public BgViewBehaviour {
public:
    static void Describe(engine::ComponentDescription<PackBoardView>& description);

    /// The pack and its pictures, then the album's picture from its message zone.
    void SetModel(std::shared_ptr<CollectiblesPackModel> model);
    /// The pack and its pictures alone; the board keeps its own album picture.
    void SetPack(std::shared_ptr<CollectiblesPackModel> model);
    void SetupDynamicIcon();
    /// Starts the show without waiting for it.
    void ShowAnimation();
    /// The logo of a special pack's kind, or empty for a plain pack.
    static std::string TypeLogo(const CollectiblesPackModel& pack);
    const std::shared_ptr<CollectiblesPackModel>& model() const { return _model; }

private:
    engine::Task<> PlayShow();

    engine::Ref<engine::Node> _regularContainer;
    engine::Ref<MultiImage> _packImage;
    engine::Ref<MultiImage> _typeLogo;
    engine::Ref<BgIMSImage> _dynamicIcon;
    engine::Ref<engine::ClipPlayer> _animation;
    std::string _albumInClip;
    std::string _albumOutClip;
    std::string _regularPackClip;
    std::string _rareManiaPackClip;
    engine::Ref<engine::Node> _rarityManiaContainer;
    engine::Ref<MultiImage> _rarityManiaPackOld;
    engine::Ref<MultiImage> _rarityManiaPackNew;

    std::shared_ptr<CollectiblesPackModel> _model;
};

} // namespace zuviva
