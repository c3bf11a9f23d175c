#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/ui/events/PointerHandlers.h"
#include "ims/model/IMSInteractionZone.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Bundle;
class Node;
namespace ui {
class Text;
}
} // namespace engine

namespace zuviva {

/// The element of a bundle banner that takes the tap: it acts when it is pressed, not when it is let go.
class BannerPress final : public engine::Component, public engine::ui::PointerDownHandler {
public:
    static void Describe(engine::ComponentDescription<BannerPress>& description);
    void OnPointerDown(engine::ui::PointerData&) override;
    /// Replaces whatever the press did before.
    void Bind(std::function<void()> action) { _action = std::move(action); }

private:
    std::function<void()> _action;
};

/// The sound that a bundle banner plays as it appears, by the name of an effect group. It is heard only while the
/// player's effects are on.
class BannerSound final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<BannerSound>& description);
    void Play() const;

private:
    std::string _sound;
};

/// The content of a bundle banner: a downloaded zip whose first template is built over the app's own kit, and the
/// elements by name that the banner views fill.
namespace BannerBundle {

/// Where bundles come from in place of the content server, for a screen shown without one; unset in the app.
inline std::function<engine::Task<std::shared_ptr<engine::Bundle>>(std::string source)> localSource;

/// The zone's bundle from the content server; none for an unsafe path or a failed download.
engine::Task<std::shared_ptr<engine::Bundle>> Load(IMSInteractionZonePtr zone);
/// The bundle at that path on the content server, as `Load` takes it.
engine::Task<std::shared_ptr<engine::Bundle>> LoadPath(std::string source);
/// The bundle's first template, detached; none, reported, when it has none or it cannot be built.
std::shared_ptr<engine::Node> Build(const std::shared_ptr<engine::Bundle>& bundle);
/// A direct child of that name first, else the first match in each child's subtree, children in order.
engine::Ref<engine::Node> FindElement(const engine::Ref<engine::Node>& root, std::string_view name);
/// Hides "CoinsText", "PriceText", "TimerBG" and "TimerText", then writes the figures of the zone's first content
/// item into the first three, showing each that it fills; "CoinsMoreText" keeps its own visibility.
void FillFigures(const engine::Ref<engine::Node>& content, const IMSInteractionZone& zone);
/// Plays the content's "SFX", if it has one.
void PlaySound(const engine::Ref<engine::Node>& content);
/// Hands the sound source of the content's "SFX" to the common sound channels, when there are channels to take it;
/// `UnregisterSoundSource` takes it back.
void RegisterSoundSource(const engine::Ref<engine::Node>& content);
void UnregisterSoundSource(const engine::Ref<engine::Node>& content);

/// Counts the zone's offer down once a second of real time in `text`, showing it and `timer` while the zone has a view
/// limit (one marked visible, when `needsVisibleMark`). Yields true when the offer ran out, false when `shown` stopped
/// holding first or there was nothing to count.
engine::Task<bool> Countdown(IMSInteractionZonePtr zone, engine::Ref<engine::Node> timer,
                             engine::Ref<engine::ui::Text> text, std::function<bool()> shown,
                             std::function<std::string(std::int64_t seconds)> format, engine::CancellationToken token,
                             bool needsVisibleMark = true);

} // namespace BannerBundle
} // namespace zuviva
