#include "tools/gallery/features/FeatureEntries.h"

#include "app/GameComponents.h"
#include "comms/models/features/FeatureSkin.h"
#include "dormant/features/framework/host/base/SkinFeatureHost.h"
#include "economy/goods/framework/QuorvaleTestGoods.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/object/Service.h"
#include "engine/render/Atlas.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/storage/ContentFolder.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "features/framework/views/FeatureHostViews.h"
#include "features/framework/views/FeatureInfoViews.h"
#include "features/framework/views/FeatureProgressBars.h"
#include "features/framework/views/FeatureWheel.h"

namespace zuviva::gallery {
namespace {

/// The sounds of the test skin, read from the built content.
std::shared_ptr<const FeatureSkin> TestSkin() {
    FeatureSkin::Assets<std::shared_ptr<const engine::AudioClip>> sounds;
    for (const char* name :
         {FeatureWheel::SOUND_NAME_ENTER, FeatureWheel::SOUND_NAME_SPIN_START, FeatureWheel::SOUND_NAME_PRIZE_COLLECT})
        if (auto wave = engine::Service<engine::ContentFolder>().Read(std::string("features/framework/views/sounds/") +
                                                                      name + ".wav"))
            sounds.emplace(name, std::make_shared<const engine::AudioClip>(name, std::move(*wave)));
    return std::make_shared<const FeatureSkin>(FeatureSkin::Assets<std::shared_ptr<const engine::Sprite>>{},
                                               std::move(sounds), FeatureSkin::Assets<std::string>{}, nullptr,
                                               FeatureSkin::Assets<std::string>{},
                                               FeatureSkin::Assets<std::shared_ptr<const engine::Sprite>>{});
}

/// The app's host with the test skin; the gallery plays no sound.
std::shared_ptr<SkinFeatureHost> TestHost() {
    AppHostServices services = AppHostServices::FromApp();
    services.playClip = [](std::shared_ptr<const engine::AudioClip>, bool) {};
    return std::make_shared<SkinFeatureHost>(TestSkin(), std::move(services));
}

void Room(engine::Application& app) {
    RegisterGameComponents();
    app.Library().Instantiate("gallery/room_backdrop");
}

/// The wheel in sprite mode through its tester, spun to `prize` after `delay` seconds when one is given.
engine::Task<> SpinLater(engine::Ref<FeatureWheelTester> tester, int prize, double delay) {
    co_await engine::Delay(engine::Seconds(delay));
    co_await tester->InitWithSprites(prize);
}

/// The wheel waiting for its spin button, with or without its double badge.
engine::Ref<FeatureWheelTester> Wheel(engine::Application& app, bool doubled) {
    Room(app);
    auto popup = app.Library().Instantiate("features/framework/views/feature_wheel");
    auto tester = popup->GetComponent<FeatureWheelTester>();
    tester->SetBaseFeature(TestHost());
    tester->isDoubled = doubled;
    return tester;
}

/// The sprites of the wheel's segments, as the tester lists them.
std::vector<engine::Sprite> Prizes(engine::Application& app) {
    std::vector<engine::Sprite> sprites;
    for (const char* name : {"coins", "gem", "dice", "key", "chest", "star"})
        if (auto sprite = app.GetAtlas()->Find(std::string("features/framework/views/prizes/") + name))
            sprites.push_back(*sprite);
    const std::size_t six = sprites.size();
    for (std::size_t i = 0; i < six; ++i)
        sprites.push_back(sprites[i]);
    return sprites;
}

/// The wheel waiting for its spin button, which spins it to the dice.
void WheelBefore(engine::Application& app, bool doubled) {
    auto tester = Wheel(app, doubled);
    auto wheel = tester->GetNode()->GetComponent<FeatureWheel>();
    const QuorvaleGoodsList dice = QuorvaleTestGoodsUtils::CreateGoodsFromTestGoods(tester->WheelPrizes()[2]);
    (void)wheel->Init(TestHost(), doubled, Prizes(app), [wheel, dice] {
        if (wheel)
            (void)wheel->StartSpin(2, dice);
    });
}

/// A spin in sprite mode to the dice, which the tester starts as soon as the wheel is up.
void WheelSpun(engine::Application& app, bool doubled) {
    auto tester = Wheel(app, doubled);
    tester->SetSprites(Prizes(app));
    (void)SpinLater(tester, 2, 0.1);
}

void ProgressBars(engine::Application& app) {
    Room(app);
    auto panel = app.Library().Instantiate("gallery/feature_bars");
    auto energy = panel->Find("Box/Energy")->GetComponent<FeatureProgressBar>();
    energy->SetValueAnimated(0.65F, 0.8F, 0.0F);
    energy->SetText("13 / 20");
    panel->Find("Box/Keys")->GetComponent<SpriteProgressBar>()->SetValueAnimated(0.4F, 0.8F, 0.0F);
}

/// Presses the button that many times once the pages have come in.
engine::Task<> PressLater(engine::Ref<engine::ui::Button> button, int presses) {
    co_await engine::Delay(engine::Seconds(0.1));
    for (int i = 0; i < presses; ++i)
        button->Press();
}

void InfoPages(engine::Application& app, int page) {
    Room(app);
    auto popup = app.Library().Instantiate("features/framework/views/feature_info");
    auto next = popup->Find("Box/Next")->GetComponent<engine::ui::Button>();
    // The close button is the host's to wire; here it closes the pages.
    auto close = popup->Find("Box/Close")->GetComponent<engine::ui::Button>();
    close->clicked.Subscribe(*close.Lock(), [popup] { popup->SetActive(false); });
    (void)PressLater(next, page);
}

void MessageBox(engine::Application& app) {
    Room(app);
    auto popup = app.Library().Instantiate("features/framework/views/feature_message");
    popup->GetComponent<FeatureMessageContainerView>()->ShowDialog(
        "NO MORE ROLLS", "You have used today's rolls. Come back tomorrow for five more, or win some at the tables.",
        {});
}

/// The thanks for goods bought inside a feature, before the player accepts them.
void PurchaseSuccess(engine::Application& app) {
    Room(app);
    auto popup = app.Library().Instantiate("features/framework/views/feature_purchase_success");
    popup->GetComponent<FeaturePurchaseSuccessfullView>()->OnPurchaseSuccessful(
        QuorvaleTestGoodsUtils::CreateGoodsFromTestGoodsList({{"C", 0, 25000}, {"G", 0, 40}}), TestHost(), {});
}

} // namespace

void AppendFeatureEntries(std::vector<Entry>& entries) {
    entries.push_back({"feature_wheel", [](engine::Application& app) { WheelBefore(app, false); }, 1.0});
    entries.push_back({"feature_wheel_double", [](engine::Application& app) { WheelBefore(app, true); }, 1.0});
    entries.push_back({"feature_wheel_spinning", [](engine::Application& app) { WheelSpun(app, false); }, 3.0});
    // Mid-spin under a doubled prize: the badge stays up while the wheel turns.
    entries.push_back({"feature_wheel_spinning_double", [](engine::Application& app) { WheelSpun(app, true); }, 3.0});
    entries.push_back({"feature_wheel_won", [](engine::Application& app) { WheelSpun(app, false); }, 5.9});
    entries.push_back({"feature_wheel_won_double", [](engine::Application& app) { WheelSpun(app, true); }, 5.9});
    entries.push_back({"feature_progress_bars", ProgressBars, 1.2});
    entries.push_back({"feature_info_pages", [](engine::Application& app) { InfoPages(app, 0); }, 1.0});
    entries.push_back({"feature_info_pages_last", [](engine::Application& app) { InfoPages(app, 2); }, 1.0});
    entries.push_back({"feature_message_box", MessageBox, 1.0});
    entries.push_back({"feature_purchase_success", PurchaseSuccess, 1.0});
}

} // namespace zuviva::gallery
