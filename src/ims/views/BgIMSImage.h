#pragma once

#include "engine/async/Task.h"
#include "ims/model/IMSInteractionZone.h"
#include "ui/views/BgViewBehaviour.h"

namespace engine::ui {
class Image;
}

namespace zuviva {

/// Puts the picture of an in-app message zone into one image of a view, such as the album picture of a header.
class BgIMSImage : public BgViewBehaviour {
public:
    static void Describe(engine::ComponentDescription<BgIMSImage>& description);

    using BgViewBehaviour::Init;
    /// True once the zone's picture is on the image; false, with the image as it was, without a zone or for a zone
    /// without a picture. Fails when the picture cannot be had.
    engine::Task<bool> Init(IMSInteractionZonePtr zone);
    const IMSInteractionZonePtr& Zone() const { return _iZone; }

private:
    engine::Ref<engine::ui::Image> _bgImage;
    IMSInteractionZonePtr _iZone;
};

} // namespace zuviva
