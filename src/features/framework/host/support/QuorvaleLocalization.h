#pragma once

#include "engine/async/Event.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>
#include <string>

namespace engine::ui {
class Text;
}

namespace zuviva {

/// The framework's source of translated texts. The app makes none, so features keep their template texts; a host
/// that translates would install one with `SetInstance`.
class QuorvaleLocalizationController {
public:
    virtual ~QuorvaleLocalizationController() = default;

    /// The one controller, or none.
    static std::shared_ptr<QuorvaleLocalizationController> Instance() { return _instance; }
    static void SetInstance(std::shared_ptr<QuorvaleLocalizationController> instance) {
        _instance = std::move(instance);
    }

    virtual std::string GetTranslation(const std::string& key, std::optional<int> languageIndexOverride = {}) = 0;

    /// Raised by the controller when the language changes.
    engine::Event<> OnLanguageChanged;

private:
    static inline std::shared_ptr<QuorvaleLocalizationController> _instance;
};

/// Shows the translation of its key on the text of its node, and follows language changes while enabled. Without a
/// controller it keeps its template text and listens to nothing.
class QuorvaleLocalize : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<QuorvaleLocalize>& description);

    void UpdateText();

    std::string termKey;

protected:
    void OnEnabled() override;
    void OnStart() override { UpdateText(); }
    void OnDisabled() override;

private:
    engine::Ref<engine::ui::Text> tmpText;
    std::weak_ptr<QuorvaleLocalizationController> _subscribed;
    engine::SubscriptionId _subscription = 0;
};

} // namespace zuviva
