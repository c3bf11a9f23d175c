#pragma once

#include "comms/models/player/UserModelBase.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "ui/widgets/comets/CometTrail.h"

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Node;
}

namespace zuviva {

/// What a comet controller needs of the screen that hosts it: the parent of the coins, the trail templates by name,
/// and a frame loop to run its streams on. A stream is stopped through its handle.
class IEffectsController {
public:
    using Routine = std::function<engine::Task<>(engine::CancellationToken)>;
    using RoutineHandle = std::shared_ptr<engine::CancellationSource>;

    virtual ~IEffectsController() = default;
    virtual engine::Ref<engine::Node> _container() const = 0;
    /// Starts the routine at once; the frame loop carries on its waits.
    virtual RoutineHandle StartRoutine(Routine routine);
    virtual void StopRoutine(const RoutineHandle& handle);
    virtual CometTrail* GetTemplate(const std::string& templateName) = 0;

private:
    std::vector<engine::Task<>> _running;
};

/// Flies streams of coins along the paths of trail templates, one coin after another, and reports each arrival and
/// the end of the stream. Coins are pooled per template.
class CometEffectsController {
public:
    explicit CometEffectsController(IEffectsController* iEffectsController);
    /// Streams and flights call back into the controller, so none of them outlives it.
    ~CometEffectsController();
    CometEffectsController(const CometEffectsController&) = delete;
    CometEffectsController& operator=(const CometEffectsController&) = delete;

    CometTrail* GetTemplate(const std::string& templateName);
    void CreateTrail(const std::string& configName);
    /// The template's stream with what is given in place of its own: a start position and an end position that are
    /// not zero, scales that are not -1, callbacks that are set, a coin count above 0, and the coins' picture.
    void CreateTrail(const std::string& configName, glm::vec2 startPosition, glm::vec2 endPosition, float startScale,
                     float midScale, float endScale, int cometAmount, std::function<void()> onTrailComplete,
                     std::function<void()> onUnitReached, const SpritePtr& sprite);
    engine::Ref<engine::Node> Spawn(CometTrail& cometTrail);
    /// Puts a flying coin back in its pool; its flight and scaling stop there.
    void DespawnCoin(const engine::Ref<engine::Node>& coin);
    void DestroyAllEffects();

    std::size_t PoolSize(const std::string& templateName) const;
    std::size_t SpawnedCount() const { return _spawnedObjects.size(); }
    /// The generator of the coins' start points, to be seeded for a repeatable run.
    std::mt19937 random{std::random_device{}()};

private:
    void Run(CometTrail& cometTrail, CometTrail::TrailData data, SpritePtr sprite);
    /// Says that a stream's template went while it ran; the stream ends there.
    static void LogTemplateGone(const std::string& templateName);
    /// Sends out coin 0, 1, ... `count` - 1, `delay` seconds apart, until `emit` says there is nothing left to send.
    static engine::Task<> Stream(std::function<bool(int)> emit, int count, float delay,
                                 engine::CancellationToken token);
    void Emit(CometTrail& cometTrail, const CometTrail::TrailData& data, const SpritePtr& sprite, int index);
    void Launch(const engine::Ref<engine::Node>& coin, const CometTrail::TrailData& data, bool last);

    IEffectsController* _iEffectsController;
    /// Held weakly: a template the host destroys is asked for again, and a stream of it sends no more coins.
    std::map<std::string, engine::Ref<CometTrail>> _cometTrailsTemplatesMap;
    std::map<std::string, std::vector<engine::Ref<engine::Node>>> _objectPools;
    std::map<const engine::Node*, std::pair<engine::Ref<engine::Node>, std::string>> _spawnedObjects;
    std::vector<IEffectsController::RoutineHandle> _streams;
};

/// The point at `t` from 0 to 1 along a path that starts at `start` and runs through `waypoints`.
glm::vec3 PathPoint(PathType type, glm::vec3 start, const std::vector<glm::vec3>& waypoints, float t);

} // namespace zuviva
