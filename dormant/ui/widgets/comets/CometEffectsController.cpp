/*
 * Sends streams of coins, cloned from named trail templates, along a path. CreateTrail settles the
 * trail's data and Run has the host start a Stream, which emits one coin per delay. Emit takes a
 * coin from Spawn, places it and hands it to Launch, whose tweens scale and move it until
 * DespawnCoin returns it to its pool. _spawnedObjects holds the coins in flight and _objectPools
 * the idle ones, and a coin moves between the two.
 */
#include "dormant/ui/widgets/comets/CometEffectsController.h"

#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/render/Atlas.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/graphics/Image.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace zuviva {

namespace {

// Compares the squared length, so a vector shorter than about 0.00001 counts as zero.
bool IsZero(glm::vec2 vector) {
    return glm::dot(vector, vector) < 9.9999994e-11F;
}

void PlaceWorld(engine::Node& node, glm::vec3 world) {
    node.SetWorldPosition(world);
    if (auto rect = node.GetComponent<engine::RectTransform>())
        rect->AdoptPosition();
}

/// The points the path runs through; for cubic curves a chain of start, two control points and end per segment.
struct Path {
    PathType type;
    std::vector<glm::vec3> points;

    // The points always include the start, so the subtraction cannot wrap. Seven cubic points make
    // (7 - 1) / 3 = 2 segments.
    std::size_t Segments() const {
        if (type == PathType::CubicBezier)
            return (points.size() - 1) / 3;
        return points.size() - 1;
    }
    glm::vec3 At(std::size_t segment, float u) const {
        switch (type) {
        case PathType::Linear:
            return points[segment] + (points[segment + 1] - points[segment]) * u;
        case PathType::CatmullRom: {
            // The curve runs from p1 to p2, with p0 and p3 only shaping it. At either end of the
            // path the missing neighbour is replaced by the end point itself.
            const glm::vec3 p0 = points[segment == 0 ? 0 : segment - 1];
            const glm::vec3 p1 = points[segment];
            const glm::vec3 p2 = points[segment + 1];
            const glm::vec3 p3 = points[std::min(segment + 2, points.size() - 1)];
            const float u2 = u * u;
            const float u3 = u2 * u;
            return 0.5F * (2.0F * p1 + (p2 - p0) * u + (2.0F * p0 - 5.0F * p1 + 4.0F * p2 - p3) * u2 +
                           (3.0F * p1 - p0 - 3.0F * p2 + p3) * u3);
        }
        case PathType::CubicBezier: {
            const glm::vec3 from = points[segment * 3];
            const glm::vec3 c1 = points[segment * 3 + 1];
            const glm::vec3 c2 = points[segment * 3 + 2];
            const glm::vec3 end = points[segment * 3 + 3];
            const float v = 1 - u;
            return v * v * v * from + 3 * v * v * u * c1 + 3 * v * u * u * c2 + u * u * u * end;
        }
        }
        return points.front();
    }
};

/// Points measured along each segment, so that coins keep an even speed over segments of different lengths.
constexpr int PATH_RESOLUTION = 10;

} // namespace

