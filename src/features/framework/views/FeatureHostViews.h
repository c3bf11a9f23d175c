#pragma once

#include "economy/goods/framework/QuorvaleGoodsList.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/framework/host/base/IBaseFeature.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace zuviva {

/// Targets for a feature's clip events: numbered actions, the feature's sounds and the view's own end.
class FeatureAnimationTools : public engine::Component, public IBaseFeatureReceiver {
public:
    static void Describe(engine::ComponentDescription<FeatureAnimationTools>& description);

    void SetBaseFeature(std::shared_ptr<IBaseFeature> baseFeature) override { _baseFeature = std::move(baseFeature); }
    /// Runs the action at that place; an index outside the list is logged.
    void CallUnityAction(int index);
    void PlayFeatureSound(const std::string& sound);
    void PlayBindedSound(const std::string& sound);
    void DestroyThisGameobject();

    /// Numbered actions that owners may fill in code, after those content gives.
    std::vector<std::function<void()>>& Events() { return _events; }
    std::function<void(const std::string&)> onPlaySound;

    /// The numbered actions as clip events call them.
    void CallUnityAction0() { CallUnityAction(0); }
    void CallUnityAction1() { CallUnityAction(1); }
    void CallUnityAction2() { CallUnityAction(2); }
    void CallUnityAction3() { CallUnityAction(3); }

protected:
    void OnCreated() override;

private:
    /// Content gives up to four actions by number, "_event0" to "_event3"; the list runs to the last one given.
    engine::Action _event0, _event1, _event2, _event3;
    std::vector<std::function<void()>> _events;
    std::shared_ptr<IBaseFeature> _baseFeature;
};

/// Shows goods bought inside a feature, and delivers them once when accepted.
class FeaturePurchaseSuccessfullView : public engine::Component {
public:
    static constexpr const char* GOODS_LOCATION_PURCHASE_SUCCESSFUL = "purchaseSuccessful";

    static void Describe(engine::ComponentDescription<FeaturePurchaseSuccessfullView>& description);

    void OnPurchaseSuccessful(QuorvaleGoodsList goods, std::shared_ptr<IBaseFeature> baseFeature,
                              std::function<void()> onComplete);
    /// The delivery ends early when `token` stops it, as the host's `StopAllCoroutines` does.
    engine::Task<> DeliverAndClose(engine::CancellationToken token = {});

private:
    void OnAcceptButtonClick();

    engine::Ref<engine::Node> _container;
    engine::Ref<engine::Node> _goodsContainer;
    engine::Ref<engine::ui::Button> _accept;
    std::optional<QuorvaleGoodsList> _goods;
    std::shared_ptr<IBaseFeature> _baseFeature;
    std::function<void()> _onComplete;
};

/// Fills a list of texts through the host from keys numbered after their places: prefix, "_", 1 onwards.
class FeatureLocalizationView : public engine::Component, public IBaseFeatureReceiver {
public:
    static void Describe(engine::ComponentDescription<FeatureLocalizationView>& description);

    void SetBaseFeature(std::shared_ptr<IBaseFeature> baseFeature) override;
    void SetTexts(std::vector<engine::Ref<engine::ui::Text>> texts) { _texts = std::move(texts); }

protected:
    void OnCreated() override;

private:
    std::string _prefix;
    /// Content names a node whose children carry the texts, in order.
    engine::Ref<engine::Node> _textsRoot;
    std::vector<engine::Ref<engine::ui::Text>> _texts;
};

/// Makes a view outside the feature's own tree when the host arrives, and takes it down with itself.
class FeatureExternalViewCreator : public engine::Component, public IBaseFeatureReceiver {
public:
    static void Describe(engine::ComponentDescription<FeatureExternalViewCreator>& description);

    void SetBaseFeature(std::shared_ptr<IBaseFeature> baseFeature) override;
    engine::Ref<engine::Node> ExternalView() const { return _externalView; }

protected:
    void OnDestroyed() override;

private:
    std::string _externalViewPrefab;
    engine::Ref<engine::Node> _externalView;
};

/// A base for a feature's cheat panel: each wires a button to a cheat that reads its argument when pressed.
class BaseCheatsView : public engine::Component {
protected:
    void IntCheatCommand(const engine::Ref<engine::ui::Button>& btn, engine::Ref<engine::Component> inputField,
                         std::function<void(int)> cheat);
    void StringCheatCommand(const engine::Ref<engine::ui::Button>& btn, engine::Ref<engine::Component> inputField,
                            std::function<void(std::string)> cheat);
    void FloatCheatCommand(const engine::Ref<engine::ui::Button>& btn, engine::Ref<engine::Component> inputField,
                           std::function<void(float)> cheat);
    template <typename T>
    void DropdownCheatCommand(const engine::Ref<engine::ui::Button>& btn, engine::Ref<engine::Component> dropdown,
                              std::function<T(const engine::Ref<engine::Component>&)> getIdFromDropdown,
                              std::function<void(T)> cheat) {
        OnPress(btn, [dropdown, getIdFromDropdown, cheat] {
            if (cheat && getIdFromDropdown)
                cheat(getIdFromDropdown(dropdown));
        });
    }
    template <typename T>
    void IntCheatCommandThatRequiresID(const engine::Ref<engine::ui::Button>& btn,
                                       engine::Ref<engine::Component> dropdown,
                                       std::function<T(const engine::Ref<engine::Component>&)> getIdFromDropdown,
                                       engine::Ref<engine::Component> inputField, std::function<void(T, int)> cheat) {
        OnPress(btn, [dropdown, getIdFromDropdown, inputField, cheat] {
            if (!getIdFromDropdown)
                return;
            T id = getIdFromDropdown(dropdown);
            if (auto number = ParseInt(FieldText(inputField)); number && cheat)
                cheat(id, *number);
        });
    }

public:
    /// A whole number, all of the text; none for anything else.
    static std::optional<int> ParseInt(const std::string& text);
    static std::optional<float> ParseFloat(const std::string& text);
    /// What an input field (or a plain text) holds.
    static std::string FieldText(const engine::Ref<engine::Component>& field);

private:
    void OnPress(const engine::Ref<engine::ui::Button>& btn, std::function<void()> action);
};

/// The button that would open a feature's cheat panel; this app hides it as soon as the host arrives.
class FeatureCheatsButtonView : public engine::Component, public IBaseFeatureReceiver {
public:
    static void Describe(engine::ComponentDescription<FeatureCheatsButtonView>& description);

    void SetBaseFeature(std::shared_ptr<IBaseFeature> baseFeature) override;
    void OnCheatsButtonPressed();

private:
    engine::Ref<engine::ui::Button> _cheatsButton;
    engine::Ref<engine::Node> _cheatsInstance;
};

} // namespace zuviva
