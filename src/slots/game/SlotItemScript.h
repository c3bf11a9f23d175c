#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace zuviva::slots {

class SlotRealScript;

/// One symbol on a reel's strip: its picture and its win animation. Its reel is the one on its grandparent.
class SlotItemScript : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<SlotItemScript>& description);

    /// Shows the picture that the game gives the symbol code.
    void SetSlotItemImage(const std::string& ItemName);
    void PlayWinAnimation();

    const std::string& ItemName() const { return _itemName; }

private:
    engine::Ref<SlotRealScript> Reel() const;

    std::string _itemName;
};

} // namespace zuviva::slots
