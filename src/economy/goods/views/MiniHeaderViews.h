#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {
class Node;
class RectTransform;
} // namespace engine

namespace zuviva {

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

/// Keeps the small headers that appear while goods fly to their place: the balance header, and those that features
/// add for their own goods, each kept under its template's name.
class BgCometEffectsController {
public:
    static constexpr const char* MINI_HEADER_TEMPLATE = "economy/goods/mini_header";

    /// The layer that the headers are made under: the view root's popups layer.
    explicit BgCometEffectsController(std::function<engine::Ref<engine::Node>()> layer) : _layer(std::move(layer)) {}

    /// The balance header, made hidden when none is there.
    engine::Ref<BalanceMiniHeaderView> MiniHeader();

    /// Makes a feature's header from its template on the headers' layer and keeps it in place of the one of that
    /// template kept before; none, reported, when there is no layer or no such template.
    engine::Ref<engine::Node> MakeHeader(const std::string& path);
    /// The header of that template kept now; none once it has gone.
    engine::Ref<engine::Node> Header(const std::string& path) const;
    /// Takes the header of that template away.
    void DestroyHeader(const std::string& path);

private:
    engine::Ref<engine::Node> Instantiate(const std::string& path) const;

    std::function<engine::Ref<engine::Node>()> _layer;
    engine::Ref<BalanceMiniHeaderView> _miniHeader;
    std::map<std::string, engine::Ref<engine::Node>, std::less<>> _headers;
};

} // namespace zuviva
