#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>

#include <glm/vec3.hpp>

namespace engine {
class Node;
class RectTransform;
} // namespace engine

namespace zuviva {

class BgIMSImage;

class CounterIndicationView;
class UICoinsView;

/// The small coin header that slides down from the top while won coins fly to it, then slides away and goes.
class BalanceMiniHeaderView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<BalanceMiniHeaderView>& description);

    const engine::Ref<UICoinsView>& CoinsView() const { return _coinsView; }
    bool IsOpen() const { return _isOpen; }
    /// Hidden above its anchor.
    void InitView();
    /// Slides in or out; the header goes once it has slid out.
    void Slide(bool open);
    /// Shows the header for `seconds` from now, sliding it in first when it is not shown.
    void SlideInAndOut(float seconds);

private:
    engine::Task<> SlideAsync(bool open);
    engine::Task<> SlideInAndOutAsync(float seconds, engine::CancellationToken token);

    engine::Ref<UICoinsView> _coinsView;
    engine::Ref<engine::RectTransform> _slider;
    bool _isOpen = false;
    std::optional<engine::CancellationSource> _slideRoutine;
};

/// The small packs header that rises from the bottom to take won packs when no packs button is on screen.
class PacksMiniHeaderView final : public engine::Component {
public:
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

/// Keeps the two small headers that appear while goods fly to their place.
class BgCometEffectsController {
public:
    static constexpr const char* MINI_HEADER_TEMPLATE = "economy/goods/mini_header";
    static constexpr const char* MINI_PACKS_TEMPLATE = "economy/goods/mini_packs";

    /// The layer that the headers are made under: the view root's popups layer.
    explicit BgCometEffectsController(std::function<engine::Ref<engine::Node>()> layer) : _layer(std::move(layer)) {}

    /// The balance header, made hidden when none is there.
    engine::Ref<BalanceMiniHeaderView> MiniHeader();
    bool IsMiniPackIconOpen() const { return static_cast<bool>(MiniPacks); }
    /// Makes a new packs header, hidden, and keeps it.
    engine::Ref<PacksMiniHeaderView> EnableAndGetPackMiniView();
    void DestroyPackMiniView();

    engine::Ref<PacksMiniHeaderView> MiniPacks;

private:
    template <typename T>
    engine::Ref<T> Make(const char* path);

    std::function<engine::Ref<engine::Node>()> _layer;
    engine::Ref<BalanceMiniHeaderView> _miniHeader;
};

} // namespace zuviva
