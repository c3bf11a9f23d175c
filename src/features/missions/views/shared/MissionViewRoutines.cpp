/*
 * Helpers that the mission views share for waiting, animating, counting down and reaching their
 * popup. Missing nodes, animators, texts and goods are taken as nothing to do or as false, so
 * callers need not check for them first.
 */
#include "features/missions/views/shared/MissionViewRoutines.h"

#include "common/time/CountdownRoutines.h"
#include "common/time/TimeSpan.h"
#include "engine/anim/animator/Animator.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/text/Text.h"
#include "features/missions/views/popup/IMSMissionOpenTablePopup.h"

namespace zuviva::missions {

engine::Task<> WaitUntil(std::function<bool()> condition, std::chrono::milliseconds frequency,
                         std::chrono::milliseconds timeout, engine::CancellationToken token) {
    const auto step = engine::Seconds{std::chrono::duration<double>(frequency).count()};
    const auto limit = engine::Time::Realtime() + engine::Seconds{std::chrono::duration<double>(timeout).count()};
    // The condition is tested before the first delay, so one that already holds costs no wait. A
    // time-out is noticed only after a full step and may come up to one step late. No result tells
    // the two endings apart.
    while (!condition() && engine::Time::Realtime() < limit)
        co_await engine::DelayRealtime(step, token);
}

engine::Task<> PlayAnimation(engine::Ref<engine::Animator> animator, std::string animationState) {
    if (!animator || !animator->HasState(animationState))
        co_return;
    co_await animator->PlayAsync(animationState);
}

void StartCountdown(TimeSpan span, engine::Ref<engine::ui::Text> text, std::string prefix, std::function<void()> onEnd,
                    engine::CancellationToken token) {
    std::ignore = DateUtils::RunTimer48Format(
        span,
        [text](const std::string& shown) {
            // The countdown runs on unawaited and can outlive the text, so the reference is
            // checked at each update.
            if (text)
                text->SetText(shown);
        },
        std::move(prefix), std::move(onEnd), std::move(token));
}

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node)
        node->SetActive(active);
}

TimeSpan TimeLeft(const MissionModelData& mission) {
    const auto left = mission.TimeLeft(std::chrono::time_point_cast<std::chrono::milliseconds>(engine::Time::Utc()));
    // The remainder is passed on as fractional seconds, so 400 ms goes in as 0.4 and is not cut to
    // 0, which would read as ended.
    return TimeSpan::FromSeconds(std::chrono::duration<double>(left).count());
}

bool CloseMissionPopupOf(const engine::Ref<engine::Node>& node) {
    if (!node)
        return false;
    auto popup = node->GetComponentInParent<IMSMissionOpenTablePopup>(true);
    if (!popup)
        return false;
    popup->CloseNow();
    return true;
}

bool HasPrize(const std::shared_ptr<IMSGoodsList>& goods) {
    return goods && !goods->IsMissionOrChallengesGoodsEmpty();
}

} // namespace zuviva::missions
