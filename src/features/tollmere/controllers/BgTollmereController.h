#pragma once

#include "core/app/BgController.h"
#include "engine/async/Promise.h"
#include "features/framework/host/base/QVPNBaseFeature.h"
#include "features/tollmere/controllers/BaseTollmereController.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Bundle;
class TemplateLibrary;
} // namespace engine

namespace zuviva {

class BgPopupBase;
class EmptyPopup;
class MMessage;
class TollmerePopup;
struct IMSGoodsList;
class TableModel;

/// The app's host services for the board game; its skin is the controller's.
class TollmereBaseFeature final : public QVPNBaseFeature {
public:
    using QVPNBaseFeature::QVPNBaseFeature;
    std::shared_ptr<const FeatureSkin> skin() const override;
};

/// The board game in the app: it registers the feature's commands with the app's dispatcher and sends its requests
/// over the app's socket, opens the feature's popup and its info through the popup queue, loads the plan's lounge
/// bundle, ties the prison's advert and the missing dice and gems to the in-app messages, counts dice and gems that
/// the app's goods bring, and tells the lobby and the match which tables collect the feature's items.
class BgTollmereController final : public BaseTollmereController,
                                   public ITollmereCommunications,
                                   public IInitializable {
public:
    struct Hooks {
        /// Sends to the game server; false when the message did not go.
        std::function<bool(const MMessage&)> send;
        /// What the feature's host reaches of the app.
        AppHostServices hostServices = AppHostServices::FromApp();
    };

    explicit BgTollmereController(Hooks hooks);

    void Initialize() override;
    void AddMessages(BgCommander& commander);

    std::shared_ptr<IBaseFeature> baseFeature() override;

    /// The feature's requests over the app's socket. This host sends no cheats: each throws `NotImplementedError`.
    ZUVIVA_TOLLMERE_REQUEST_OVERRIDES

    void OnAwardDataReceived(std::shared_ptr<AwardDataModel> model) override;
    void OnConfigDataReceived(std::shared_ptr<TablePlanConfigModel> model) override;
    void OnPlanProgressMessageReceived(std::shared_ptr<TollmereProgressModel> model) override;
    void OnAwardedTollmereRollsMessageReceived(std::shared_ptr<TollmereAwardedRollModel> model) override;
    void UpdateCollectionData(std::shared_ptr<TollmereCollectionModel> model) override;
    void OnErrorReceived(const std::string& code, const std::string& error) override;
    engine::Task<> OpenGachaPrize(int chestRarity, GoodsListPtr goods) override;

    /// Asks for the progress, whose reply opens the popup.
    void OpenPopup();
    engine::Task<engine::Ref<TollmerePopup>> OpenPopup(bool show, bool fifo);
    engine::Ref<engine::Node> GetTollmereView() override;
    /// Takes a popup that was made outside the popup queue, as the gallery shows one, as the open lounge.
    void AdoptPopup(engine::Ref<engine::Node> popup) { _popup = std::move(popup); }
    /// The feature popup is made, shown or queued.
    bool IsPopupOpen() const;
    bool isOpenPending() const { return _openPopup; }
    engine::Task<engine::Ref<EmptyPopup>> OpenInfoPopupAsync();
    engine::Task<> OpenInfoPopup(bool showImmediate);
    void OpenInfo() override;
    void ExitFeature() override;

    std::string ResolveBundlePath();
    std::string ResolveInGameBundlePath();
    std::string ResolveButtonImagePath();
    /// The plan's skin, loaded once and kept until a restart.
    engine::Task<std::shared_ptr<const FeatureSkin>> LoadSkin();
    /// Takes the lounge bundle's assets as the skin, and its templates for `InstantiateSkinTemplate`. Throws for no
    /// bundle, or a bundle whose assets cannot be read.
    std::shared_ptr<const FeatureSkin> UseSkinBundle(std::shared_ptr<engine::Bundle> bundle);
    engine::Ref<engine::Node> InstantiateSkinTemplate(const std::string& name,
                                                      const engine::Ref<engine::Node>& parent) override;
    /// Loads the plan's icon from under the remote asset root and hands it to `callback`, with none when the load
    /// fails; nothing happens without a plan or an icon path.
    void LoadTollmereIcon(std::function<void(std::shared_ptr<const engine::Sprite>)> callback);
    bool GetUserImage(std::function<void(std::shared_ptr<const engine::Sprite>)> callback) override;
    void SetUserAvatar(const engine::Ref<engine::Node>& container) override {}

    bool isPrisonAdAvailable() override;
    void WatchPrisonAd() override;
    /// True when the bonus frees the player from prison, and the bonus is then not shown.
    bool TryGetOutOfTollmereJail(const IMSGoodsList& goods);
    void CheckImsTollmereGems() override;
    void CheckImsTollmereRolls() override;
    void TriggerIms(int imsEventTrigger) override;
    void TryUpdateDicesAmountFromGoods(const IMSGoodsList* goods);
    void TryUpdateGemsAmountFromGoods(const IMSGoodsList* goods);
    /// Shows a purchase's goods in the lounge's purchase-success view, in place of any offer open over the lounge.
    void OnPurchaseSuccessful(const IMSGoodsList& goods);
    static int GetDicesQuantityFromGoods(const IMSGoodsList* goods);

    /// The feature's configuration for a lobby table; none when no configuration covers it.
    std::optional<TableConfigData> GetTableConfig(int tableId);
    std::optional<TableConfigData> GetTableConfig(const TableModel& table);
    /// Whether the match that is starting collects the feature's items, into the match's model.
    void SetInGameProgressBarState();
    void FillTollmereMarkedTiles();
    /// Forgets the match's marks and bar, as each match ends.
    void ResetMatchData();

    EventParameters BuildEventData(const tollmere::QuorvaleEvent& event) override;

protected:
    std::string ClassName() const override { return "BgTollmereController"; }

private:
    void Send(const MMessage& message);
    void HidePreloader();
    void RefreshTables();
    /// A message box over the lounge.
    void ShowNotice(std::string title, std::string text);
    /// Opens the lounge once the popup on its way out, if any, has gone.
    engine::Task<> OpenAfter(engine::Ref<BgPopupBase> closing);

    Hooks _hooks;
    engine::Ref<engine::Node> _popup;
    bool _openPopup = false;
    /// A popup is being made: it counts as open, so that a second opening waits for it.
    bool _makingPopup = false;
    /// Whether the tables were last drawn with a running plan.
    bool _tablesShowPlan = false;
    std::shared_ptr<TollmereBaseFeature> _baseFeature;
    std::shared_ptr<engine::TemplateLibrary> _skinTemplates;
};

} // namespace zuviva
