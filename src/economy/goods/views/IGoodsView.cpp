/*
 * Holds the helpers that good views share: naming a kind of good, tinting a view's graphics,
 * fading a view out and choosing a pack picture. They keep no state of their own and work on the
 * node or image passed in, and the two that take a node ignore an empty one.
 */
#include "economy/goods/views/IGoodsView.h"

#include "core/app/Bg.h"
#include "core/app/BgView.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/object/Service.h"
#include "engine/render/Atlas.h"
#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Image.h"
#include "ui/views/UserInterfaceSettings.h"

namespace zuviva {

std::string_view ToString(GoodType type) {
    for (const auto& [name, value] : engine::EnumNames<GoodType>::values)
        if (value == type)
            return name;
    // Reached for a value that has no entry in the `EnumNames` table.
    return "Unknown";
}

void SetGoodsEnabledState(const engine::Ref<engine::Node>& node, bool shouldEnable) {
    if (!node)
        return;
    engine::Color tint{1, 1, 1, 1};
    // Without settings the tint stays white, so disabled goods look the same as enabled ones.
    if (!shouldEnable)
        if (auto settings = Bg::V().UserInterfaceSettings())
            tint = settings->DisabledGoodsColor;
    for (const auto& graphic : node->GetComponentsInChildren<engine::ui::Graphic>(true))
        if (graphic)
            graphic->SetColor({tint.r, tint.g, tint.b, tint.a});
}

void FadeGoodView(const engine::Ref<engine::Node>& node, float duration) {
    if (!node)
        return;
    auto group = node->GetComponent<engine::ui::CanvasGroup>();
    // An existing group is reused, so repeated fades do not pile up components.
    if (!group)
        group = node->AddComponent<engine::ui::CanvasGroup>();
    std::ignore = engine::Tweens::Fade(group, 0, engine::Seconds(duration));
}

bool SetPackSprite(engine::ui::Image& image, std::string_view prefix, std::string_view key) {
    const std::string sprite = std::string(prefix) + "/" + std::string(key);
    auto* atlas = engine::Service<engine::ui::Ui>().GetAtlas();
    // Checking first leaves the image's current picture in place when the sprite is missing.
    if (!atlas || !atlas->Has(sprite))
        return false;
    image.SetSprite(sprite);
    return true;
}

} // namespace zuviva