// Turns t into a distance along the whole path, finds the segment that holds it and evaluates that
// segment. The lengths are measured afresh on each call.
glm::vec3 PathPoint(PathType type, glm::vec3 start, const std::vector<glm::vec3>& waypoints, float t) {
    Path path{type, {start}};
    if (type == PathType::CubicBezier) {
        // Waypoints come in threes of the segment's end and its two control points; the chain runs start, control,
        // control, end.
        for (std::size_t i = 0; i + 2 < waypoints.size(); i += 3) {
            // Waypoints E, A, B extend the chain as start, A, B, E; one or two waypoints left over
            // add no segment.
            path.points.push_back(waypoints[i + 1]);
            path.points.push_back(waypoints[i + 2]);
            path.points.push_back(waypoints[i]);
        }
    } else {
        path.points.insert(path.points.end(), waypoints.begin(), waypoints.end());
    }
    const std::size_t segments = path.Segments();
    // Without a complete segment only the start is there, and the coin stays on it.
    if (segments == 0 || path.points.size() < 2)
        return path.points.back();
    std::vector<float> lengths(segments, 0);
    float total = 0;
    for (std::size_t s = 0; s < segments; ++s) {
        glm::vec3 previous = path.At(s, 0);
        for (int k = 1; k <= PATH_RESOLUTION; ++k) {
            const glm::vec3 next = path.At(s, static_cast<float>(k) / PATH_RESOLUTION);
            // A segment's length is the sum of ten straight chords, exact for a line and slightly
            // short for a curve.
            lengths[s] += glm::length(next - previous);
            previous = next;
        }
        total += lengths[s];
    }
    // Clamping keeps an ease that overshoots from leaving the path. With lengths 30 and 10, t =
    // 0.9 is a distance of 36: the first segment uses up 30, and the remaining 6 give u = 0.6 on
    // the second.
    float distance = std::clamp(t, 0.0F, 1.0F) * total;
    for (std::size_t s = 0; s < segments; ++s) {
        // The last segment takes whatever rounding leaves over, and a segment of no length yields
        // its end instead of dividing by zero.
        if (distance <= lengths[s] || s + 1 == segments)
            return path.At(s, lengths[s] > 0 ? std::clamp(distance / lengths[s], 0.0F, 1.0F) : 1.0F);
        distance -= lengths[s];
    }
    return path.points.back();
}

IEffectsController::RoutineHandle IEffectsController::StartRoutine(Routine routine) {
    // Finished tasks are cleared out only here, when the next routine starts.
    std::erase_if(_running, [](const engine::Task<>& task) { return task.IsDone(); });
    auto handle = std::make_shared<engine::CancellationSource>();
    // The task is kept because _running owns it; the caller gets only the handle that cancels it.
    _running.push_back(routine(handle->Token()));
    return handle;
}

void IEffectsController::StopRoutine(const RoutineHandle& handle) {
    if (handle)
        handle->Cancel();
}

CometEffectsController::CometEffectsController(IEffectsController* iEffectsController)
    : _iEffectsController(iEffectsController) {
    if (!_iEffectsController)
        engine::LogError("CometEffectsController --> _iEffectsController is null");
}

// Streams and tweens hold this controller's address in their callbacks, so both are stopped before
// it goes.
CometEffectsController::~CometEffectsController() {
    // The host may be gone by now: the streams are stopped through their own handles.
    for (const auto& stream : _streams)
        if (stream)
            stream->Cancel();
    for (const auto& [node, entry] : _spawnedObjects)
        if (auto coin = entry.first.Lock()) {
            engine::Tweens::Kill(*coin);
            coin->SetActive(false);
        }
}

CometTrail* CometEffectsController::GetTemplate(const std::string& templateName) {
    if (auto found = _cometTrailsTemplatesMap.find(templateName); found != _cometTrailsTemplatesMap.end()) {
        if (auto held = found->second.Lock())
            return held.get();
        // The cached template no longer exists, so the entry is dropped and the host is asked
        // again.
        _cometTrailsTemplatesMap.erase(found);
    }
    CometTrail* trail = _iEffectsController ? _iEffectsController->GetTemplate(templateName) : nullptr;
    if (!trail)
        return nullptr;
    // The template itself is never shown; Spawn activates each clone.
    trail->GetNode()->SetActive(false);
    _cometTrailsTemplatesMap[templateName] = engine::Ref<CometTrail>::From(*trail);
    return trail;
}

void CometEffectsController::CreateTrail(const std::string& configName) {
    CometTrail* trail = GetTemplate(configName);
    if (!trail) {
        engine::LogError("CometEffectsController --> CreateTrail --> no comet trail named '{}': check the trail "
                         "configuration",
                         configName);
        return;
    }
    Run(*trail, trail->GetTrailData(), nullptr);
}

