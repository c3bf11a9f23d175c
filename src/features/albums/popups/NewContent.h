#pragma once

#include "engine/async/Promise.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "ui/assets/TemplateRef.h"
#include "ui/popups/base/BgPopupBase.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Node;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

/// The announcement of content a level-up unlocked: a picture, a few words and a play button that takes the player
/// to it. Its close tells whether the player chose to play.
class NewContent : public BgPopupBase {
public:
    static void Describe(engine::ComponentDescription<NewContent>& description);
    template <typename T>
    static void DescribeNewContent(engine::ComponentDescription<T>& description);

    /// Fails, naming the type, for content that has no announcement.
    static engine::Task<engine::Ref<NewContent>> CreateAsync(std::string unlockedContentType,
                                                             engine::Ref<engine::Node> parent = {});
    /// The template that announces the content type, or none.
    static const TemplateRef* TemplateFor(std::string_view unlockedContentType);

    void OnPlayClick();
    void OnCloseClick() override;
    /// Ends once the popup has closed: true when the play button closed it.
    engine::Task<bool> WaitForCloseWithResult();

protected:
    void OnAdded() override;
    /// Loads what the popup shows before it is handed out.
    virtual engine::Task<> Prepare() { co_return; }

    engine::Ref<engine::ui::Button> _actionButton;
    bool _userClickedPlay = false;
};

/// The album's announcement, with the current album's unlock picture.
class NewContent_Album final : public NewContent {
public:
    static void Describe(engine::ComponentDescription<NewContent_Album>& description);

    /// Puts the picture at the content root's `path` on the popup; a failure is logged and keeps the template's.
    engine::Task<> GetAlbumDynamicImage(std::string path);

protected:
    void OnAdded() override;
    engine::Task<> Prepare() override;

private:
    engine::Ref<engine::ui::Text> _txt1;
    engine::Ref<engine::ui::Text> _txt2;
    engine::Ref<engine::ui::Image> currentImage;
};

class LobbyModel;
struct LevelUpModel;

/// Marks the table a level-up opened as newly unlocked, so that the lobby plays its unlock. Throws when the table is
/// not in the lobby or is still locked.
void MarkUnlockedTable(const LobbyModel& lobby, const LevelUpModel& levelUp);

/// Builds the announcement of what the last level-up unlocked.
class NewContentController final : public engine::Object {
public:
    /// Fails for a type without an announcement, and for the albums while there is no current album.
    engine::Promise<engine::Ref<NewContent>> DisplayNewContentUnlocked();
};

template <typename T>
void NewContent::DescribeNewContent(engine::ComponentDescription<T>& description) {
    DescribePopupBase(description);
    description.Required("_actionButton", engine::ui::Inherited<T>(&NewContent::_actionButton))
        .Action("OnPlayClick", &T::OnPlayClick)
        .Action("OnCloseClick", &T::OnCloseClick);
}

void RegisterAlbumAnnouncements();

} // namespace zuviva
