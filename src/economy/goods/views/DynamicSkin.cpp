/*
 * Fetches an atlas skin through the shared loader, keeps it and applies its sprites to the images
 * under this object.
 */
#include "economy/goods/views/DynamicSkin.h"

#include "assets/images/TexturePackerSkin.h"
#include "engine/scene/Node.h"
#include "ui/assets/images/DynamicImage.h"

#include <stdexcept>

namespace zuviva {

// One loader serves all instances; until it is assigned, Init rejects any non-empty URL.
DynamicSkin::Loader& DynamicSkin::SkinLoader() {
    static Loader loader;
    return loader;
}

engine::Promise<> DynamicSkin::Init(const std::string& atlasUrl) {
    if (atlasUrl.empty())
        return engine::Promise<>::Resolved();
    if (!SkinLoader())
        return engine::Promise<>::Rejected(std::make_exception_ptr(std::runtime_error("no skin loader")));
    engine::Ref<DynamicSkin> self(std::static_pointer_cast<DynamicSkin>(SharedFromThis()));
    // The component may be gone when the download ends, so the reference is checked before use.
    return SkinLoader()(atlasUrl).Then([self](std::shared_ptr<const TexturePackerSkin> skin) {
        if (!self)
            return;
        self.Lock()->_skin = std::move(skin);
        self.Lock()->ApplySkin();
    });
}

void DynamicSkin::ApplySkin() {
    if (!_skin)
        return;
    // Names without an image are left out, so they replace nothing.
    Skin sprites;
    for (const auto& [name, image] : _skin->Sprites())
        if (image)
            sprites.emplace_back(name, image->Sprite());
    ImageUtils::PopulateDynamicImages(*GetNode(), &sprites);
}

} // namespace zuviva
