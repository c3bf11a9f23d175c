#pragma once

#include "features/minigames/views/MiniGameView.h"

namespace engine::ui {
class Button;
}

namespace zuviva {

class MiniGameGoodsContainer;
class MiniGameGoodsInventory;
class MiniGamePrizeBoxesView;

/// One closed prize box of a stage: the server knows what it holds, and the box shows it when it opens.
class MiniGamePrizeBox final : public engine::Component {
public:
    static constexpr std::string_view ANIM_OPEN_SELECTED = "open_selected";
    static constexpr std::string_view ANIM_OPEN = "open";
    static constexpr std::string_view ANIM_CLOSE = "close";
    static constexpr std::string_view ANIM_JACKPOT_APPEAR = "jackpot_appear";

    static void Describe(engine::ComponentDescription<MiniGamePrizeBox>& description);

    void Init(engine::Ref<MiniGamePrizeBoxesView> parentView, engine::Ref<MiniGameGoodsInventory> inventory);
    void OnBoxClicked();
    void SetButtonActive(bool isActive);
    void ResetBox();
    engine::Task<> ShowBox(QuorvaleGoodsList goods, bool isSelected, bool isLastStage);
    void ShowRelevantIcons(const QuorvaleGoodsList& goods, bool isJackpot);
    void AddToInventory(float duration);
    bool IsShown() const;

private:
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<MiniGameGoodsContainer> _goodsGroup;
    engine::Ref<engine::Node> _skull;
    engine::Ref<engine::Node> _winAll;
    engine::Ref<engine::Node> _skipLevels_1;
    engine::Ref<engine::Node> _skipLevels_2;
    engine::Ref<engine::Node> _jackpot;
    engine::Ref<engine::Animator> _animator;
    float _openSelectedDuration = 1.5f;
    float _openDuration = 0.5f;
    std::string _clipBoxOpen_Prize;
    std::string _clipBoxOpen_Bomb;
    std::string _clipBoxOpen_Quick;
    engine::Ref<MiniGamePrizeBoxesView> _parentView;
    std::optional<QuorvaleGoodsList> _goods;
    engine::Ref<MiniGameGoodsInventory> _inventory;
};

/// A row of prize boxes of one size: the player picks one, and when the server answers the row opens the picked
/// box, then the others, then shows the outcome.
class MiniGamePrizeBoxesView final : public MiniGameReceiver {
public:
    static constexpr std::string_view ANIM_BOXES_SHOW = "show";
    static constexpr std::string_view ANIM_BOXES_HIDE = "hide";
    static constexpr std::string_view ANIM_BOXES_HIDDEN = "hidden";

    static void Describe(engine::ComponentDescription<MiniGamePrizeBoxesView>& description);

    void SetModel(std::shared_ptr<MiniGameModel> model) override;
    void UpdateState();
    void ShowBoxes();
    void HideBoxes(bool animate);
    void SelectBox(const engine::Ref<MiniGamePrizeBox>& box);
    /// The reveal of the stage's boxes; true once it has run to its end, false without a picked box.
    engine::Task<bool> OnBoxOpened();
    int PrizeBoxCount() {
        CollectBoxes();
        return static_cast<int>(prizeBoxes.size());
    }
    /// The row's boxes from its content, once; the row may be asked before it is first woken.
    void CollectBoxes();
    /// A pick went out and the row waits for its reveal.
    bool IsSelecting() const { return isSelecting; }
    engine::Ref<MiniGameGoodsInventory> Inventory();
    const std::vector<engine::Ref<MiniGamePrizeBox>>& Boxes() const { return prizeBoxes; }

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    engine::Task<> ShowPrizeOutcome(MiniGameModel::PrizeOutcome outcome, bool isLastStage);
    engine::Task<> AnnounceChests();

    engine::Ref<engine::Node> _boxesRoot;
    std::vector<engine::Ref<MiniGamePrizeBox>> prizeBoxes;
    float _afterAllChestsOpenedPauseDuration = 1;
    float _goodsToInventoryFlightDuration = 1;
    engine::Ref<MiniGameGoodsInventory> _inventory;
    engine::Ref<MiniGamePrizeBox> _selectedBox;
    bool isSelecting = false;
    engine::Ref<engine::Animator> _animator;
};

/// The rows of every size; it shows the one whose box count matches the coming stage.
class MiniGamePrizeBoxGroupsView final : public MiniGameReceiver {
public:
    static void Describe(engine::ComponentDescription<MiniGamePrizeBoxGroupsView>& description);

    void SetModel(std::shared_ptr<MiniGameModel> model) override;
    void ShowMatchingPrizeBoxesView();

private:
    void IndexListToDictionary();

    engine::Ref<engine::Node> _groupsRoot;
    std::map<int, engine::Ref<MiniGamePrizeBoxesView>> prizeBoxGroupsDict;
    engine::Ref<MiniGamePrizeBoxesView> activePrizeBoxesView;
};

} // namespace zuviva
