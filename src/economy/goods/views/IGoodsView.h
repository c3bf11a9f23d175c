#pragma once

#include "economy/goods/GoodsItem.h"
#include "engine/object/Object.h"
#include "engine/scene/FieldCodec.h"

#include <array>
#include <memory>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Node;
namespace ui {
class Image;
}
} // namespace engine

namespace zuviva {

struct CollectiblesPackModel;

std::string_view ToString(GoodType type);

/// A view that draws one good of a bundle, so that flights and greying can find it among a popup's children.
class IGoodsView {
public:
    virtual ~IGoodsView() = default;
    virtual GoodType GoodType() const = 0;
    /// All its graphics plain, or tinted with the UI settings' colour for goods that cannot be had.
    virtual void SetViewState(bool shouldEnable) = 0;
};

/// A good view that a flying copy can start from.
class IFlyableGoodView {
public:
    virtual ~IFlyableGoodView() = default;
    virtual glm::vec3 GoodsTweenStartPosition() const = 0;
};

/// A good view that fades out as its copy flies away.
class IFadeableGoodView {
public:
    virtual ~IFadeableGoodView() = default;
    virtual void Fade(float duration) = 0;
};

/// The view of one card pack.
class IPackView : public IGoodsView {
public:
    virtual const std::shared_ptr<CollectiblesPackModel>& Model() const = 0;
};

/// Where flying packs land: the packs button of a header, the footer or an album.
class IPacksFlyTarget {
public:
    virtual ~IPacksFlyTarget() = default;
    virtual glm::vec2 Position() const = 0;
};

/// Gives every graphic under `node` its plain colours, or the UI settings' tint for goods that cannot be had.
void SetGoodsEnabledState(const engine::Ref<engine::Node>& node, bool shouldEnable);
/// Fades `node` out through its canvas group, which it gains when it has none.
void FadeGoodView(const engine::Ref<engine::Node>& node, float duration);
/// Shows the pack picture `prefix`/`key`; a pack of no known kind keeps the image's own picture.
bool SetPackSprite(engine::ui::Image& image, std::string_view prefix, std::string_view key);

} // namespace zuviva

template <>
struct engine::EnumNames<zuviva::GoodType> {
    using G = zuviva::GoodType;
    static constexpr std::array values{
        std::pair{"Coins", G::Coins},       std::pair{"Gems", G::Gems},   std::pair{"Packs", G::Packs},
        std::pair{"TileSkin", G::TileSkin}, std::pair{"Rolls", G::Rolls},
    };
};
