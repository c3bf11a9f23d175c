#pragma once

#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/albums/models/CollectiblesModel.h"
#include "features/albums/views/CollectiblesViewState.h"
#include "ui/views/ViewListeners.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace zuviva {

class CollectiblesView;
class GoodsContainer;

/// The dialog that pays a completed set's or album's prize: its icon, its coins and one collect button.
class CollectiblesCompletedView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<CollectiblesCompletedView>& description);

    void Init(engine::Ref<CollectiblesView> parentView, int setId, bool isSet, std::int64_t prize);
    /// Sends the claim once: the button stays dead until the reply.
    void OnCollectClick();
    /// The claim's reply: goods fly from the dialog, or with none (a refusal) it just closes.
    engine::Task<> CollectPrize_Async(std::shared_ptr<IMSGoodsList> deltaGoods);
    bool isSet() const { return _isSet; }
    int setId() const { return _setId; }

private:
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Text> _dasboardHeaderTxt;
    engine::Ref<engine::ui::Button> _collectBtn;
    engine::Ref<engine::ui::Text> _collectLabel;
    engine::Ref<GoodsContainer> _goodsContainer;

    engine::Ref<CollectiblesView> _parentView;
    bool _isSet = true;
    int _setId = 0;
};

/// The strip under the album that tells the album's or the open set's prize.
class CollectiblesPrizesView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<CollectiblesPrizesView>& description);

    void Init(engine::Ref<CollectiblesView> parentView) { _parentView = std::move(parentView); }
    void UpdateView(CollectiblesViewState state, int setId);

private:
    engine::Ref<engine::Node> _container;
    engine::Ref<engine::Node> _albumContainerA;
    engine::Ref<engine::Node> _albumContainerB;
    engine::Ref<engine::ui::Text> _prizeTitleA;
    engine::Ref<engine::ui::Text> _prizeTitleB;
    engine::Ref<engine::ui::Text> _prizeCoinsText;
    engine::Ref<engine::ui::Text> _CollectedCoinsTextLeft;
    engine::Ref<engine::ui::Text> _CollectedCoinsTextRight;
    engine::Ref<engine::Node> _prizeCollectedV;
    bool _prizeSliderVisible = false;

    engine::Ref<CollectiblesView> _parentView;
};

/// The paged explanation of the album; page 4 is never reached by paging.
class CollectiblesInfoView final : public engine::Component {
public:
    static constexpr int SKIPPED_PAGE = 4;

    static void Describe(engine::ComponentDescription<CollectiblesInfoView>& description);

    void Init(engine::Ref<CollectiblesView> parentView);
    void SetPage(int page);
    void ChangePage(int change);
    void OnCloseClick();
    void ShowWelcomeFtue();
    int currentPage() const { return _currentPage; }

    engine::Event<> onInfoClosed;

protected:
    void OnEnabled() override;

private:
    void ShowOnly(int page);
    void NextPage() { ChangePage(+1); }
    void PreviousPage() { ChangePage(-1); }

    engine::Ref<engine::ui::Button> _backBtn;
    engine::Ref<engine::ui::Button> _nextBtn;
    engine::Ref<engine::Node> _pages;
    engine::Ref<engine::Node> _titleRegular;
    engine::Ref<engine::Node> _titleFtue;
    int _currentPage = 0;
    engine::Ref<CollectiblesView> _parentView;
};

/// The album's one-line message: it stays until the player closes it.
class MessageContainerView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<MessageContainerView>& description);

    /// Shows the box with `text`.
    void Init(const std::string& text);
    void OnCloseClick();

private:
    engine::Ref<engine::ui::Text> _messageText;
    engine::Ref<engine::ui::Button> _closeBtn;
};

/// The coins a prize strip shows, with the coin icon in front.
std::string PrizeAmountText(std::int64_t coins);
/// The same in the short form of the collected-of-total layout: "12.5K", "1.25M".
std::string ShortPrizeAmountText(std::int64_t coins);

} // namespace zuviva
