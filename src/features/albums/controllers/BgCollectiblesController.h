#pragma once

#include "assets/bundles/BundlePath.h"
#include "core/app/BgController.h"
#include "economy/goods/GoodsController.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/object/Object.h"
#include "features/albums/controllers/ICollectiblesController.h"
#include "features/albums/models/CollectiblesModel.h"
#include "features/albums/views/AlbumSkin.h"
#include "ui/popups/manager/PopupType.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zuviva {

/// The claim kinds of an album's and an album set's prize.
inline constexpr AwardType ALBUM_COMPLETE_AWARD{2};
inline constexpr AwardType ALBUM_SET_COMPLETE_AWARD{3};

/// The in-app message service's numbers for the moments an album's set and the album itself are completed.
inline constexpr int ALBUM_SET_COMPLETION_EVENT = 29;
inline constexpr int ALBUM_COMPLETION_EVENT = 30;

/// The album's popup among the popup queue's types, the server's number for it.
inline constexpr PopupType ALBUM_POPUP{29};

class BgCollectiblesView;
class CollectiblesController;
class MMessage;
class QuorvaleGoodsList;
class TableModel;

/// Adds to `packs` one pack per copy that each good of `goods` names (one when it names none). A good of more copies
/// than an album takes at once is a damaged one: it is logged and left out.
void AppendPackCopies(const IMSGoodsList& goods, std::vector<CollectiblesAlbumModel::PackPtr>& packs);
struct LevelUpData;

