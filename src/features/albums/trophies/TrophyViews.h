#pragma once

#include "engine/async/Promise.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "engine/render/Sprite.h"
#include "features/albums/models/CollectiblesModel.h"
#include "services/profile/AccountScreens.h"
#include "ui/popups/base/BgPopupBase.h"
#include "ui/popups/base/IPopup.h"
#include "ui/views/BgViewBehaviour.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
class RectTransform;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

/// The profile's tab of the trophies room, the server's number for it.
inline constexpr ProfileTab TROPHIES_TAB{1};

/// One album in the trophies room: its icon, its name and how many of its cards are held, or the completed mark;
/// a tap opens the album. A tile without an album stands for an empty room.
class AlbumsTrophyView final : public BgViewBehaviour {
public:
    static void Describe(engine::ComponentDescription<AlbumsTrophyView>& description);

    /// A tile from its template; the album and the icon may be absent.
    static engine::Ref<AlbumsTrophyView> Create(AlbumPtr model, std::optional<engine::Sprite> sprite,
                                                engine::Ref<engine::Node> parent = {});

    void OnAdded() override;
    void ApplySkin();
    static std::string GetAlbumName(const CollectiblesAlbumModel& albumModel);
    /// Cards held and cards in all, from the album's sets or, before its data came, from the album list.
    static std::pair<int, int> CardsHeld(const CollectiblesAlbumModel& albumModel);
    void OnAlbumClick();
    const AlbumPtr& model() const { return _model; }
    bool IsTappable() const;

private:
    engine::Task<> OpenAlbumAndCloseTrophy();

    engine::Ref<engine::ui::Text> albumNameText;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::Node> completedIcon;
    engine::Ref<engine::ui::Button> btn;
    engine::Ref<engine::RectTransform> progressBar;
    engine::Ref<engine::ui::Text> progressBarTxt;
    engine::Ref<engine::RectTransform> fill;

    AlbumPtr _model;
    std::optional<engine::Sprite> _skin;
};

/// The trophies room: every album the app knows but those made for reactivation, the latest first. It is a popup
/// of its own from the settings, and the albums tab of the profile.
class TrophiesPopup final : public BgPopupBase {
public:
    static void Describe(engine::ComponentDescription<TrophiesPopup>& description);

    static engine::Task<engine::Ref<TrophiesPopup>> CreateAsync(std::optional<ProfileTab> tab, bool showPreloader,
                                                                engine::Ref<engine::Node> parent = {});
    /// Tries every album's icon; failures are logged and leave the template's icon.
    static engine::Task<> GetAllIconsForAlbums();
    static engine::Task<> GetIconForAlbum(int id, std::string path);
    /// The icons that loaded, by album id, for every room of the process.
    static std::map<int, engine::Sprite>& IconsByAlbum();
    /// The albums the room lists, in the order it shows them, the latest first, without those made for
    /// reactivation; none below the albums' level.
    static std::vector<AlbumPtr> ListedAlbums(const std::vector<AlbumPtr>& albums, int playerLevel, int minLevel);

    void AddCurrentContent();
    void OnCloseClick() override;

    /// Where the room finds the albums; by default the albums' host. A picture of the room sets its own.
    static inline std::function<std::shared_ptr<CollectiblesModel>()> albumsSource;
    int contentItemsCount() const { return _contentItemsCount; }
    std::vector<engine::Ref<AlbumsTrophyView>> Tiles() const;

protected:
    void OnAdded() override;
    void OnStart() override;

private:
    engine::Task<> LoadAndBuild();
    void AddToHorizontalGroupPage(const engine::Ref<AlbumsTrophyView>& view);

    engine::Ref<engine::Node> content;
    int _contentItemsCount = 0;
    bool _built = false;
    bool _shownAsPopup = false;
};

/// Opens the trophies room from the player settings.
class TrophiesController final : public engine::Object {
public:
    engine::Promise<> OpenTrophiesPopup(std::optional<ProfileTab> tab, PopupDisplayMode displayMode);
};

void RegisterAlbumTrophies();

} // namespace zuviva