// Works on a copy of the template's data, so the overrides last for this one trail. A zero
// position, a scale of -1, an empty callback or an amount of 0 or less keeps the configured value.
void CometEffectsController::CreateTrail(const std::string& configName, glm::vec2 startPosition, glm::vec2 endPosition,
                                         float startScale, float midScale, float endScale, int cometAmount,
                                         std::function<void()> onTrailComplete, std::function<void()> onUnitReached,
                                         const SpritePtr& sprite) {
    CometTrail* trail = GetTemplate(configName);
    if (!trail) {
        engine::LogError("CometEffectsController --> CreateTrail --> no comet trail named '{}': check the trail "
                         "configuration",
                         configName);
        return;
    }
    CometTrail::TrailData data = trail->GetTrailData();
    // Only the corner moves; the configured width and height still scatter the coins around it.
    if (!IsZero(startPosition)) {
        data.startRect.x = startPosition.x;
        data.startRect.y = startPosition.y;
    }
    if (!IsZero(endPosition)) {
        // Only the first waypoint is replaced. On a cubic path that is the first segment's end; on
        // the other types any further waypoints still follow it.
        if (data.waypoints.empty())
            data.waypoints.emplace_back(endPosition, 0);
        else
            data.waypoints.front() = glm::vec3(endPosition, 0);
    }
    // The comparison is exact, so a scale of 0 is a real override.
    if (startScale != -1)
        data.coinStartScale = startScale;
    if (midScale != -1)
        data.coinMidScale = midScale;
    if (endScale != -1)
        data.coinEndScale = endScale;
    if (onTrailComplete)
        data.onTrailComplete = std::move(onTrailComplete);
    if (onUnitReached)
        data.onUnitReached = std::move(onUnitReached);
    if (cometAmount > 0)
        data.coinAmount = cometAmount;
    Run(*trail, std::move(data), sprite);
}

void CometEffectsController::Run(CometTrail& cometTrail, CometTrail::TrailData data, SpritePtr sprite) {
    if (!_iEffectsController)
        return;
    auto trail = engine::Ref<CometTrail>::From(cometTrail);
    // Amount and delay are read before data is moved into the callback below.
    const int count = data.coinAmount;
    const float delay = data.unitDelay;
    auto emit = [this, trail, name = cometTrail.templateName, data = std::move(data),
                 sprite = std::move(sprite)](int index) {
        // The stream holds only a reference to the template, which may be destroyed between two
        // coins; returning false then ends the stream.
        auto held = trail.Lock();
        if (!held) {
            LogTemplateGone(name);
            return false;
        }
        Emit(*held, data, sprite, index);
        return true;
    };
    // The handle is kept so that the destructor and DestroyAllEffects can stop the stream.
    _streams.push_back(_iEffectsController->StartRoutine(
        [emit, count, delay](engine::CancellationToken token) { return Stream(emit, count, delay, token); }));
}

void CometEffectsController::LogTemplateGone(const std::string& templateName) {
    engine::LogError("CometEffectsController --> the comet trail '{}' went while its stream ran", templateName);
}

engine::Ref<engine::Node> CometEffectsController::Spawn(CometTrail& cometTrail) {
    if (!_iEffectsController) {
        engine::LogError("CometEffectsController --> Spawn --> no host to place a coin under");
        return {};
    }
    auto& pool = _objectPools[cometTrail.templateName];
    engine::Ref<engine::Node> coin;
    // Pooled references whose nodes have been destroyed are discarded on the way to a live coin.
    while (!coin && !pool.empty()) {
        coin = pool.back();
        pool.pop_back();
    }
    // A pooled coin may have been used under another container, so it is moved when the host's
    // current one differs.
    auto container = _iEffectsController->_container();
    if (!coin)
        coin = cometTrail.GetNode()->Clone(container);
    else if (coin->Parent() != container)
        coin->SetParent(container, false);
    coin->SetActive(true);
    // The pool name is stored with the coin, so DespawnCoin can return it without knowing its
    // trail.
    _spawnedObjects[coin.Lock().get()] = {coin, cometTrail.templateName};
    return coin;
}

void CometEffectsController::DespawnCoin(const engine::Ref<engine::Node>& coin) {
    auto node = coin.Lock();
    if (!node)
        return;
    auto found = _spawnedObjects.find(node.get());
    // A coin already back in its pool stays there once.
    if (found == _spawnedObjects.end())
        return;
    // Tweens are stopped before pooling, so that an old flight cannot move the coin after it is
    // reused.
    engine::Tweens::Kill(*node);
    node->SetActive(false);
    _objectPools[found->second.second].push_back(coin);
    _spawnedObjects.erase(found);
}

