#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"

#include <functional>

namespace engine {
class Node;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

/// The boost's countdown: a ring that empties and the seconds left, red near the end, and an explode clip when it
/// runs out. Destroying its node stops it, so that it can no longer end the boost.
class EndGameCoinsBoostTimerView final : public engine::Component {
public:
    struct Data {
        int TotalTime = 0;
        std::function<void()> OnTimerEnd;
    };

    static void Describe(engine::ComponentDescription<EndGameCoinsBoostTimerView>& description);

    /// Shows the full countdown; it starts with `StartTimer`. A length under one second counts one.
    void Initialize(Data data);
    void StartTimer();
    void StopTimer();
    void UpdateTimerView(int maxSec, int secRemain);
    engine::Task<> PlayTimeOutAnimation();
    bool IsRunning() const { return _running; }

protected:
    void OnDestroyed() override { StopTimer(); }

private:
    engine::Task<> Run();

    engine::Ref<engine::ui::Image> timerFill;
    engine::Ref<engine::ui::Text> secsLeft;
    engine::Ref<engine::Node> explodeAnimation;
    engine::Color lastChanceColor{1, 0, 0, 1};
    float lastChanceTime = 5;

    Data _data;
    bool _running = false;
    int _run = 0;
};

} // namespace zuviva
