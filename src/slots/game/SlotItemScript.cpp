/*
 * Gives a reel symbol its sprite by climbing from the symbol to its reel and on to the game, which
 * maps the code to a picture, and triggers its win animation.
 */
#include "slots/game/SlotItemScript.h"

#include "engine/anim/animator/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "slots/game/SlotGameManager.h"
#include "slots/game/SlotRealScript.h"

namespace zuviva::slots {

void SlotItemScript::Describe(engine::ComponentDescription<SlotItemScript>&) {}

// Climbs two parents, from symbol to strip to reel; a missing parent gives an empty reference.
engine::Ref<SlotRealScript> SlotItemScript::Reel() const {
    auto node = GetNode().Lock();
    auto strip = node ? node->Parent().Lock() : nullptr;
    auto reel = strip ? strip->Parent().Lock() : nullptr;
    return reel ? reel->GetComponent<SlotRealScript>() : engine::Ref<SlotRealScript>{};
}

void SlotItemScript::SetSlotItemImage(const std::string& ItemName) {
    // The code is kept even when no picture can be set, as the reel's AnswerCodes reads it back.
    _itemName = ItemName;
    auto reel = Reel().Lock();
    auto manager = reel ? reel->Manager().Lock() : nullptr;
    auto image = GetNode()->GetComponent<engine::ui::Image>().Lock();
    if (!manager || !image) {
        engine::LogError("The slot symbol {} has no reel, game or picture", ItemName);
        return;
    }
    image->SetSprite(manager->SpriteByName(ItemName));
}

void SlotItemScript::PlayWinAnimation() {
    if (auto animator = GetNode()->GetComponent<engine::Animator>().Lock())
        animator->SetTrigger("PlayWin");
}

} // namespace zuviva::slots
