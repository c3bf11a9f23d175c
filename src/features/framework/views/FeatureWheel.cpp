/*
 * Runs a prize wheel as a chain of coroutines: set up, fill the segments, play the entrance, spin,
 * show the won goods, close. A segment's index in the child order of the segments' root ties
 * everything together: goods, sprites, the won index and the stopping angle all use it. The spin
 * starts either from the button's click or directly after the entrance. Since the wheel may be
 * destroyed during a wait, the routines check its destroy token before they touch members again.
 * The tester below drives the same public calls with sample prizes.
 */
#include "features/framework/views/FeatureWheel.h"

#include "engine/anim/animator/Animator.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "ui/ContentLists.h"
#include "ui/widgets/FrameAnimations.h"

#include <algorithm>
#include <cmath>

namespace zuviva {

void FeatureWheel::Describe(engine::ComponentDescription<FeatureWheel>& description) {
    // Parts bound with Field may be absent, and the code below tests each before use.
    description.Required("_wheelGoodsContainers", &FeatureWheel::_segmentsRoot)
        .Required("_wheel", &FeatureWheel::_wheel)
        .Field("_popupAnim", &FeatureWheel::_popupAnim)
        .Field("_flipperAnim", &FeatureWheel::_flipperAnim)
        .Field("_lightsAnim", &FeatureWheel::_lightsAnim)
        .Required("_container", &FeatureWheel::_container)
        .Field("_double", &FeatureWheel::_double)
        .Field("_ease", &FeatureWheel::_ease)
        .Field("_waitAfterGoodsDelivery", &FeatureWheel::_waitAfterGoodsDelivery)
        .Field("_startSpinButton", &FeatureWheel::_startSpinButton);
}

void FeatureWheel::OnCreated() {
    // The children are taken once, while the list is empty, and their order fixes the segment
    // indices from then on.
    if (auto root = _segmentsRoot.Lock(); root && _segments.empty())
        _segments = root->Children();
}

// An index past the end gives an empty reference, so callers need only check that it locks.
engine::Ref<engine::Node> FeatureWheel::Segment(std::size_t index) const {
    return index < _segments.size() ? _segments[index] : engine::Ref<engine::Node>();
}

// The remainder keeps the sign of the angle, so negatives are lifted by one turn: -90 becomes 270,
// while 450 becomes 90. A missing segment counts as 0.
float FeatureWheel::SegmentAngle(std::size_t index) const {
    auto segment = Segment(index).Lock();
    if (!segment)
        return 0;
    const float z = std::fmod(segment->LocalEulerAngles().z, 360.0F);
    return z < 0 ? z + 360 : z;
}

// Goods go into the segment's first child; a segment without children yields an empty reference.
engine::Ref<engine::Node> FeatureWheel::GoodsContainer(std::size_t segment) const {
    auto node = Segment(segment).Lock();
    return node && node->ChildCount() > 0 ? node->Child(0) : engine::Ref<engine::Node>();
}

void FeatureWheel::PlaySound(const char* name) {
    if (_baseFeature)
        _baseFeature->PlaySound(name, false);
}

// Must run before the other steps: it stores the feature that goods and sounds go through, and
// shows the container whose entrance Enter plays. The spin button stays hidden until Enter has a
// click handler for it.
void FeatureWheel::Initialize(std::shared_ptr<IBaseFeature> baseFeature, bool isDoubled) {
    _baseFeature = std::move(baseFeature);
    // SpinTarget takes no account of the wheel's present angle, so each run begins from zero.
    if (auto wheel = _wheel.Lock())
        wheel->SetLocalEulerAngles(glm::vec3(0));
    if (auto container = _container.Lock())
        container->SetActive(true);
    if (auto button = _startSpinButton.Lock())
        button->GetNode()->SetActive(false);
    if (auto badge = _double.Lock())
        badge->SetActive(isDoubled);
    PlaySound(SOUND_NAME_ENTER);
}

void FeatureWheel::PopulateGoods(const std::vector<QuorvaleGoodsList>& goods) {
    if (!_baseFeature)
        return;
    // The shorter list decides: with six segments and four goods, the first four segments are
    // filled and the last two left as they were.
    const std::size_t count = std::min(_segments.size(), goods.size());
    for (std::size_t i = 0; i < count; ++i)
        _baseFeature->PopulateGoods(GoodsContainer(i), goods[i], eGoodsPrize::wheel);
}

void FeatureWheel::PopulateSprites(const std::vector<engine::Sprite>& sprites) {
    const std::size_t count = std::min(_segments.size(), sprites.size());
    for (std::size_t i = 0; i < count; ++i) {
        auto segment = _segments[i].Lock();
        auto image = segment ? segment->GetComponent<engine::ui::Image>().Lock() : nullptr;
        if (!image)
            continue;
        // StartSpin disables these images when it ends, so a wheel used again has to enable them.
        image->SetEnabled(true);
        image->SetSprite(sprites[i]);
    }
}

// Plays the entrance, then offers the spin button if there is both a button and a handler. An
// empty handler leaves the button hidden, which is how the variants that spin by themselves use
// it.
engine::Task<> FeatureWheel::Enter(std::function<void()> onClick) {
    // The wheel's routines run on the caller's runner and may outlive it: each wait ends with the wheel.
    const auto alive = DestroyToken();
    if (auto popup = _popupAnim.Lock()) {
        // The container was shown just now: its animator takes its states when it starts, in a coming frame's update.
        popup.reset();
        // At most three frames are spent waiting, so an animator that does not start cannot hold
        // up the wheel. The reference is tested again on each pass because the animator may vanish
        // between frames.
        for (int frame = 0; frame < 3 && _popupAnim && !_popupAnim.Lock()->HasStarted(); ++frame)
            co_await engine::NextFrame(alive);
        co_await AnimatorExtensions::PlaySingleState(_popupAnim, ANIMATION_NAME_ENTER, 0);
        alive.ThrowIfCanceled();
    }
    auto button = _startSpinButton.Lock();
    if (!button || !onClick)
        co_return;
    button->GetNode()->SetActive(true);
    // Earlier handlers are dropped first, or a second entrance would make one click start two
    // spins.
    button->clicked.Clear();
    button->clicked.Subscribe(*this, [onClick = std::move(onClick)] { onClick(); });
}

// Finishes once the entrance is over and the button is wired; it does not wait for a spin. The
// arguments are taken by value because a coroutine's reference parameters could dangle across a
// wait.
engine::Task<> FeatureWheel::Init(std::shared_ptr<IBaseFeature> baseFeature, bool isDoubled,
                                  std::vector<QuorvaleGoodsList> goods, std::function<void()> onClick) {
    Initialize(std::move(baseFeature), isDoubled);
    PopulateGoods(goods);
    co_await Enter(std::move(onClick));
}

engine::Task<> FeatureWheel::Init(std::shared_ptr<IBaseFeature> baseFeature, bool isDoubled,
                                  std::vector<engine::Sprite> sprites, std::function<void()> onClick) {
    Initialize(std::move(baseFeature), isDoubled);
    PopulateSprites(sprites);
    co_await Enter(std::move(onClick));
}

engine::Task<> FeatureWheel::InitWithSpinStart(std::shared_ptr<IBaseFeature> baseFeature, bool isDoubled,
                                               std::vector<QuorvaleGoodsList> goods, int wonIndex,
                                               QuorvaleGoodsList wonGoods) {
    Initialize(std::move(baseFeature), isDoubled);
    PopulateGoods(goods);
    // The token is fetched before the wait, while the wheel is certainly there, and checked after
    // it, before StartSpin uses members.
    const auto alive = DestroyToken();
    co_await Enter({});
    alive.ThrowIfCanceled();
    co_await StartSpin(wonIndex, std::move(wonGoods));
}

engine::Task<> FeatureWheel::InitWithSpinStart(std::shared_ptr<IBaseFeature> baseFeature, bool isDoubled,
                                               std::vector<engine::Sprite> sprites, int wonIndex,
                                               QuorvaleGoodsList wonGoods) {
    Initialize(std::move(baseFeature), isDoubled);
    PopulateSprites(sprites);
    const auto alive = DestroyToken();
    co_await Enter({});
    alive.ThrowIfCanceled();
    co_await StartSpin(wonIndex, std::move(wonGoods));
}

// Plays the whole spin to an index drawn beforehand, then the delivery and the exit. The index
// only chooses where the wheel stops and which segment shows wonGoods; the goods themselves are
// not checked against it.
engine::Task<> FeatureWheel::StartSpin(int wonIndex, QuorvaleGoodsList wonGoods) {
    const auto alive = DestroyToken();
    // Kept at 0 or more because std::clamp needs an upper bound no lower than the lower one. With
    // six segments a won index of 9 becomes 5 and -1 becomes 0; the spin goes on after the log
    // line.
    const int last = std::max(static_cast<int>(_segments.size()) - 1, 0);
    const int index = std::clamp(wonIndex, 0, last);
    if (index != wonIndex)
        engine::LogError("received invalid index ,not within the range of wheel segments amount ,received index:{}",
                         wonIndex);
    if (OnSpinStart)
        OnSpinStart();

    const float angle = SegmentAngle(static_cast<std::size_t>(index));
    PlaySound(SOUND_NAME_SPIN_START);
    if (auto flipper = _flipperAnim.Lock())
        flipper->Play(ANIMATION_NAME_FLIPPER_SPIN);
    if (auto lights = _lightsAnim.Lock())
        lights->Play(ANIMATION_NAME_LIGHTS_SPIN);
    // A segment at 90 degrees gives a target of -1530: four full turns and 90 more, hence the mode
    // for angles beyond 360.
    if (_wheel)
        engine::Tweens::Rotate(_wheel, {0, 0, SpinTarget(angle)}, engine::Seconds(SPIN_SECONDS),
                               engine::RotateMode::Beyond360)
            .SetEase(_ease);
    // The end is timed by the clock, not by the tween, so both must use the same duration. The
    // wait also runs when there is no wheel node to turn.
    co_await engine::Delay(engine::Seconds(SPIN_SECONDS), alive);

    if (auto lights = _lightsAnim.Lock())
        lights->Play(ANIMATION_NAME_LIGHTS_END);
    if (OnSpinEnd)
        OnSpinEnd();
    // The won segment shows what was won, which may be more than it showed, as a doubled prize.
    if (_baseFeature)
        _baseFeature->PopulateGoods(GoodsContainer(static_cast<std::size_t>(index)), wonGoods, eGoodsPrize::wheel);
    PlaySound(SOUND_NAME_PRIZE_COLLECT);
    if (auto segment = Segment(static_cast<std::size_t>(index)).Lock())
        if (auto deliver = segment->GetComponent<engine::Animator>()) {
            // The node is let go before the wait, so this routine does not keep it alive during
            // the animation.
            segment.reset();
            co_await AnimatorExtensions::PlaySingleState(deliver, ANIMATION_NAME_SEGMENT_DELIVER, 0);
            alive.ThrowIfCanceled();
        }
    co_await engine::Delay(engine::Seconds(_waitAfterGoodsDelivery), alive);
    co_await Close();
    alive.ThrowIfCanceled();
    // Done after the exit so the pictures stay visible until the wheel has gone. A later run with
    // goods then does not show the sprites of this one.
    for (const auto& segment : _segments)
        if (auto node = segment.Lock())
            if (auto image = node->GetComponent<engine::ui::Image>().Lock())
                image->SetEnabled(false);
}

// The container is hidden only after the exit animation has played; without a popup animator it is
// hidden at once.
engine::Task<> FeatureWheel::Close() {
    const auto alive = DestroyToken();
    if (_popupAnim) {
        co_await AnimatorExtensions::PlaySingleState(_popupAnim, ANIMATION_NAME_EXIT, 0);
        alive.ThrowIfCanceled();
    }
    if (auto container = _container.Lock())
        container->SetActive(false);
}

void FeatureWheelTester::Describe(engine::ComponentDescription<FeatureWheelTester>& description) {
    // The content name _sprites fills the key string; the sprite list itself is built from it in
    // InitWithSprites.
    description.Field("isDoubled", &FeatureWheelTester::isDoubled).Field("_sprites", &FeatureWheelTester::_spriteKeys);
}

// With the six sample prizes, 8 gives the last index, 5, and -2 gives 0.
std::size_t FeatureWheelTester::PrizeIndex(int index) const {
    const int last = std::max(static_cast<int>(_wheelPrizes.size()) - 1, 0);
    return static_cast<std::size_t>(std::clamp(index, 0, last));
}

std::shared_ptr<IFeatureWheel> FeatureWheelTester::Wheel() const {
    auto node = GetNode().Lock();
    return node ? node->GetComponent<IFeatureWheel>() : nullptr;
}

engine::Task<> FeatureWheelTester::TestInitWithSpin(int index) {
    auto wheel = Wheel();
    if (!wheel)
        co_return;
    auto goods = QuorvaleTestGoodsUtils::CreateGoodsListFromTestGoodsList(_wheelPrizes);
    // Copied out before the list is moved into the call.
    QuorvaleGoodsList won = goods.at(PrizeIndex(index));
    co_await wheel->InitWithSpinStart(_baseFeature, isDoubled, std::move(goods), static_cast<int>(PrizeIndex(index)),
                                      std::move(won));
}

engine::Task<> FeatureWheelTester::TestInitWithButton(int index) {
    auto wheel = Wheel();
    if (!wheel)
        co_return;
    auto goods = QuorvaleTestGoodsUtils::CreateGoodsListFromTestGoodsList(_wheelPrizes);
    const auto prize = PrizeIndex(index);
    QuorvaleGoodsList won = goods.at(prize);
    // The button keeps this handler, so it holds the wheel weakly and does nothing once the wheel
    // is gone. The goods are copied for each click, leaving the handler's own intact.
    std::weak_ptr<IFeatureWheel> weak = wheel;
    co_await wheel->Init(_baseFeature, isDoubled, std::move(goods), [weak, prize, won] {
        if (auto live = weak.lock())
            (void)live->StartSpin(static_cast<int>(prize), won);
    });
}

engine::Task<> FeatureWheelTester::InitWithSprites(int index) {
    auto wheel = Wheel();
    if (!wheel)
        co_return;
    // Sprites set from outside take precedence, and found ones are kept for later runs. A key
    // without a sprite is skipped, so the sprites after it each move up one segment.
    if (_sprites.empty())
        for (const std::string& key : ContentLists::Split(_spriteKeys, ';'))
            if (auto sprite = engine::Service<engine::ui::Ui>().FindSprite(key))
                _sprites.push_back(*sprite);
    auto goods = QuorvaleTestGoodsUtils::CreateGoodsListFromTestGoodsList(_wheelPrizes);
    const auto prize = PrizeIndex(index);
    // The segments show the sprites; the won prize is still the test goods at that index.
    co_await wheel->InitWithSpinStart(_baseFeature, isDoubled, _sprites, static_cast<int>(prize), goods.at(prize));
}

} // namespace zuviva