/// The app's side of the albums: it hosts the album logic and gives it the app's services. It sends the album
/// commands, keeps the album models in step with the album list, tells the lobby when the list has come, resolves
/// each table's pack rule, keeps the pack counters up to date, and opens the album popup with the album's art.
class BgCollectiblesController final : public engine::Object,
                                       public ICollectiblesController,
                                       public IInitializable,
                                       public IDisposable,
                                       public ITimerOwner,
                                       public IGoodsReceiver {
public:
    /// What the host reaches outside the albums; the installer fills it in.
    struct Hooks {
        std::function<bool(const MMessage&)> send;
        /// The content server's root, which album art paths are under.
        std::function<std::string()> contentBase;
        /// Downloads a bundle at an address and hands over its assets, or none with the reason.
        std::function<engine::Task<std::shared_ptr<FeatureSkin>>(std::string address)> loadBundle;
    };

    explicit BgCollectiblesController(Hooks hooks) : _hooks(std::move(hooks)) {}

    /// The running root's host, none without a root or before the albums' install.
    static std::shared_ptr<BgCollectiblesController> Current();

    const std::shared_ptr<CollectiblesController>& controller() const { return _controller; }
    const std::shared_ptr<AlbumSkin>& skin() const { return _skin; }

    void Initialize() override;
    void Dispose() override;
    /// A lost connection closes the album screen when it is on top, since the server no longer vouches for its state.
    void OnTimeStateChange(bool running) override;

    // The album list and the model's upkeep.
    void OnServerResponse(std::vector<AlbumPtr> albums);
    void AddAlbumModels(const std::vector<AlbumPtr>& albums);
    void SetAlbumModel(AlbumPtr album);
    void UpdateAlbums();
    void UpdatePacksOnTables();
    /// Ends when the next album list has been applied, or after the lobby's data time-out; at once when a list came
    /// since the last wait.
    engine::Task<> WaitForDataFetch();
    /// The level-up's wait before the match's end-of-match messages: ends when the list asked for at a level-up
    /// that opened the albums has been applied (at once when it already has, or when no such level-up came), or
    /// after the lobby's data time-out.
    engine::Task<> WaitForLevelUpData();
    void HandleLevelUp(const LevelUpData& levelUp);
    /// Packs granted as goods join the current album, which is then asked for again.
    void AddPacks(const IMSGoodsList& goods);

    /// The pack-drop rule of a lobby table, or none below the album level or when no rule covers it.
    std::optional<CollectiblesConfigModel> ResolveTableCollectibles(int tableId, std::int64_t bet) const;

    // The reactivation.
    void ReactivateAlbum(int oldAlbumId, int newAlbumId);
    void ShowReactivationPopup(AlbumPtr album, std::vector<AlbumPtr> albums);
    engine::Task<> OnAlbumReactivation(int newAlbumId);

    // The album popup.
    bool HasCollectibles(const CollectiblesAlbumModel* album) const;
    bool ShouldShowAlbum() const;
    AlbumPtr TryGetCurrentAlbum() const;
    engine::Task<> CreateAndShowAlbumPopup(std::optional<int> albumId) override;
    /// The popup made and filled but not yet shown, or none when it may not show.
    engine::Task<engine::Ref<BgCollectiblesView>> OpenCollectiblesViewTask(AlbumPtr album);
    engine::Task<> CreateCollectiblesInfoPopup();
    void OpenGiftView();
    void OpenPacksInventoryView();
    void OpenJokerView();

    // ICollectiblesController.
    void SendGetAlbumDataCommand(int albumId) override;
    void SendOpenPackCommand(int albumId, int packId) override;
    void SendUseJokerPackCommand(int albumId, int setId, int cardId, int packId) override;
    void SendOpenGiftCommand(int albumId) override;
    void SendClaimAlbumGoodsCommand(int albumId) override;
    void SendClaimSetGoodsCommand(int albumId, int setId) override;
    void SendGetReactivationAlbumsCommand(int albumId) override;
    engine::Task<> CollectRewards(std::shared_ptr<const IMSGoodsList> goods, engine::Ref<engine::Node> parent) override;
    void OpenCollectiblesView(std::shared_ptr<CollectiblesAlbumModel> album) override;
    void CloseView() override;
    engine::Ref<CollectiblesView> GetCollectiblesView() const override;
    void SetLocalizedText(std::string_view key, engine::Ref<engine::ui::Text> text) override;
    std::string GetLocalizedText(std::string_view key, const std::vector<std::string>& tokens) override;
    void ShowPackAwardedView(int albumId, std::shared_ptr<CollectiblesPackModel> pack) override;
    bool HasPOCashier() const override;
    void OpenPOCashier() override;
    void UpdateDisplayedNumberOfPacksByCurrentAlbum() override;
    void ShowErrorMessage(std::string description) override;
    void RequestAlbumCompletionData(int albumId) override;
    void RequestAlbumSetCompletionData(std::vector<int> setIds, int albumId) override;
    void TriggerImsEvent(int trigger) override;

    // IGoodsReceiver.
    void OnGoodsReceived(AwardType awardType, const ClaimGoodsCommandData& data) override;
    void OnGoodsClaimFailed(AwardType awardType, const ClaimGoodsCommandData& refusal) override;

    /// A pack won at a table, for the pack board to show.
    engine::Event<std::shared_ptr<CollectiblesPackModel>> onPackAwarded;
    /// The offers of an awarded album, for the reactivation popup, while the album popup is on top.
    engine::Event<AlbumPtr, std::vector<AlbumPtr>> onReactivationOffered;
    /// The server refused a reactivation; the offer takes choices again.
    engine::Event<> onReactivationRefused;
    /// The album data has been applied; the lobby's views refresh from it.
    engine::Event<> onAlbumsChanged;

    /// The packs that the last match's result won, which join the album as it ends; a result without packs clears
    /// them.
    void SetPacksWon(std::vector<std::shared_ptr<CollectiblesPackModel>> packs) { _packsWon = std::move(packs); }
    const std::vector<std::shared_ptr<CollectiblesPackModel>>& PacksWon() const { return _packsWon; }

protected:
    void OnCreated() override;

private:
    void OnGameEnded();
    bool Send(const MMessage& message) const;
    bool SendLoggedIn(const MMessage& message) const;
    /// Sends "A2" for the album and ends when its reply, or a refusal, has been handled; false when nothing went.
    engine::Task<AlbumPtr> FetchAlbumData(int albumId);
    engine::Task<> GetAlbumAssetBundle(AlbumPtr album);

    Hooks _hooks;
    std::shared_ptr<CollectiblesController> _controller;
    std::shared_ptr<AlbumSkin> _skin;
    std::optional<engine::TaskCompletionSource<>> _fetchAlbumDataFromServer;
    /// An album list came while no lobby waited for one.
    bool _listArrivedUnwaited = false;
    /// The album lists applied so far, and their count when a level-up opened the albums and asked for a new one.
    std::uint64_t _listsApplied = 0;
    std::optional<std::uint64_t> _levelUpListAfter;
    std::optional<engine::TaskCompletionSource<>> _levelUpList;
    std::optional<engine::SubscriptionId> _gameEndedSubscription;
    std::vector<std::shared_ptr<CollectiblesPackModel>> _packsWon;
};

} // namespace zuviva