void CometEffectsController::DestroyAllEffects() {
    // The host needs no null check: a stream is only ever added after Run has found a host.
    for (const auto& stream : _streams)
        _iEffectsController->StopRoutine(stream);
    _streams.clear();
    // DespawnCoin erases from _spawnedObjects, so the coins are copied out before the loop that
    // despawns them.
    std::vector<engine::Ref<engine::Node>> coins;
    for (const auto& [node, entry] : _spawnedObjects)
        coins.push_back(entry.first);
    for (const auto& coin : coins)
        DespawnCoin(coin);
}

std::size_t CometEffectsController::PoolSize(const std::string& templateName) const {
    auto found = _objectPools.find(templateName);
    return found == _objectPools.end() ? 0 : found->second.size();
}

// Expects the coin to be at its start position and scale already. The scale sequence and the
// flight run side by side over the same duration: for 2 seconds, one second to the middle scale
// and one to the end scale.
void CometEffectsController::Launch(const engine::Ref<engine::Node>& coin, const CometTrail::TrailData& data,
                                    bool last) {
    const engine::Seconds half(data.duration / 2);
    engine::Tweens::NewSequence(*coin.Lock())
        .Append(engine::Tweens::Scale(coin, data.coinMidScale, half))
        .Append(engine::Tweens::Scale(coin, data.coinEndScale, half))
        .SetEase(data.coinScaleEase);
    const glm::vec3 start = coin->WorldPosition();
    // Shared by the tween's getter and setter, which both outlive this call.
    auto progress = std::make_shared<float>(0.0F);
    engine::Tweens::To(
        *coin.Lock(), [progress] { return *progress; },
        [progress, coin, start, type = data.pathType, waypoints = data.waypoints](float t) {
            *progress = t;
            // The coin can be destroyed in mid-flight, in which case the step does nothing.
            if (auto node = coin.Lock())
                PlaceWorld(*node, PathPoint(type, start, waypoints, t));
        },
        1.0F, engine::Seconds(data.duration))
        .SetEase(data.ease)
        .OnComplete([this, coin, last, reached = data.onUnitReached, complete = data.onTrailComplete] {
            // The arrival callback runs first, then the trail's completion for the last coin, and
            // only then does the coin go back to the pool. Last means the highest index, not a
            // count of arrivals.
            if (reached)
                reached();
            if (last && complete)
                complete();
            DespawnCoin(coin);
        });
}

// Parameters are taken by value because the coroutine outlives the call that starts it. A count of
// 0 or less emits nothing, so the trail's completion callback is not called either.
engine::Task<> CometEffectsController::Stream(std::function<bool(int)> emit, int count, float delay,
                                              engine::CancellationToken token) {
    for (int i = 0; i < count; ++i) {
        if (!emit(i))
            co_return;
        // The wait also follows the final coin: three coins 0.1 seconds apart leave at 0, 0.1 and
        // 0.2, and the task ends at about 0.3.
        co_await engine::Delay(engine::Seconds(delay), token);
    }
}

void CometEffectsController::Emit(CometTrail& cometTrail, const CometTrail::TrailData& data, const SpritePtr& sprite,
                                  int index) {
    auto coin = Spawn(cometTrail);
    if (sprite) {
        auto image = coin->GetComponent<engine::ui::Image>().Lock();
        // The image may sit on a child of the coin instead of on its root.
        if (!image)
            image = coin->GetComponentInChildren<engine::ui::Image>(true).Lock();
        if (image)
            image->SetSprite(*sprite);
    }
    // A distribution needs its upper bound to be no less than its lower one, so a negative size
    // counts as 0. With x = 100 and width 50 the coin starts between 100 and 150.
    std::uniform_real_distribution<float> across(0, std::max(0.0F, data.startRect.width));
    std::uniform_real_distribution<float> up(0, std::max(0.0F, data.startRect.height));
    const float x = data.startRect.x + across(random);
    const float y = data.startRect.y + up(random);
    PlaceWorld(*coin.Lock(), {x, y, 0});
    // A reused coin still has the scale its last flight left, so this is set each time, and before
    // Launch begins scaling from it.
    coin->SetLocalScale(glm::vec3(data.coinStartScale));
    // Launch reads the coin's position as the start of the path, so it comes after the placement.
    // With five coins, index 4 is the last.
    Launch(coin, data, index == data.coinAmount - 1);
}

} // namespace zuviva
