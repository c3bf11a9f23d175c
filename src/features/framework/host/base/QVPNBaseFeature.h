#pragma once

#include "features/framework/host/base/IBaseFeature.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class TemplateLibrary;
}

namespace zuviva {

class FeatureSkin;
class LocalDataModel;
struct IMSGoodsList;

/// What the app's feature host reaches of the running app. `FromApp` reads the app's roots at every call, since a
/// restart replaces them; tests hand in their own.
struct AppHostServices {
    /// The dispatcher's one lock: true takes it, false releases it.
    std::function<void(bool locked)> setCommandsLock;
    std::function<LocalDataModel&()> localData;
    /// The audio controller's external sound, or its looping external playlist.
    std::function<void(std::shared_ptr<const engine::AudioClip> clip, bool loop)> playClip;
    std::function<void(std::int64_t coins)> addToBalance;
    std::function<void(std::shared_ptr<IMSGoodsList> goods)> updateGoods;
    std::function<engine::TemplateLibrary&()> templates;

    static AppHostServices FromApp();
};

/// The app's side of the host contract: the feature's requests go straight to the app's controllers and models.
/// Texts are left as they are and events go nowhere; flags are the device's, not the user's; the integer and float
/// stores are not offered. Routines run on the shared ticker and outlive the view that started them, until
/// `StopAllCoroutines`. A feature host derives from it to name its skin, and may replace any operation.
class QVPNBaseFeature : public IBaseFeature {
public:
    /// Goods views by prize kind are looked up under this key, then the kind's name and ".prefab".
    static constexpr std::string_view LOUNGE_GOODS_FOLDER = "Assets/Zuviva/Tollmere/Goods/Lounge Goods Prefabs/";
    static constexpr std::string_view GOODS_FOLDER = "Assets/Zuviva/Tollmere/Goods/";
    static constexpr std::string_view BASE_GOODS = "Tollmere Base Goods";
    static constexpr std::string_view PREFAB_EXTENSION = ".prefab";
    static constexpr float DELIVERY_RISE = 1.0f;
    static constexpr float DELIVERY_DURATION = 0.5f;

    explicit QVPNBaseFeature(AppHostServices services = AppHostServices::FromApp());

    /// The feature's skin, whose sounds `PlaySound` plays by name; none while it is not loaded.
    virtual std::shared_ptr<const FeatureSkin> skin() const = 0;

    void PopulateGoods(const engine::Ref<engine::Node>& container, const QuorvaleGoodsList& goods,
                       eGoodsPrize goodsPrize) override;
    void PopulateGoods(const engine::Ref<engine::Node>& container, const QuorvaleGoodsList& goods,
                       const std::string& location) override;
    /// Lifts the goods view and fades it out; the goods themselves come through `UpdateGoods` or the server.
    Routine DeliverGoods(const engine::Ref<engine::Node>& goodsContainer, const QuorvaleGoodsList& goods) override;
    void UpdateGoods(const QuorvaleGoodsList& goods) override;

    void LocaliseText(const engine::Ref<engine::ui::Text>& textComponent, const std::string& key) override {}
    void LocaliseText(const engine::Ref<engine::ui::Text>& textComponent, const std::string& key,
                      const std::vector<std::string>& args) override {}
    void SetTimerText(const engine::Ref<engine::ui::Text>& textComponent, int remainingSeconds) override;
    void CountNumbers(const engine::Ref<engine::ui::Text>& textComponent, std::int64_t fromNum, std::int64_t toNum,
                      float duration, const std::string& prefix, const std::string& suffix) override;

    void PlaySound(const std::string& clipName, bool loop) override;
    void PlaySound(const std::shared_ptr<const engine::AudioClip>& clip, bool loop) override;
    void StopSound(const std::string& clipName) override {}
    void StopSound(const std::shared_ptr<const engine::AudioClip>& clip) override {}

    void ReportEvent(const std::string& eventName, const EventParameters& eventParameters,
                     std::optional<int> eventId = {}) override {}

    void LockComms() override;
    void UnlockComms() override;

    bool LoadKeyValue(const std::string& key) override;
    void SaveKeyValue(const std::string& key, bool value) override;
    /// Not offered by this host: each throws `NotImplementedError`.
    int LoadIntValue(const std::string& key) override;
    void SaveIntValue(const std::string& key, int value) override;
    float LoadFloatValue(const std::string& key) override;
    void SaveFloatValue(const std::string& key, float value) override;

    RoutineHandle StartCoroutine(Routine routine) override;
    /// The handle stays among the host's routines until `StopAllCoroutines`; stopping it twice is harmless.
    void StopCoroutine(RoutineHandle routine) override;
    void StopAllCoroutines() override;

    const std::vector<RoutineHandle>& loungeRoutines() const { return _loungeRoutines; }

    /// The template that stands for a goods view's catalogue key.
    static std::string TemplateOfKey(std::string_view key);

protected:
    const AppHostServices& services() const { return _services; }

private:
    /// Empties `container` and puts the goods view of `key` in it.
    void InstantiateAndGetGoodsContainer(const engine::Ref<engine::Node>& container, const QuorvaleGoodsList& goods,
                                         const std::string& key);

    AppHostServices _services;
    std::vector<RoutineHandle> _loungeRoutines;
};

} // namespace zuviva
