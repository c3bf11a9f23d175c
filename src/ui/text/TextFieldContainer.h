#pragma once

#include "core/text/BgLang.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace engine {
class RectTransform;
}

namespace zuviva {

/// A row of texts and icons that reads the other way round in right-to-left languages: a horizontal layout
/// reverses its children, otherwise the listed elements, or the whole container, are mirrored.
class TextFieldContainer : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TextFieldContainer>& description);

    /// Lays the row out for `langDir`; each change of direction mirrors it once more, so two restore it.
    void Layout(LangDir langDir);
    LangDir Direction() const { return _dir; }
    /// Mirrors a rectangle within its parent: anchors, pivot and position change sides.
    static void FlipHorizontally(engine::RectTransform& rect, bool keepPositioning, bool recursive);

protected:
    void OnStart() override;

private:
    bool _perChild = false;
    /// The names of the elements to mirror one by one, separated by spaces.
    std::string _elements;
    LangDir _dir = LangDir::LTR;
};

/// The direction that containers take when they start, from the language of the texts.
void UseContainerDirection(std::function<LangDir()> direction);

} // namespace zuviva
