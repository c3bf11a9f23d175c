#pragma once

#include "engine/scene/Rect.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class RectTransform;
}

namespace zuviva {

enum class GestureState { Possible, Began, FailedOrEnded, RecognizedAndStillRecognizing, Recognized };
const char* GestureStateName(GestureState state);

/// Watches the one touch for a gesture of its kind and tells each change of its state. Positions are screen pixels;
/// the boundary frame and distances are in the gesture system's units.
class GestureRecognizer {
public:
    virtual ~GestureRecognizer() = default;
    virtual std::string TypeName() const = 0;

    GestureState state() const { return _state; }
    /// Tells `gestureStateChangedEvent` when the state changes.
    void SetState(GestureState state);
    /// Where the touch now is.
    glm::vec2 location() const { return _location; }

    bool enabled = false;
    /// Touches that begin outside it are not watched; none means the whole screen.
    std::optional<engine::Rect> boundaryFrame;
    std::function<void(GestureRecognizer&)> gestureStateChangedEvent;

    void TouchBegan(glm::vec2 position, double time);
    void TouchMoved(glm::vec2 position, double time);
    void TouchEnded(glm::vec2 position, double time);
    void Tick(double time);

protected:
    virtual void Began(double) { SetState(GestureState::Began); }
    virtual void Moved(double) {}
    virtual void Ended(double) {}
    virtual void Elapsed(double) {}
    /// How far the touch is from where it began, in centimetres.
    float MovedCentimetres() const;

    glm::vec2 _start{0};
    double _startTime = 0;
    bool _tracking = false;

private:
    GestureState _state = GestureState::Possible;
    glm::vec2 _location{0};
};

/// A short touch that stays near where it began.
class TapGestureRecognizer : public GestureRecognizer {
public:
    std::string TypeName() const override { return "TapGestureRecognizer"; }
    float maxDurationForTapConsideration = 0.5F;
    float maxDeltaMovementForTapConsideration = 1.0F;

protected:
    void Moved(double time) override;
    void Ended(double time) override;
    void Elapsed(double time) override;
};

/// A touch held long enough, recognised while it lasts and ended when it lifts.
class LongPressGestureRecognizer : public GestureRecognizer {
public:
    std::string TypeName() const override { return "LongPressGestureRecognizer"; }
    float minimumPressDuration = 0.5F;
    float allowableMovement = 10000.0F;
    int requiredTouches = 1;

protected:
    void Moved(double time) override;
    void Ended(double time) override;
    void Elapsed(double time) override;
};

/// Hands the touch to every registered, enabled recogniser, in the order they were registered.
class GestureSystem {
public:
    static GestureSystem& Instance();

    void Register(GestureRecognizer& recognizer);
    void Unregister(GestureRecognizer& recognizer);
    bool IsRegistered(const GestureRecognizer& recognizer) const;

    void TouchBegan(glm::vec2 position);
    void TouchMoved(glm::vec2 position);
    void TouchEnded(glm::vec2 position);
    /// Time passes for held touches.
    void Update(double seconds);
    /// Feeds the frame's state of the one pointer: a press, its moves and its release, then the frame's time. Later
    /// calls in the same frame do nothing, so that several users of the system may each pump it.
    void Pump(std::uint64_t frame, bool pressed, glm::vec2 position, double seconds);
    void Reset();

    /// Screen pixels per gesture unit, on each axis.
    glm::vec2 scaleFactor{1, 1};
    /// Screen pixels per centimetre, for distances.
    float pixelsPerCentimetre = 160.0F / 2.54F;

private:
    template <typename Call>
    void Each(Call&& call);

    std::vector<GestureRecognizer*> _recognizers;
    double _time = 0;
    std::uint64_t _pumpedFrame = 0;
    bool _pressed = false;
    glm::vec2 _position{0};
};

/// Small helpers for the recognisers.
namespace GestureTools {

bool IsRecognized(const GestureRecognizer& recognizer);
/// A recogniser that has begun or is still recognising fails; others stay as they are.
void Fail(GestureRecognizer& recognizer);
engine::Rect ToGestureRect(const engine::RectTransform& rectTransform);
engine::Rect ToGestureRect(const engine::Rect& rect);

} // namespace GestureTools

} // namespace zuviva
