/*
 * Declares the tween core that holds other tweens and callbacks as timed items and renders them
 * from its own time.
 */
#pragma once

#include "engine/anim/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::detail {

/// The timeline of a sequence: nested tweens and callbacks at their times.
class SequenceCore final : public TweenCore {
public:
    explicit SequenceCore(const Object& owner);

    void Place(double at, std::shared_ptr<TweenCore> tween, std::function<void()> callback);
    void Append(std::shared_ptr<TweenCore> tween);
    void Join(std::shared_ptr<TweenCore> tween);
    void Prepend(double interval);

    void CollectKeys(std::vector<std::pair<PropertyKey, TweenCore*>>& keys) override;

protected:
    void RenderLoop(double time, int loop, bool backwards) override;
    void Finish(bool completed) override;

private:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };

    std::vector<Item> _items;
    // Start of the last appended tween, where Join places its own.
    double _lastStart = 0;
    // Lies before any item, so a callback at 0 counts as crossed on the first pass.
    double _lastTime = -1;
    int _lastLoop = -1;
};

} // namespace engine::detail
