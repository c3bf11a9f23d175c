#pragma once

#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "features/albums/models/CollectiblesModel.h"
#include "features/albums/views/CollectiblesViewState.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
namespace ui {
class Text;
}
} // namespace engine

namespace zuviva {

class CollectiblesView;
class ICollectiblesController;

/// The album feature's logic, apart from the app: it owns the album state, decides which album is current, turns the
/// player's album actions into requests through its host, and applies the server's replies to the model before it
/// hands them to the album screen.
class CollectiblesController final : public engine::Object {
public:
    static constexpr bool JOKERS_ENABLED = true;
    /// Gates nothing: the trophies room opens from the settings and the profile whatever it says.
    static constexpr bool TROPHY_ROOM_ENABLED = false;

    explicit CollectiblesController(std::weak_ptr<ICollectiblesController> host) : _host(std::move(host)) {}

    const std::shared_ptr<CollectiblesModel>& collectiblesModel() const { return _model; }

    AlbumPtr GetAlbum(int id) const { return _model->GetAlbum(id); }
    /// The active album of the lowest display order that is not reactivated, or with `includePostView` one in its
    /// post-view days when none is active.
    AlbumPtr GetCurrentAlbum(bool includePostView) const;
    /// The album the screen works on: the one last set, or the current album when none was.
    AlbumPtr albumModel();
    /// None for an unknown id, so that the next read resolves the current album again.
    void SetCurrentAlbum(int id) { _albumModel = GetAlbum(id); }

    /// The sub-screen the next album screen opens in; the screen puts it back to `Album`.
    CollectiblesViewState startingState = CollectiblesViewState::Album;
    bool forceShowFtue = false;

    /// Opens the album screen on the current album, in `state`; nothing once an empty album list has come.
    engine::Task<> OpenAlbum(CollectiblesViewState state);
    void OpenCollectiblesView(AlbumPtr album);
    void CloseView();
    engine::Ref<CollectiblesView> GetCollectiblesView() const;
    void OpenPacksView();
    void OpenJokerInventory();
    /// Pages run from 0 to the number of sets of the screen's album.
    void SetAlbumPage(int page);

    /// Asks to open the album's pack of that rarity; logs and sends nothing when it holds none.
    void OpenPack(int packRarity, const AlbumPtr& album);
    void UseJokerPack(int albumId, int setId, int cardId, int packId);
    void OpenGift(int albumId);
    void SendClaimSetGoodsCommand(int albumId, int setId);
    void SendClaimAlbumGoodsCommand(int albumId);
    void SendGetReactivationAlbumsCommand(int albumId);
    void OpenPOCashier();

    void SetLocalText(std::string_view key, engine::Ref<engine::ui::Text> text);
    std::string GetLocalText(std::string_view key, const std::vector<std::string>& tokens = {});
    engine::Task<> UpdateGoodsAndFlyToPlace(std::shared_ptr<const IMSGoodsList> goods,
                                            engine::Ref<engine::Node> parent);

    // The server's replies, which the album commands hand over while the command queue is locked.
    void OnPackOpened(CollectiblesOpenPackModel openPack);
    void OnJokerUsed(CollectiblesUsedJokerModel usedJoker);
    /// None for a refused gift, which still reaches the screen so that its waiting views close.
    void OnGiftOpened(std::shared_ptr<GiftModel> gift);
    void OnPrizeClaimed(bool isAlbum, int albumId, int setId, std::shared_ptr<IMSGoodsList> goods,
                        std::int64_t newBalance);
    /// A refused claim: the dialog closes without a prize; the next opening offers the prize again.
    void OnPrizeClaimFailed(bool isAlbum, int status);
    void AwardPack(int albumId, std::shared_ptr<CollectiblesPackModel> pack);

    /// Prepares the in-app messages of a completed album (`isSet` false) or of the sets completed so far.
    void CheckForIMSContent(const AlbumPtr& album, bool isSet);
    /// Fires what `CheckForIMSContent` prepared: the album's trigger alone when both are pending.
    void ExecuteImsEvents();

    /// Notes that an album list has come, so that an empty model means "no album" rather than "not asked yet".
    void MarkAlbumListReceived() { _albumListReceived = true; }

    bool HasPendingAlbumEvent() const { return _executeCompleteAlbumEvent; }
    bool HasPendingSetEvent() const { return _executeCompleteAlbumSetEvent; }

private:
    std::shared_ptr<ICollectiblesController> Host() const;
    engine::Task<> ShowPackError(CollectiblesOpenPackModel::Status status);
    void QueueCompletedDialog(int id, bool isSet, std::int64_t prize) const;

    std::shared_ptr<CollectiblesModel> _model = std::make_shared<CollectiblesModel>();
    AlbumPtr _albumModel;
    std::weak_ptr<ICollectiblesController> _host;
    bool _executeCompleteAlbumEvent = false;
    bool _executeCompleteAlbumSetEvent = false;
    bool _albumListReceived = false;
};

std::string_view ToString(CollectiblesOpenPackModel::Status status);

} // namespace zuviva
