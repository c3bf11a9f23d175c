#pragma once

#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "engine/scene/Component.h"

#include <memory>

#include <glm/vec3.hpp>

namespace engine {
class RectTransform;
}

namespace zuviva {

class BgCometEffectsController;
class BgIMSImage;
class CounterIndicationView;

/// The small packs header that rises from the bottom to take won packs when no packs button is on screen.
class PacksMiniHeaderView final : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "features/albums/packs/mini_packs";

    static void Describe(engine::ComponentDescription<PacksMiniHeaderView>& description);

    /// Where a pack flies to: the centre of the header.
    glm::vec3 Position() const;
    /// Hidden below its anchor.
    void InitView();
    engine::Task<> Slide(bool open);
    /// Slides in, stays a moment and slides out again.
    engine::Task<> SlideInAndOutAsync();

private:
    engine::Ref<engine::RectTransform> _slider;
    engine::Ref<CounterIndicationView> _counterIndication;
    int _secondsDelayBeforeClose = 1;
    /// Dresses the header with the albums' in-app message picture, when the header has one.
    engine::Ref<BgIMSImage> _imsAlbumImage;
};

/// The packs header open now among the goods' headers, or none.
engine::Ref<PacksMiniHeaderView> OpenPacksHeader(const std::shared_ptr<BgCometEffectsController>& effects);

/// Where a flying pack lands when no packs button is on screen: the packs header, opened for the flight, which
/// slides in and out once the packs have landed and then goes; a pack that flies meanwhile finds it open.
engine::Ref<PacksMiniHeaderView> OpenPacksHeaderForFlight(const std::shared_ptr<BgCometEffectsController>& effects);

/// The header's view, for content.
void RegisterPacksHeader();

} // namespace zuviva
