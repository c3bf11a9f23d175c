#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace zuviva {

/// A small line that tells the quest's state in words and a picture: the running quest's kind, the level that
/// unlocks the quest, or that one is coming. No flow of the app drives it.
class QuestBannerStateView final : public engine::Component {
public:
    /// Not the order of the lobby banner's states.
    enum class State { Active = 0, Locked = 1, ComingSoon = 2 };

    static constexpr std::string_view COMING_SOON_TEXT = "Coming Soon";
    static constexpr std::string_view LOCKED_TEXT = "Reach Level ";
    static constexpr std::string_view QUEST_TEXT_POSTFIX = " Quest";

    static void Describe(engine::ComponentDescription<QuestBannerStateView>& description);

    void InitializeState(State state);

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::ui::Image> _image;
    std::string _lockImage;
    engine::Ref<engine::ui::Text> _stateText;
    /// The picture that the template gives, which the active state shows.
    std::string _activeImage;
};

} // namespace zuviva
