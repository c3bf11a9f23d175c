#pragma once

#include "common/frame/Ticker.h"
#include "platform/analytics/AnalyticsService.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
class Node;
template <typename T>
class Ref;
namespace ui {
class Text;
}
} // namespace engine

namespace zuviva {

class QuorvaleGoodsList;

/// The kind of prize whose goods a feature shows. Its name picks the goods view, so the two jackpots, which differ
/// only in the case of one letter, pick different views.
enum class eGoodsPrize {
    tier = 0,
    tierCollection = 1,
    plan = 2,
    planCollection = 3,
    character = 4,
    miniJackpot = 5,
    snake = 6,
    box = 7,
    wheel = 8,
    gacha = 9,
    minijackpot = 10,
};

/// The member's name, as goods views are named; "" for a value that is not a member.
std::string_view GoodsPrizeName(eGoodsPrize prize);

/// What a meta feature asks of the app that hosts it. A feature and its views never reach the app's controllers:
/// they are handed one of these and ask it to show and deliver goods, set texts, play sounds, hold the app's
/// command queue while a reply of theirs is handled, keep small flags, and run routines across frames.
class IBaseFeature {
public:
    virtual ~IBaseFeature() = default;

    /// Empties `container` and shows `goods` in it in the look of the prize kind.
    virtual void PopulateGoods(const engine::Ref<engine::Node>& container, const QuorvaleGoodsList& goods,
                               eGoodsPrize goodsPrize) = 0;
    /// Empties `container` and shows `goods` in it as the screen at `location` shows them.
    virtual void PopulateGoods(const engine::Ref<engine::Node>& container, const QuorvaleGoodsList& goods,
                               const std::string& location) = 0;
    /// The delivery of goods shown in `goodsContainer`: a routine that the caller runs and waits for.
    virtual Routine DeliverGoods(const engine::Ref<engine::Node>& goodsContainer, const QuorvaleGoodsList& goods) = 0;
    /// Applies goods that the feature won to the player's balances.
    virtual void UpdateGoods(const QuorvaleGoodsList& goods) = 0;

    virtual void LocaliseText(const engine::Ref<engine::ui::Text>& textComponent, const std::string& key) = 0;
    virtual void LocaliseText(const engine::Ref<engine::ui::Text>& textComponent, const std::string& key,
                              const std::vector<std::string>& args) = 0;
    /// Writes a countdown of `remainingSeconds` once; callers write it again each second.
    virtual void SetTimerText(const engine::Ref<engine::ui::Text>& textComponent, int remainingSeconds) = 0;
    /// Counts the text from `fromNum` to `toNum` over `duration` seconds, each value between prefix and suffix.
    virtual void CountNumbers(const engine::Ref<engine::ui::Text>& textComponent, std::int64_t fromNum,
                              std::int64_t toNum, float duration, const std::string& prefix,
                              const std::string& suffix) = 0;

    /// Plays the feature skin's sound of that name.
    virtual void PlaySound(const std::string& clipName, bool loop) = 0;
    virtual void PlaySound(const std::shared_ptr<const engine::AudioClip>& clip, bool loop) = 0;
    virtual void StopSound(const std::string& clipName) = 0;
    virtual void StopSound(const std::shared_ptr<const engine::AudioClip>& clip) = 0;

    virtual void ReportEvent(const std::string& eventName, const EventParameters& eventParameters,
                             std::optional<int> eventId = {}) = 0;

    /// Holds the app's command queue from before a feature's flow until `UnlockComms`, so that queued server
    /// messages wait meanwhile.
    virtual void LockComms() = 0;
    virtual void UnlockComms() = 0;

    /// The feature's once-only flags, such as its tutorials'.
    virtual bool LoadKeyValue(const std::string& key) = 0;
    virtual void SaveKeyValue(const std::string& key, bool value) = 0;
    virtual int LoadIntValue(const std::string& key) = 0;
    virtual void SaveIntValue(const std::string& key, int value) = 0;
    virtual float LoadFloatValue(const std::string& key) = 0;
    virtual void SaveFloatValue(const std::string& key, float value) = 0;

    /// Runs `routine` on the host's runner, where it outlives the view that started it.
    virtual RoutineHandle StartCoroutine(Routine routine) = 0;
    virtual void StopCoroutine(RoutineHandle routine) = 0;
    /// Stops every routine started through this host; a feature calls it when it is left.
    virtual void StopAllCoroutines() = 0;
};

/// A component of a feature view that needs the host. Whoever shows a feature view hands the host to every such
/// component below it.
class IBaseFeatureReceiver {
public:
    virtual ~IBaseFeatureReceiver() = default;
    virtual void SetBaseFeature(std::shared_ptr<IBaseFeature> baseFeature) = 0;
};

} // namespace zuviva
