/*
 * Loads a zone's picture and puts it on an image component. Init gives false when there is no zone
 * or source, and throws when the component is missing or the load fails.
 */
#include "ims/views/BgIMSImage.h"

#include "engine/ui/graphics/Image.h"
#include "ims/views/BgIMSViewExtensions.h"

#include <stdexcept>

namespace zuviva {

void BgIMSImage::Describe(engine::ComponentDescription<BgIMSImage>& description) {
    description.Field("_bgImage", &BgIMSImage::_bgImage);
}

engine::Task<bool> BgIMSImage::Init(IMSInteractionZonePtr zone) {
    if (!_bgImage)
        throw std::logic_error("No Image Component for BgIMSImage");
    if (!zone || zone->source.empty())
        co_return false;
    // Kept before the zone is moved into the loader, because the error text below still needs it.
    _iZone = zone;
    auto picture = co_await BgIMSViewExtensions::LoadIMSSprite(std::move(zone));
    if (!picture)
        throw std::runtime_error("The picture " + _iZone->source + " of the in-app message zone " + _iZone->id +
                                 " could not be loaded");
    // Tested again because the image may have gone while the load was awaited.
    if (_bgImage)
        _bgImage->SetSprite(std::move(*picture));
    co_return true;
}

} // namespace zuviva
