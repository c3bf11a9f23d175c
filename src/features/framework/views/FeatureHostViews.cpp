/*
 * Links a feature's content to its host: clip events, the purchase popup, localised texts, an
 * external view and cheat controls. The receivers are handed an IBaseFeature through
 * SetBaseFeature, while the purchase view gets its own along with the goods. A purchase runs from
 * OnPurchaseSuccessful through the accept button to a coroutine on the host, which delivers the
 * goods, hides the popup and reports back. Cheat commands go through OnPress and read their
 * argument at the press, not at the wiring.
 */
#include "features/framework/views/FeatureHostViews.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "ui/assets/TemplateRef.h"

#include <charconv>

#include <fmt/format.h>

namespace zuviva {
namespace {

// Takes the view by value, so the coroutine's own frame holds the reference for as long as it
// runs. A view gone before the start makes this a no-op; once locked, `live` keeps the view alive
// until the delivery has ended.
engine::Task<> DeliverAndCloseOf(engine::Ref<FeaturePurchaseSuccessfullView> view, engine::CancellationToken token) {
    if (auto live = view.Lock())
        co_await live->DeliverAndClose(std::move(token));
}

} // namespace

void FeatureAnimationTools::Describe(engine::ComponentDescription<FeatureAnimationTools>& description) {
    using Self = FeatureAnimationTools;
    description.Field("_event0", &Self::_event0)
        .Field("_event1", &Self::_event1)
        .Field("_event2", &Self::_event2)
        .Field("_event3", &Self::_event3)
        .Action("CallUnityAction0", &Self::CallUnityAction0)
        .Action("CallUnityAction1", &Self::CallUnityAction1)
        .Action("CallUnityAction2", &Self::CallUnityAction2)
        .Action("CallUnityAction3", &Self::CallUnityAction3)
        .Action("DestroyThisGameobject", &Self::DestroyThisGameobject);
}

// Builds the final numbered list from the content's four slots, followed by whatever Events()
// already held. Indices that code counted before this call therefore shift up by the number of
// content slots kept.
void FeatureAnimationTools::OnCreated() {
    const engine::Action* given[] = {&_event0, &_event1, &_event2, &_event3};
    std::size_t count = 0;
    // Finds the last slot in use rather than the number of used ones, so gaps keep their numbers.
    // With only _event0 and _event2 given, count ends at 3: index 1 stays an empty function and
    // the first action added by code lands at index 3.
    for (std::size_t i = 0; i < std::size(given); ++i)
        if (*given[i])
            count = i + 1;
    std::vector<std::function<void()>> events;
    for (std::size_t i = 0; i < count; ++i)
        events.push_back(*given[i] ? std::function<void()>(*given[i]) : std::function<void()>());
    // What code added before the view woke comes after the content's actions.
    for (auto& event : _events)
        events.push_back(std::move(event));
    _events = std::move(events);
}

void FeatureAnimationTools::CallUnityAction(int index) {
    if (index < 0 || index >= static_cast<int>(_events.size())) {
        engine::LogError("Invalid action index {}", index);
        return;
    }
    // An empty slot is a legal gap in the numbering, so it is passed over without a log; calling
    // an empty std::function would throw.
    if (auto& event = _events[static_cast<std::size_t>(index)])
        event();
}

void FeatureAnimationTools::PlayFeatureSound(const std::string& sound) {
    if (_baseFeature)
        _baseFeature->PlaySound(sound, false);
}

void FeatureAnimationTools::PlayBindedSound(const std::string& sound) {
    if (onPlaySound)
        onPlaySound(sound);
}

// Drops the owner's sound callback before the node goes, so a PlayBindedSound that still arrives
// afterwards does nothing.
void FeatureAnimationTools::DestroyThisGameobject() {
    onPlaySound = {};
    if (auto node = GetNode().Lock())
        node->Destroy();
}

void FeaturePurchaseSuccessfullView::Describe(
    engine::ComponentDescription<FeaturePurchaseSuccessfullView>& description) {
    description.Required("_container", &FeaturePurchaseSuccessfullView::_container)
        .Required("_goodsContainer", &FeaturePurchaseSuccessfullView::_goodsContainer)
        .Required("_accept", &FeaturePurchaseSuccessfullView::_accept);
}

// Stores the goods, host and callback for the later press, since nothing is delivered here. It may
// be called again for another purchase: the button is made pressable each time, even if an earlier
// delivery was stopped before it could do so.
void FeaturePurchaseSuccessfullView::OnPurchaseSuccessful(QuorvaleGoodsList goods,
                                                          std::shared_ptr<IBaseFeature> baseFeature,
                                                          std::function<void()> onComplete) {
    _goods = std::move(goods);
    _baseFeature = std::move(baseFeature);
    _onComplete = std::move(onComplete);
    if (auto accept = _accept.Lock()) {
        accept->SetInteractable(true);
        // Without this, a second purchase would add a second handler to the same button. It also
        // removes handlers that others subscribed.
        accept->clicked.Clear();
        accept->clicked.Subscribe(*this, [this] { OnAcceptButtonClick(); });
    }
    if (auto container = _container.Lock())
        container->SetActive(true);
    if (_baseFeature)
        _baseFeature->PopulateGoods(_goodsContainer, *_goods, std::string(GOODS_LOCATION_PURCHASE_SUCCESSFUL));
}

void FeaturePurchaseSuccessfullView::OnAcceptButtonClick() {
    auto accept = _accept.Lock();
    if (!accept || !accept->Interactable())
        return;
    // A second press while the goods go does nothing.
    accept->SetInteractable(false);
    if (!_baseFeature)
        return;
    auto self = engine::Ref<FeaturePurchaseSuccessfullView>::From(*this);
    // The lambda is not a coroutine itself: it passes its captured reference on to
    // DeliverAndCloseOf, so the running task does not depend on the lambda's lifetime.
    _baseFeature->StartCoroutine(
        Routine([self](engine::CancellationToken token) { return DeliverAndCloseOf(self, std::move(token)); }));
}

// The order matters: the goods are delivered while their container is still shown, then the popup
// hides, and only then does the owner hear of completion. Without a host or goods the delivery is
// skipped, but the closing steps still run.
engine::Task<> FeaturePurchaseSuccessfullView::DeliverAndClose(engine::CancellationToken token) {
    if (_baseFeature && _goods)
        co_await _baseFeature->DeliverGoods(_goodsContainer, *_goods)(std::move(token));
    if (auto container = _container.Lock())
        container->SetActive(false);
    if (_onComplete)
        _onComplete();
    if (auto accept = _accept.Lock())
        accept->SetInteractable(true);
}

void FeatureLocalizationView::Describe(engine::ComponentDescription<FeatureLocalizationView>& description) {
    // The content name "_texts" binds to the node _textsRoot, not to the member _texts, which is
    // filled by OnCreated or SetTexts.
    description.Field("_prefix", &FeatureLocalizationView::_prefix)
        .Field("_texts", &FeatureLocalizationView::_textsRoot);
}

// Texts handed over through SetTexts before this call win over the content's node. One entry is
// added per child, so list places match child places.
void FeatureLocalizationView::OnCreated() {
    auto root = _textsRoot.Lock();
    if (!root || !_texts.empty())
        return;
    for (const auto& child : root->Children())
        _texts.push_back(child->GetComponent<engine::ui::Text>());
}

void FeatureLocalizationView::SetBaseFeature(std::shared_ptr<IBaseFeature> baseFeature) {
    if (_prefix.empty()) {
        auto node = GetNode().Lock();
        engine::LogError("FeatureLocalizationView failed. prefix is empty. gameobject: {} ", node ? node->Name() : "");
        return;
    }
    // With the prefix "info" and three texts the keys are info_1, info_2 and info_3; if the second
    // text is missing, the third still gets info_3.
    for (std::size_t i = 0; i < _texts.size(); ++i) {
        if (!_texts[i]) {
            engine::LogError("{}: text reference is null, in index: {} ", "FeatureLocalizationView", i);
            continue;
        }
        // A missing text still takes its number, so keys stay tied to places in the list.
        if (baseFeature)
            baseFeature->LocaliseText(_texts[i], fmt::format("{}_{}", _prefix, i + 1));
    }
}

void FeatureExternalViewCreator::Describe(engine::ComponentDescription<FeatureExternalViewCreator>& description) {
    description.Field("_externalViewPrefab", &FeatureExternalViewCreator::_externalViewPrefab);
}

void FeatureExternalViewCreator::SetBaseFeature(std::shared_ptr<IBaseFeature>) {
    if (_externalViewPrefab.empty()) {
        engine::LogError("No reference assigned to external view prefab");
        return;
    }
    _externalView = TemplateRef(_externalViewPrefab).Instantiate();
}

// The external view is not taken down with this component's own node, so it has to be destroyed
// explicitly. If it is already gone, Lock gives nothing and the step is skipped.
void FeatureExternalViewCreator::OnDestroyed() {
    if (auto view = _externalView.Lock())
        view->Destroy();
}

// std::from_chars ignores the locale and skips no leading spaces. "-5" gives -5; "12a" stops
// before the end, "+5" does not parse and a number too large for int reports an error, so all
// three give none.
std::optional<int> BaseCheatsView::ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

// Follows the same whole-text rule as ParseInt. "1.5" and "1e3" parse, "1,5" stops at the comma
// and gives none; std::from_chars also accepts "inf" and "nan", so a cheat can receive those.
std::optional<float> BaseCheatsView::ParseFloat(const std::string& text) {
    float value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

// Casting an empty pointer gives an empty pointer, so a dead reference falls through to the empty
// string, as does a component of another type. ParseInt and ParseFloat turn that into none.
std::string BaseCheatsView::FieldText(const engine::Ref<engine::Component>& field) {
    auto live = field.Lock();
    if (auto input = std::dynamic_pointer_cast<engine::ui::InputField>(live))
        return input->Value();
    if (auto text = std::dynamic_pointer_cast<engine::ui::Text>(live))
        return text->Value();
    return {};
}

// Earlier handlers are not cleared, unlike in OnPurchaseSuccessful. `action` must not be empty, as
// it is called unchecked; the command wrappers pass a lambda and test the cheat inside it.
void BaseCheatsView::OnPress(const engine::Ref<engine::ui::Button>& btn, std::function<void()> action) {
    if (auto button = btn.Lock())
        button->clicked.Subscribe(*this, [action = std::move(action)] { action(); });
}

// The field reference is captured and its text read inside the lambda, so the cheat gets what the
// field holds at the press. Text that is no whole number leaves the cheat uncalled.
void BaseCheatsView::IntCheatCommand(const engine::Ref<engine::ui::Button>& btn,
                                     engine::Ref<engine::Component> inputField, std::function<void(int)> cheat) {
    OnPress(btn, [inputField, cheat] {
        if (auto number = ParseInt(FieldText(inputField)); number && cheat)
            cheat(*number);
    });
}

// There is no parsing to fail here, so the cheat also runs with an empty string when the field is
// empty or gone.
void BaseCheatsView::StringCheatCommand(const engine::Ref<engine::ui::Button>& btn,
                                        engine::Ref<engine::Component> inputField,
                                        std::function<void(std::string)> cheat) {
    OnPress(btn, [inputField, cheat] {
        if (cheat)
            cheat(FieldText(inputField));
    });
}

void BaseCheatsView::FloatCheatCommand(const engine::Ref<engine::ui::Button>& btn,
                                       engine::Ref<engine::Component> inputField, std::function<void(float)> cheat) {
    OnPress(btn, [inputField, cheat] {
        if (auto number = ParseFloat(FieldText(inputField)); number && cheat)
            cheat(*number);
    });
}

void FeatureCheatsButtonView::Describe(engine::ComponentDescription<FeatureCheatsButtonView>& description) {
    description.Required("_cheatsButton", &FeatureCheatsButtonView::_cheatsButton)
        .Field("_cheatsInstance", &FeatureCheatsButtonView::_cheatsInstance)
        .Action("OnCheatsButtonPressed", &FeatureCheatsButtonView::OnCheatsButtonPressed);
}

void FeatureCheatsButtonView::SetBaseFeature(std::shared_ptr<IBaseFeature>) {
    if (auto button = _cheatsButton.Lock())
        button->GetNode()->SetActive(false);
}

// Flips the panel's own active flag, so each press undoes the one before.
void FeatureCheatsButtonView::OnCheatsButtonPressed() {
    if (auto panel = _cheatsInstance.Lock())
        panel->SetActive(!panel->ActiveSelf());
}

} // namespace zuviva
