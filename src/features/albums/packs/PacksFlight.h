#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Node;
}

namespace zuviva {

struct CollectiblesPackModel;
class FlyGoodsToPlaceController;

/// How won card packs fly to the packs button, read from "features/albums/packs/pack_flight".
class FlyPacksToPlaceSettings : public engine::Component {
public:
    static constexpr const char* kTemplate = "features/albums/packs/pack_flight";

    static void Describe(engine::ComponentDescription<FlyPacksToPlaceSettings>& description) {
        using S = FlyPacksToPlaceSettings;
        description.Field("_packsTemplate", &S::_packsTemplate)
            .Field("_duration", &S::_duration)
            .Field("_delayBeforeMoveStart", &S::_delayBeforeMoveStart)
            .Field("_delayBetweenPacksMoveStart", &S::_delayBetweenPacksMoveStart)
            .Field("_finalPackSize", &S::_finalPackSize)
            .Field("_ease", &S::_ease);
    }
    const std::string& PacksTemplate() const { return _packsTemplate; }
    float Duration() const { return _duration; }
    float DelayBeforeMoveStart() const { return _delayBeforeMoveStart; }
    float DelayBetweenPacksMoveStart() const { return _delayBetweenPacksMoveStart; }
    float FinalPackSize() const { return _finalPackSize; }
    engine::Ease Ease() const { return _ease; }

    std::string _packsTemplate;
    float _duration = 1.0f;
    float _delayBeforeMoveStart = 0.8f;
    float _delayBetweenPacksMoveStart = 0.5f;
    float _finalPackSize = 0.5f;
    engine::Ease _ease = engine::Ease::Linear;
};

/// A pack ready to fly: where its view stood when it was taken from its popup, and how long after the first its
/// flight starts.
struct PackLaunch {
    std::shared_ptr<CollectiblesPackModel> pack;
    glm::vec2 from{0};
    engine::Seconds delay{0};
};

/// The albums' packs on the app's goods flight: they fly from their own views to the packs' place, each landing
/// where the packs go at the moment it takes off, and the packs' fly target hears each landing.
class PacksFlight final {
public:
    /// The shipped settings, or the defaults when they cannot be read, which is reported.
    explicit PacksFlight(std::weak_ptr<const FlyGoodsToPlaceController> flight);

    /// The running root's; none without a root or without the albums.
    static std::shared_ptr<PacksFlight> Current();

    const FlyPacksToPlaceSettings& Settings() const { return *_settings; }

    /// Takes each pack from its own view under `popup` and fades the view out; a pack with no view stays behind but
    /// keeps its place in the timing. The packs can then fly once the popup has gone.
    std::vector<PackLaunch> TakeFrom(const std::vector<std::shared_ptr<CollectiblesPackModel>>& packs,
                                     const engine::Ref<engine::Node>& popup) const;

    /// Flies taken packs on `layer`; nothing flies once the goods flight has gone.
    static engine::Task<> Fly(std::shared_ptr<const PacksFlight> self, std::vector<PackLaunch> launches,
                              engine::Ref<engine::Node> layer);

    /// Where a flying pack lands at the moment it takes off: the place the packs' fly target gives; none without
    /// one.
    std::optional<glm::vec2> Target(bool isJoker) const;

private:
    static engine::Task<> FlyOne(std::shared_ptr<const PacksFlight> self, std::shared_ptr<CollectiblesPackModel> pack,
                                 engine::Seconds delay, glm::vec2 position, engine::Ref<engine::Node> layer);

    std::weak_ptr<const FlyGoodsToPlaceController> _flight;
    std::shared_ptr<engine::Node> _settingsNode;
    std::shared_ptr<const FlyPacksToPlaceSettings> _settings;
};

/// The packs' flight settings, for content.
void RegisterPacksFlight();

/// Makes the goods flight fly the packs of a bundle from their views, whatever fading its caller asks for; the
/// packs' flight it returns also flies packs taken from elsewhere, such as the results.
std::shared_ptr<PacksFlight> AddPacksFlight(const std::shared_ptr<FlyGoodsToPlaceController>& flight);

} // namespace zuviva
