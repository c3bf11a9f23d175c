#pragma once

#include "core/text/BgLang.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zuviva {

/// Gives the text beside it another font in some languages of the texts, as content lists them, and its own in
/// the rest. It looks when it is enabled.
class FontOverride : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<FontOverride>& description);

    /// "Hebrew=regular; Arabic=bold": system languages by name, each with the font to use.
    static std::vector<std::pair<SystemLanguage, std::string>> ParseSchemes(std::string_view text);

protected:
    void OnEnabled() override;

private:
    std::string _overrideSchemes;
    std::optional<std::string> _originalFont;
};

} // namespace zuviva
