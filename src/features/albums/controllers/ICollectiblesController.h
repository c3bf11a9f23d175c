#pragma once

#include "engine/async/Task.h"
#include "engine/object/Object.h"

#include <memory>
#include <optional>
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

class CollectiblesAlbumModel;
class CollectiblesView;
struct CollectiblesPackModel;
struct IMSGoodsList;

/// What the album logic needs of the app: the server, the album screen, texts, rewards and the store.
class ICollectiblesController {
public:
    virtual ~ICollectiblesController() = default;

    virtual void SendGetAlbumDataCommand(int albumId) = 0;
    virtual void SendOpenPackCommand(int albumId, int packId) = 0;
    /// A card id of -1 turns the joker into stars.
    virtual void SendUseJokerPackCommand(int albumId, int setId, int cardId, int packId) = 0;
    virtual void SendOpenGiftCommand(int albumId) = 0;
    virtual void SendClaimAlbumGoodsCommand(int albumId) = 0;
    virtual void SendClaimSetGoodsCommand(int albumId, int setId) = 0;
    virtual void SendGetReactivationAlbumsCommand(int albumId) = 0;
    /// Shows the prize flying from `parent` to its counters; ends when the show is over.
    virtual engine::Task<> CollectRewards(std::shared_ptr<const IMSGoodsList> goods,
                                          engine::Ref<engine::Node> parent) = 0;
    virtual void OpenCollectiblesView(std::shared_ptr<CollectiblesAlbumModel> album) = 0;
    /// Closes the album screen and fires the completion messages it prepared.
    virtual void CloseView() = 0;
    virtual engine::Ref<CollectiblesView> GetCollectiblesView() const = 0;
    virtual void SetLocalizedText(std::string_view key, engine::Ref<engine::ui::Text> text) = 0;
    virtual std::string GetLocalizedText(std::string_view key, const std::vector<std::string>& tokens) = 0;
    virtual void ShowPackAwardedView(int albumId, std::shared_ptr<CollectiblesPackModel> pack) = 0;
    virtual bool HasPOCashier() const = 0;
    virtual void OpenPOCashier() = 0;
    /// Opens the album popup on the album with that id, or on the current album without one.
    virtual engine::Task<> CreateAndShowAlbumPopup(std::optional<int> albumId) = 0;
    /// Refreshes the lobby's and the screens' pack counters from the current album.
    virtual void UpdateDisplayedNumberOfPacksByCurrentAlbum() = 0;
    /// Shows the message box over the album screen.
    virtual void ShowErrorMessage(std::string description) = 0;
    /// Asks the in-app messages for what a completed album (30) or completed sets (29) bring, and fires them.
    virtual void RequestAlbumCompletionData(int albumId) = 0;
    virtual void RequestAlbumSetCompletionData(std::vector<int> setIds, int albumId) = 0;
    virtual void TriggerImsEvent(int trigger) = 0;
};

} // namespace zuviva
