/*
 * Shows one of three quest states as a line of text, with a picture for the active and locked
 * ones. The template's own picture is saved at creation, because the locked state replaces it and
 * the active state has to bring it back.
 */
#include "features/quest/views/QuestBannerStateView.h"

#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/models/QuestConfig.h"
#include "features/quest/models/QuestModel.h"

namespace zuviva {

void QuestBannerStateView::Describe(engine::ComponentDescription<QuestBannerStateView>& description) {
    using V = QuestBannerStateView;
    description.Required("_image", &V::_image)
        .Required("_lockImage", &V::_lockImage)
        .Required("_stateText", &V::_stateText);
}

void QuestBannerStateView::OnCreated() {
    engine::Component::OnCreated();
    // This has to happen before the first `InitializeState`, or the lock picture could be saved as
    // the active one.
    if (_image)
        _activeImage = _image->SpriteName();
}

void QuestBannerStateView::InitializeState(State state) {
    switch (state) {
    case State::Active: {
        const auto quests = DiceQuestController::ForViews();
        const auto running = quests ? quests->TryGetRunningDiceQuest() : nullptr;
        _image->SetEnabled(true);
        _image->SetSprite(_activeImage);
        // The postfix starts with a space to follow the kind's name. With no running quest,
        // `substr(1)` drops that space and the line reads "Quest".
        _stateText->SetText(running && running->questType
                                ? std::string(running->questType->Name()) + std::string(QUEST_TEXT_POSTFIX)
                                : std::string(QUEST_TEXT_POSTFIX.substr(1)));
        break;
    }
    case State::Locked: {
        // The level that unlocks the quest, so that the line tells the player how far there is to go.
        const int minLevel = QuestMinLevel();
        _image->SetEnabled(true);
        _image->SetSprite(_lockImage);
        _stateText->SetText(std::string(LOCKED_TEXT) + std::to_string(minLevel));
        break;
    }
    case State::ComingSoon:
        // Only the picture is turned off, which is why the other two states turn it on again.
        _image->SetEnabled(false);
        _stateText->SetText(std::string(COMING_SOON_TEXT));
        break;
    }
}

} // namespace zuviva
