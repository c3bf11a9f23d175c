/*
 * Runs the gacha screen from opening to delivered prize. GachaView shows its container and hands
 * itself to the modules below it, which take the feature, the legend and the bar state from it. A
 * turn of the handle is either declined or passed to the click callback, after which the buttons
 * stay locked until a prize has played out or a timer frees them. OpenPrize leads the machine
 * through the falling and the breaking ball, fills and delivers the goods, and closes the screen.
 * The legend leaves through a callback that it hangs on the screen.
 */
#include "features/tollmere/lounge/gacha/TollmereGachaViews.h"

#include "engine/anim/animator/Animator.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/framework/host/base/IBaseFeature.h"
#include "features/framework/host/support/FeatureUtils.h"
#include "features/tollmere/lounge/LoungeModules.h"

#include <algorithm>
#include <random>
#include <ranges>
#include <tuple>
#include <typeinfo>

namespace zuviva {

namespace {

// Trims each piece but keeps empty ones, so that positions hold their meaning: "a, ,b" split at
// commas gives "a", "" and "b". The pieces are copied into strings and don't depend on the source
// text.
std::vector<std::string> SplitList(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (auto part : std::views::split(text, separator)) {
        std::string_view piece(part.begin(), part.end());
        const auto first = piece.find_first_not_of(" \n\t");
        const auto last = piece.find_last_not_of(" \n\t");
        parts.emplace_back(first == std::string_view::npos ? std::string_view()
                                                           : piece.substr(first, last - first + 1));
    }
    return parts;
}

void SetImage(const engine::Ref<engine::ui::Image>& image, const std::string& sprite) {
    // An empty name keeps the picture already there, so a look may leave out some of its parts.
    if (auto live = image.Lock(); live && !sprite.empty())
        live->SetSprite(sprite);
}

} // namespace

// The screen.

void GachaView::Describe(engine::ComponentDescription<GachaView>& description) {
    description.Required("_container", &GachaView::_container)
        .Required("_goodsContainer", &GachaView::_goodsContainer)
        .Required("_handleBtn", &GachaView::_handleBtn)
        .Required("_closeBtn", &GachaView::_closeBtn)
        .Field("_waitDurationForDeliverGoods", &GachaView::_waitDurationForDeliverGoods)
        .Field("_waitDurationForClosePopUp", &GachaView::_waitDurationForClosePopUp)
        .Field("_ftueHand", &GachaView::_ftueHand);
}

// Searched anew on each call and may be null, so callers test the result.
std::shared_ptr<IGachaMachine> GachaView::Machine() const {
    auto found = GetNode()->GetComponentInChildren<IGachaMachine>(true);
    return found;
}

void GachaView::Init(std::shared_ptr<IBaseFeature> baseFeature, std::vector<ChestGoods> legend,
                     std::function<void()> onClickEvent, std::function<void()> onEndEvent, bool isGoBarFull,
                     bool showFtue) {
    // These are set before the modules' Init below, which reads the feature, the legend and the
    // bar state through this screen.
    _controller = std::move(baseFeature);
    _clickEvent = std::move(onClickEvent);
    _endEvent = std::move(onEndEvent);
    _isGoBarFull = isGoBarFull;
    _legend = std::move(legend);
    // The screen shows before its pieces are handed it, so that their animators and balls are awake.
    if (auto container = _container.Lock())
        container->SetActive(true);
    for (const auto& module : GetNode()->GetComponentsInChildren<IGachaModule>(true))
        module->Init(*this);
    if (auto button = _handleBtn.Lock()) {
        // Init runs again on a reopened screen; without dropping the earlier subscription, one
        // click would run the handler twice.
        button->clicked.Unsubscribe(_handleClicked);
        _handleClicked = button->clicked.Subscribe(*this, [this] { OnHandleButtonClick(); });
    }
    if (auto button = _closeBtn.Lock()) {
        button->clicked.Unsubscribe(_closeClicked);
        _closeClicked = button->clicked.Subscribe(*this, [this] { Close(); });
    }
    if (_controller)
        _controller->PlaySound(SOUND_GACHA_OPEN_SCREEN, false);
    if (auto hand = _ftueHand.Lock())
        hand->SetActive(showFtue);
    // Goods from an earlier prize would otherwise still be in the container when the next ones are
    // added.
    FeatureUtils::DestroyChildren(_goodsContainer);
}

void GachaView::OnHandleButtonClick() {
    if (auto hand = _ftueHand.Lock())
        hand->SetActive(false);
    // With the bar not full the turn ends here: no click callback, no lock, so the player can try
    // again or close.
    if (!_isGoBarFull) {
        if (auto machine = Machine())
            machine->PlayDeclineAnimation();
        if (_controller)
            _controller->PlaySound(SOUND_GACHA_CLICK_NOT_FULL, false);
        return;
    }
    if (_clickEvent)
        _clickEvent();
    SetButtonsInteractability(false);
    if (!_controller)
        return;
    // An answer that brings neither a prize nor an error must not leave the screen locked.
    auto self = engine::Ref<GachaView>(std::static_pointer_cast<GachaView>(SharedFromThis()));
    // The controller runs this routine, not the view, which is why OpenPrize also stops it there.
    // The lambda holds only a reference to lock, so a view gone before the start yields an empty
    // routine.
    _reenableRoutine = _controller->StartCoroutine([self](engine::CancellationToken token) {
        auto view = self.Lock();
        return view ? view->ReenableRoutine(std::move(token)) : NoRoutine();
    });
}

engine::Task<> GachaView::ReenableRoutine(engine::CancellationToken token) {
    co_await engine::Delay(engine::Seconds(REENABLE_DELAY), token);
    // Forgets the finished routine, so that a later OpenPrize doesn't try to stop it.
    _reenableRoutine = {};
    SetButtonsInteractability(true);
}

// The handle and the close button change together, so the screen can't be closed by button while a
// prize plays.
void GachaView::SetButtonsInteractability(bool interactable) {
    for (const auto& button : {_handleBtn, _closeBtn})
        if (auto live = button.Lock())
            live->SetInteractable(interactable);
}

// The position of the rarity in the legend, or 0 when the legend lacks it. With rarities 1, 3 and
// 5, rarity 3 gives 1 and rarity 4 gives 0. SelectPrize uses the result as an index into the ball
// looks, so both lists must keep the same order.
int GachaView::GetChestRarityIndex(int chestRarity) const {
    const auto found = std::ranges::find(_legend, chestRarity, &ChestGoods::chestRarity);
    return found == _legend.end() ? 0 : static_cast<int>(found - _legend.begin());
}

engine::Task<> GachaView::OpenPrize(int chestRarity, GoodsListPtr goods) {
    auto self = engine::Ref<GachaView>(std::static_pointer_cast<GachaView>(SharedFromThis()));
    // A timer still running would unlock the buttons in the middle of the prize. The exchange
    // clears the handle as it is passed on.
    if (_reenableRoutine && _controller)
        _controller->StopCoroutine(std::exchange(_reenableRoutine, {}));
    // Locks again, because the timer may have freed the buttons before the prize arrived.
    SetButtonsInteractability(false);
    auto machine = Machine();
    if (!machine)
        engine::LogError("No sub view: {0}", typeid(IGachaMachine).name());
    else
        co_await machine->SelectPrize(GetChestRarityIndex(chestRarity));
    // The view can be destroyed while the machine plays, so the reference is tested after the wait
    // and before any member is touched.
    if (!self)
        co_return;
    // Called between the fall and the break, so the legend slides out as the ball opens.
    if (onBreakingBall)
        onBreakingBall();
    if (machine)
        co_await machine->OpenPrize();
    if (!self)
        co_return;
    // A prize without goods skips filling and delivery but still waits and closes below.
    if (goods && _controller) {
        _controller->PopulateGoods(_goodsContainer, *goods, eGoodsPrize::plan);
        co_await engine::Delay(engine::Seconds(_waitDurationForDeliverGoods), DestroyToken());
        // DeliverGoods returns a function to run, tested first: an empty one leads straight to the
        // closing wait.
        if (auto delivery = _controller->DeliverGoods(_goodsContainer, *goods))
            co_await delivery(DestroyToken());
    }
    co_await engine::Delay(engine::Seconds(_waitDurationForClosePopUp), DestroyToken());
    // Init doesn't unlock the buttons, so they must be usable again before the screen closes, or
    // the next opening would find them locked.
    SetButtonsInteractability(true);
    Close();
}

// Both the close button and a finished prize end here. The container is hidden before the
// callback, so a callback that opens the screen again isn't undone.
void GachaView::Close() {
    if (auto container = _container.Lock())
        container->SetActive(false);
    if (_endEvent)
        _endEvent();
}

// A ball.

void TollmereGumballBall::Describe(engine::ComponentDescription<TollmereGumballBall>& description) {
    description.Field("_top1", &TollmereGumballBall::_top1)
        .Field("_top2", &TollmereGumballBall::_top2)
        .Field("_top3", &TollmereGumballBall::_top3)
        .Field("_bot", &TollmereGumballBall::_bot);
}

void TollmereGumballBall::UpdateBallSprite(const SpriteBall& look) {
    SetImage(_top1, look.top1());
    SetImage(_top2, look.top2());
    SetImage(_top3, look.top3());
    SetImage(_bot, look.bot());
}

// The machine.

void TollmereGumballView::Describe(engine::ComponentDescription<TollmereGumballView>& description) {
    // The described name _allBallsImages fills the raw text member; Init splits that text into the
    // list of looks.
    description
        .Field("_waitDurationForFallingBallAnimation", &TollmereGumballView::_waitDurationForFallingBallAnimation)
        .Field("_waitDurationForPopulateGoods", &TollmereGumballView::_waitDurationForPopulateGoods)
        .Required("_choosenBall", &TollmereGumballView::_choosenBall)
        .Field("_chosenBallAnim", &TollmereGumballView::_chosenBallAnim)
        .Required("_allBallsImages", &TollmereGumballView::_allBallsImagesText)
        .Required("_ballsContainer", &TollmereGumballView::_ballsContainer)
        .Field("_notFullText", &TollmereGumballView::_notFullText)
        .Field("_notfullLocalizeKey", &TollmereGumballView::_notfullLocalizeKey)
        .Action("AnimationEventPlayTurnHandleSound", &TollmereGumballView::AnimationEventPlayTurnHandleSound)
        .Action("AnimationEventPlayCapsuleOpenSound", &TollmereGumballView::AnimationEventPlayCapsuleOpenSound);
}

void TollmereGumballView::Init(GachaView& iGacha) {
    _iGacha = engine::Ref<GachaView>(std::static_pointer_cast<GachaView>(iGacha.SharedFromThis()));
    // Parsed on the first Init only and kept for later openings. Semicolons part the looks, commas
    // the four sprites within one.
    if (_allBallsImages.empty())
        for (const auto& look : SplitList(_allBallsImagesText, ';')) {
            auto parts = SplitList(look, ',');
            // Pads or cuts to four, so the indexing below stays in range. A look "a,b" gets two
            // empty names, and those two images keep their sprites.
            parts.resize(4);
            _allBallsImages.push_back({parts[0], parts[1], parts[2], parts[3]});
        }
    if (_notFullText && iGacha.iBaseFeature())
        iGacha.iBaseFeature()->LocaliseText(_notFullText, _notfullLocalizeKey);
    FillGlass();
    // An earlier prize may have left the animator in the breaking animation.
    if (auto anim = Playable(_chosenBallAnim))
        anim->Play(IDLE_ANIMATION_NAME);
}

// Spreads the entries of RARITIES over the glass in random order, one to a ball.
void TollmereGumballView::FillGlass() {
    auto container = _ballsContainer.Lock();
    if (!container)
        return;
    std::vector<std::shared_ptr<TollmereGumballBall>> balls;
    // The chosen ball is left out: SelectPrize gives it the look of the prize, and counting it
    // would upset the size test below.
    for (const auto& ball : container->GetComponentsInChildren<TollmereGumballBall>(false))
        if (auto live = ball.Lock(); live && live->GetNode() != _choosenBall.Lock()->GetNode())
            balls.push_back(live);
    // Balls and rarities are paired by index, so unless their numbers match the balls keep the
    // sprites they have.
    if (balls.size() != RARITIES.size())
        return;
    // Each rarity takes a random key, and a stable sort by key shuffles them.
    std::mt19937 random{std::random_device{}()};
    // Key, original position, rarity. Tuples compare in that order, so equal keys fall back to the
    // position; this keeps the order stable though std::ranges::sort itself is not.
    std::vector<std::tuple<std::uint32_t, std::size_t, int>> keyed;
    for (std::size_t i = 0; i < RARITIES.size(); ++i)
        keyed.emplace_back(random(), i, RARITIES[i]);
    std::ranges::sort(keyed);
    for (std::size_t i = 0; i < balls.size(); ++i) {
        // Rarities count from 1 and looks from 0: rarity 1 takes look 0. A rarity of 0 would wrap
        // to a huge index, which the bound below turns away.
        const auto look = static_cast<std::size_t>(std::get<2>(keyed[i]) - 1);
        if (look < _allBallsImages.size())
            balls[i]->UpdateBallSprite(_allBallsImages[look]);
    }
}

// Takes an index into the looks, not a rarity number. An index outside the list leaves the ball's
// sprites alone, and the fall still plays.
engine::Task<> TollmereGumballView::SelectPrize(int prizeId) {
    if (prizeId >= 0 && static_cast<std::size_t>(prizeId) < _allBallsImages.size())
        if (auto ball = _choosenBall.Lock())
            ball->UpdateBallSprite(_allBallsImages[static_cast<std::size_t>(prizeId)]);
    if (auto anim = Playable(_chosenBallAnim))
        anim->Play(FALLING_BALL_ANIMATION_NAME);
    // Waits a set time rather than for the animation's end, so a change to the clip's length needs
    // the field changed with it.
    co_await engine::Delay(engine::Seconds(_waitDurationForFallingBallAnimation), DestroyToken());
}

engine::Task<> TollmereGumballView::OpenPrize() {
    if (auto anim = Playable(_chosenBallAnim))
        anim->Play(BREAKING_BALL_ANIMATION_NAME);
    // GachaView fills in the goods when this wait ends, so the duration decides how far the ball
    // has broken by then.
    co_await engine::Delay(engine::Seconds(_waitDurationForPopulateGoods), DestroyToken());
}

// Returns at once, unlike the two prize steps; GachaView plays the matching sound itself.
void TollmereGumballView::PlayDeclineAnimation() {
    if (auto anim = Playable(_chosenBallAnim))
        anim->PlayAt(DECLINE_ANIMATION_NAME, 0, 0);
}

// Silent until Init has set the screen, and again once the screen is gone.
void TollmereGumballView::PlaySound(const char* name) {
    if (auto gacha = _iGacha.Lock(); gacha && gacha->iBaseFeature())
        gacha->iBaseFeature()->PlaySound(name, false);
}

void TollmereGumballView::AnimationEventPlayTurnHandleSound() {
    PlaySound(SOUND_GACHA_TURN_HANDLE);
}

void TollmereGumballView::AnimationEventPlayCapsuleOpenSound() {
    PlaySound(SOUND_GACHA_CAPSULE_OPEN);
}

// The legend.

void TollmereGumballLegendRow::Describe(engine::ComponentDescription<TollmereGumballLegendRow>& description) {
    description.Required("_goodsContainer", &TollmereGumballLegendRow::_goodsContainer)
        .Required("_ball", &TollmereGumballLegendRow::_ball)
        .Field("_chanceText", &TollmereGumballLegendRow::_chanceText);
}

// The number is ignored; the sprite name alone sets the look.
void TollmereGumballLegendRow::SetBallType(int, const std::string& sprite) {
    SetImage(_ball, sprite);
}

void TollmereGumballLegendView::Describe(engine::ComponentDescription<TollmereGumballLegendView>& description) {
    description.Field<engine::Ref<engine::Animator>>("_anim", &TollmereGumballLegendView::_anim)
        .Required("_rowsContainer", &TollmereGumballLegendView::_rowsContainer)
        .Required("_legendRow", &TollmereGumballLegendView::_legendRow)
        .Field("_allBallsIconImages", &TollmereGumballLegendView::_allBallsIconImagesText)
        .Field("chanceLocaliseKey", &TollmereGumballLegendView::chanceLocaliseKey);
}

void TollmereGumballLegendView::Init(GachaView& iGacha) {
    _iGacha = engine::Ref<GachaView>(std::static_pointer_cast<GachaView>(iGacha.SharedFromThis()));
    _baseFeature = iGacha.iBaseFeature();
    Playable(_anim);
    PlayEnterAnimation();
    auto template_ = _legendRow.Lock();
    auto rows = _rowsContainer.Lock();
    if (!template_ || !rows)
        return;
    // The template is only a pattern for cloning, so it stays hidden and each clone is switched on
    // below.
    template_->GetNode()->SetActive(false);
    // Removes the rows of an earlier opening. The template may sit in the same container and must
    // survive, as the clones come from it.
    for (const auto& child : rows->Children())
        if (child != template_->GetNode())
            child->DestroyAndDetach();
    const auto icons = SplitList(_allBallsIconImagesText, ';');
    for (std::size_t i = 0; i < iGacha.legend().size(); ++i) {
        const auto& entry = iGacha.legend()[i];
        auto node = template_->GetNode()->Clone(_rowsContainer);
        node->SetName("Row" + std::to_string(i));
        node->SetActive(true);
        // A clone without the row component stays in the container but gets no icon, goods or
        // text.
        auto row = node->GetComponent<TollmereGumballLegendRow>().Lock();
        if (!row)
            continue;
        // A row past the icons keeps the template's ball.
        if (i < icons.size())
            SetImage(row->ball(), icons[i]);
        if (entry.goods && _baseFeature)
            _baseFeature->PopulateGoods(row->goodsContainer(), *entry.goods, eGoodsPrize::gacha);
        if (row->chanceText() && _baseFeature)
            _baseFeature->LocaliseText(row->chanceText(), chanceLocaliseKey);
    }
    auto self =
        engine::Ref<TollmereGumballLegendView>(std::static_pointer_cast<TollmereGumballLegendView>(SharedFromThis()));
    // Assigning replaces the callback of an earlier Init, so reopening doesn't pile them up. It is
    // stored in the screen and may outlive this view, hence the reference that is locked on use.
    iGacha.onBreakingBall = [self] {
        if (auto view = self.Lock())
            view->PlayExitAnimation();
    };
}

// The note.

void TollmereGumball_InfoView::Describe(engine::ComponentDescription<TollmereGumball_InfoView>& description) {
    description.Field<engine::Ref<engine::Animator>>("_anim", &TollmereGumball_InfoView::_anim)
        .Field("_infoText", &TollmereGumball_InfoView::_infoText)
        .Field("_localizationKey", &TollmereGumball_InfoView::_localizationKey);
}

void TollmereGumball_InfoView::Init(GachaView& iGacha) {
    // Set on every Init, in both directions, since the bar may be full at one opening and not at
    // the next. The node is switched on before its enter animation starts.
    GetNode()->SetActive(!iGacha.isGoBarFull());
    if (iGacha.isGoBarFull())
        return;
    Playable(_anim);
    PlayEnterAnimation();
    if (_infoText && iGacha.iBaseFeature())
        iGacha.iBaseFeature()->LocaliseText(_infoText, _localizationKey);
}

} // namespace zuviva
