#pragma once

#include "features/framework/host/base/IBaseFeature.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class CancellationSource;
class StoredSettings;
} // namespace engine

namespace zuviva {

class FeatureSkin;
class ICommsGameAdapter;
class IGeneralGameAdapter;
class IGoodsGameAdapter;
class ISoundsGameAdapter;

/// Runs the routines of a framework feature host. It lives on a node of its own in the scene, so a scene change
/// ends it with its routines, and the next use makes another.
class QuorvaleBaseFeatureAssistant : public engine::Component {
public:
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    std::size_t RoutineCount() const { return _routines.size(); }

private:
    engine::Task<> Host(engine::Task<> routine, std::uint64_t id);

    std::map<std::uint64_t, std::shared_ptr<engine::CancellationSource>> _routines;
    std::uint64_t _nextRoutine = 1;
};

/// The framework's side of the host contract: every request goes to the host's game adapters, and the texts are
/// worked here. Flags and numbers are kept per user, under the user's id, "_" and the key. No feature of this app
/// stands on it; a self-contained feature would.
class QuorvaleBaseFeature : public IBaseFeature {
public:
    static constexpr std::string_view PLAYERPREFS_FORMAT = "{0}_{1}";
    static constexpr std::string_view ASSISTANT = "QuorvaleBaseFeatureAssistant";
    /// The separator of the placeholders that `LocaliseText` fills without a localisation controller.
    static constexpr std::string_view PLACEHOLDER = "{-}";

    /// The adapters belong to the host. `store` is where values are kept, the engine's settings unless given.
    QuorvaleBaseFeature(std::weak_ptr<IGoodsGameAdapter> goodsGameAdapter,
                        std::weak_ptr<ISoundsGameAdapter> soundsGameAdapter,
                        std::weak_ptr<IGeneralGameAdapter> generalGameAdapter,
                        std::weak_ptr<ICommsGameAdapter> commsGameAdapter, engine::StoredSettings* store = nullptr);

    /// The feature's skin, whose sounds are played by name.
    virtual std::shared_ptr<const FeatureSkin> featureSkin() const = 0;

    void PopulateGoods(const engine::Ref<engine::Node>& container, const QuorvaleGoodsList& goods,
                       eGoodsPrize goodsPrize) override;
    void PopulateGoods(const engine::Ref<engine::Node>& container, const QuorvaleGoodsList& goods,
                       const std::string& location) override;
    /// Grants the goods with the host's animation and ends once the host says they are claimed.
    Routine DeliverGoods(const engine::Ref<engine::Node>& goodsContainer, const QuorvaleGoodsList& goods) override;
    void UpdateGoods(const QuorvaleGoodsList& goods) override;

    void LocaliseText(const engine::Ref<engine::ui::Text>& textComponent, const std::string& key) override;
    void LocaliseText(const engine::Ref<engine::ui::Text>& textComponent, const std::string& key,
                      const std::vector<std::string>& args) override;
    /// Writes the time once, at the end of this frame; below 1 s nothing is written.
    void SetTimerText(const engine::Ref<engine::ui::Text>& textComponent, int remainingSeconds) override;
    /// Counts for at least 0.2 s and always ends on `toNum`. Counts on one text do not stop each other.
    void CountNumbers(const engine::Ref<engine::ui::Text>& textComponent, std::int64_t fromNum, std::int64_t toNum,
                      float duration, const std::string& prefix, const std::string& suffix) override;

    /// A name that the skin lacks is skipped.
    void PlaySound(const std::string& clipName, bool loop) override;
    void PlaySound(const std::shared_ptr<const engine::AudioClip>& clip, bool loop) override;
    void StopSound(const std::string& clipName) override;
    void StopSound(const std::shared_ptr<const engine::AudioClip>& clip) override;

    void ReportEvent(const std::string& eventName, const EventParameters& eventParameters,
                     std::optional<int> eventId = {}) override;

    void LockComms() override;
    void UnlockComms() override;

    /// True only for a stored 1.
    bool LoadKeyValue(const std::string& key) override;
    void SaveKeyValue(const std::string& key, bool value) override;
    int LoadIntValue(const std::string& key) override;
    void SaveIntValue(const std::string& key, int value) override;
    float LoadFloatValue(const std::string& key) override;
    void SaveFloatValue(const std::string& key, float value) override;

    RoutineHandle StartCoroutine(Routine routine) override;
    void StopCoroutine(RoutineHandle routine) override;
    void StopAllCoroutines() override;

    /// The text with its "{-}" placeholders filled from `args` in order. No arguments give "", and the text after
    /// the last filled placeholder is dropped.
    static std::string Format(std::string_view text, const std::vector<std::string>& args);
    /// The countdown text: "00:59:59" below a day, "1D 01:01:01" from one on.
    static std::string TimerText(int remainingSeconds);
    /// The stored-value key of the current user.
    std::string UserKey(std::string_view key) const;

private:
    engine::StoredSettings& Store() const;
    /// The routine runner, made again after a scene change has taken it.
    QuorvaleBaseFeatureAssistant& lazyLoadedAssistant();

    std::weak_ptr<IGoodsGameAdapter> _goodsGameAdapter;
    std::weak_ptr<ISoundsGameAdapter> _soundsGameAdapter;
    std::weak_ptr<IGeneralGameAdapter> _generalGameAdapter;
    std::weak_ptr<ICommsGameAdapter> _commsGameAdapter;
    engine::StoredSettings* _store;
    engine::Ref<QuorvaleBaseFeatureAssistant> assistantInstance;
};

} // namespace zuviva
