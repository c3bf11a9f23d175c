#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace engine::ui {
class Text;
}

namespace zuviva {

/// Writes right-to-left texts into the text beside it, switching the text's direction to suit each one. The engine
/// lays such text out in visual order itself, so the text goes in as written: reordering it here as well would
/// turn Hebrew back to front.
class RTLTextField : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<RTLTextField>& description);

    /// What the text shows.
    std::string GetText() const;
    /// Does nothing for the text last written, so that a text is fitted once.
    void SetText(std::string value);
    const std::string& OriginalText() const { return _originalText; }

    bool PreserveNumbers() const { return _preserveNumbers; }
    void SetPreserveNumbers(bool on);
    bool Farsi() const { return _farsi; }
    void SetFarsi(bool on);
    bool FixTags() const { return _fixTags; }
    void SetFixTags(bool on);
    /// Right to left also for a text with no right-to-left character.
    bool ForceFix() const { return _forceFix; }
    void SetForceFix(bool on);

    engine::Ref<engine::ui::Text> Impl() const;
    void UpdateText();
    /// The text as the engine should get it: unchanged, since the engine orders it.
    std::string GetFixedText(std::string_view input) const { return std::string(input); }
    /// How many times a text was written through, for callers that check a text is not fitted twice.
    int UpdateCount() const { return _updates; }

private:
    void SetOption(bool& option, bool on);

    std::string _originalText;
    bool _preserveNumbers = false;
    bool _farsi = true;
    bool _fixTags = true;
    bool _forceFix = false;
    int _updates = 0;
};

} // namespace zuviva
