/*
 * Runs SkinFeatureHost against an app made of recorders. The host reaches the app through the
 * callables in AppHostServices, so a test sees a sound as an entry in `played`, coins as a change
 * of `balance` and goods handed on as an entry in `updates`. The dispatcher, the settings and the
 * templates are real objects, which lets the tests check queue locking, stored flags and the
 * choice of goods view. Tweens and routines move on only while a test runs frames.
 */
#include "features/framework/host/base/QVPNBaseFeature.h"

#include "common/format/Currency.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/features/FeatureSkin.h"
#include "core/storage/LocalDataModel.h"
#include "dormant/features/framework/host/base/SkinFeatureHost.h"
#include "economy/goods/IMSGoodsList.h"
#include "economy/goods/framework/QuorvaleTestGoods.h"
#include "economy/goods/views/GoodsContainer.h"
#include "engine/async/Waits.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "features/framework/host/adapter/NotImplementedError.h"
#include "tests/comms/CommsFixture.h"
#include "tests/features/framework/host/HostFixture.h"

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Makes a skin whose single asset is one sound under the given name. If the wave file cannot be
// read, the clip gets empty data; the tests still work, because the recorder looks at the clip's
// name alone.
std::shared_ptr<const FeatureSkin> SkinWith(std::string soundName) {
    FeatureSkin::Assets<std::shared_ptr<const engine::AudioClip>> sounds;
    const auto wave = engine::ReadFile(engine::ContentFolder().Path() / "audio/sounds/Coins_Added.wav");
    sounds.emplace(soundName, std::make_shared<engine::AudioClip>(soundName, wave.value_or("")));
    return std::make_shared<FeatureSkin>(FeatureSkin::Assets<std::shared_ptr<const engine::Sprite>>{},
                                         std::move(sounds), FeatureSkin::Assets<std::string>{}, nullptr,
                                         FeatureSkin::Assets<std::string>{},
                                         FeatureSkin::Assets<std::shared_ptr<const engine::Sprite>>{});
}

/// The app's host over a dispatcher, stored settings, the built templates and recorders for the rest of the app.
class QVPNBaseFeatureTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // Made after the base set-up, so the templates that the host asks for are ready. The skin
        // knows one sound, which makes any other name a missing one.
        host = std::make_shared<SkinFeatureHost>(SkinWith("featurewheel_enter"), Services());
    }
    void TearDown() override {
        // The host goes before the dispatcher because its lock callable goes through
        // `commanderOwner`. After the reset the `commander` reference must not be used.
        host.reset();
        commanderOwner.reset();
        HostFixture::TearDown();
    }

    AppHostServices Services() {
        // The callables look up the fixture's members when they are called, not when they are
        // made. A test can take a fresh set and replace one entry, as the restart test does with
        // `localData`.
        return {
            .setCommandsLock = [this](bool locked) { commanderOwner->SetLock(locked); },
            .localData = [this]() -> LocalDataModel& { return localData; },
            .playClip = [this](std::shared_ptr<const engine::AudioClip> clip,
                               bool loop) { played.push_back(clip->Name() + (loop ? " looped" : " once")); },
            .addToBalance = [this](std::int64_t coins) { balance += coins; },
            .updateGoods = [this](std::shared_ptr<IMSGoodsList> goods) { updates.push_back(goods); },
            .templates = [this]() -> engine::TemplateLibrary& { return templates; },
        };
    }

    std::unique_ptr<BgCommander> commanderOwner = std::make_unique<BgCommander>();
    // Bound to the object that `commanderOwner` holds, so it has to be declared after it.
    BgCommander& commander = *commanderOwner;
    engine::StoredSettings store;
    // Keeps working on `store`, which is declared first so that it is built earlier and destroyed
    // later.
    LocalDataModel localData{store};
    std::vector<std::string> played;
    std::int64_t balance = 0;
    std::vector<std::shared_ptr<IMSGoodsList>> updates;
    std::shared_ptr<SkinFeatureHost> host;
};

TEST_F(QVPNBaseFeatureTest, TimersShowDaysOnlyFromADayOnAndCountsUseTheShortMoneyFormat) {
    // 90061 s is 86400 + 3600 + 60 + 1, hence one day and 01:01:01. 86399 s is one second short of
    // a day, so no day part appears.
    for (const auto& [seconds, shown] :
         std::vector<std::pair<int, std::string>>{{90061, "1D 01:01:01"}, {3599, "00:59:59"}, {86399, "23:59:59"}}) {
        auto text = NewText("Timer");
        host->SetTimerText(text, seconds);
        RunFrames(1);
        EXPECT_EQ(text->Value(), shown) << seconds << " s";
    }

    auto amount = NewText("Amount");
    host->CountNumbers(amount, 0, 125000, 0.5f, "+", " coins");
    // Runs a little past the half second of the count, so the text has reached its final value.
    RunFor(0.6);
    EXPECT_EQ(amount->Value(), "+" + Currency::Format(125000, "", CurrencyFormat::SHORT) + " coins");
    // The line above would accept whatever Currency::Format returns; this one makes sure that the
    // amount really is shortened.
    EXPECT_THAT(amount->Value(), HasSubstr("K"));
}

TEST_F(QVPNBaseFeatureTest, SoundsPlayFromTheSkinAndAMissingOneIsLoggedAndPlaysNothing) {
    host->PlaySound("featurewheel_enter", false);
    host->PlaySound("featurewheel_enter", true);
    host->PlaySound("featurewheel_start_spin", false);
    EXPECT_THAT(played, ElementsAre("featurewheel_enter once", "featurewheel_enter looped"));
    // The expected text stops after "error: ", which leaves the reason open. ElementsAre also
    // proves that the two good calls logged no error.
    ASSERT_THAT(errors, ElementsAre(HasSubstr("Tollmere: PlaySound failed with clip name featurewheel_start_spin , "
                                              "error: ")));

    host->SetSkin(nullptr);
    host->PlaySound("featurewheel_enter", false);
    EXPECT_EQ(played.size(), 2U) << "without a skin nothing plays";
    // The earlier error is still in the list, so the newest one is read.
    EXPECT_THAT(errors.back(), HasSubstr("Tollmere: PlaySound failed with clip name featurewheel_enter , error: "));
}

TEST_F(QVPNBaseFeatureTest, TheCommsLockHoldsTheAppsQueueUntilItIsReleased) {
    std::vector<std::string> runs;
    commander.Register("F1", engine::Object::Create<ScriptedCommand>(runs));
    host->LockComms();
    // The command is held back, not dropped: it runs inside UnlockComms, without a frame in
    // between.
    commander.ExecuteCommand(MMessage("F1"));
    EXPECT_THAT(runs, IsEmpty());
    EXPECT_TRUE(commander.IsLocked());
    host->UnlockComms();
    EXPECT_THAT(runs, ElementsAre("F1"));
    EXPECT_FALSE(commander.IsLocked());
}

// Plays a restart with two separate sets of settings over one data folder. What the second host
// reads can have come only through the file that the first set saved.
TEST_F(QVPNBaseFeatureTest, FlagsOutliveARestartAndTheNumberStoresAreNotOffered) {
    engine::TemporaryFolder root;
    auto folder = std::make_shared<engine::DataFolder>();
    folder->SetPath(root.Path() / "data");
    // Installed before the settings are made, since they are given no path of their own.
    engine::Services::Install(folder);
    {
        engine::StoredSettings disk;
        LocalDataModel model(disk);
        auto services = Services();
        // Just this entry is replaced. It refers to the local `model`, so the host built from it
        // has to stay within the block.
        services.localData = [&model]() -> LocalDataModel& { return model; };
        SkinFeatureHost before(nullptr, services);
        EXPECT_FALSE(before.LoadKeyValue("tutorial_seen"));
        before.SaveKeyValue("tutorial_seen", true);
        // Saved by hand, so that the flag is on disk before the second settings read it.
        disk.Save();
    }
    engine::StoredSettings reread;
    LocalDataModel model(reread);
    auto services = Services();
    services.localData = [&model]() -> LocalDataModel& { return model; };
    SkinFeatureHost after(nullptr, services);
    EXPECT_TRUE(after.LoadKeyValue("tutorial_seen"));
    // A fresh folder takes over from the one that points into the temporary directory, which goes
    // at the end of the test.
    engine::Services::Install(std::make_shared<engine::DataFolder>());

    EXPECT_THROW(host->LoadIntValue("k"), NotImplementedError);
    EXPECT_THROW(host->LoadFloatValue("k"), NotImplementedError);
    EXPECT_THROW(host->SaveIntValue("k", 1), NotImplementedError);
    EXPECT_THROW(host->SaveFloatValue("k", 1), NotImplementedError);
}

TEST_F(QVPNBaseFeatureTest, StopAllCoroutinesEndsEveryRoutineTheHostStartedAndForgetsThem) {
    // One counter serves three runs, two started by the host and one through Mono, so its rise per
    // frame tells how many are still going.
    auto steps = std::make_shared<int>(0);
    const Routine routine = Counting(steps);
    auto first = host->StartCoroutine(routine);
    host->StartCoroutine(routine);
    auto others = Mono::StartCoroutine(routine);
    RunFrames(2);
    host->StopCoroutine(first);
    // Stopping the same handle again must do no harm.
    host->StopCoroutine(first);
    EXPECT_EQ(host->loungeRoutines().size(), 2U) << "a stopped handle stays listed";
    host->StopAllCoroutines();
    EXPECT_THAT(host->loungeRoutines(), IsEmpty());
    // Read after the stop, so the frames run before it do not matter.
    const int before = *steps;
    RunFrames(3);
    // Three frames with one routine left give 3. Had the host's second routine gone on as well,
    // the rise would be 6.
    EXPECT_EQ(*steps, before + 3) << "only the routine that the host did not start goes on";
    // The host does not know this routine, so the test has to stop it itself.
    Mono::StopCoroutine(others);
}

TEST_F(QVPNBaseFeatureTest, GoodsViewsComeFromTheKindsOwnTemplateOrTheBaseOneAndTheLocationIsOnlyLogged) {
    auto container = engine::Node::Create("Segment", canvas);
    // A leftover child, there to show that populating clears the container first.
    engine::Node::Create("Old", container);
    // No goods: the views of goods need a running app, and only the choice of template is looked at here.
    const QuorvaleGoodsList goods(GoodsGeneration::Current);

    host->PopulateGoods(container, goods, eGoodsPrize::wheel);
    ASSERT_EQ(container->ChildCount(), 1U) << "what the container held goes at once";
    EXPECT_EQ(container->Child(0)->Name(), "WheelGoods");
    EXPECT_TRUE(container->Child(0)->GetComponent<GoodsContainer>());

    // This kind ends up with the base view, unlike the wheel above, and the wheel's view is
    // replaced rather than joined by a second one.
    host->PopulateGoods(container, goods, eGoodsPrize::miniJackpot);
    ASSERT_EQ(container->ChildCount(), 1U);
    EXPECT_EQ(container->Child(0)->Name(), "TollmereBaseGoods");
    // An asset key turns into a template path: the folder "Lounge Goods Prefabs" becomes `lounge`,
    // and the extension is dropped.
    EXPECT_EQ(QVPNBaseFeature::TemplateOfKey("Assets/Zuviva/Tollmere/Goods/Lounge Goods Prefabs/minijackpot.prefab"),
              "features/framework/goods/lounge/minijackpot")
        << "the two jackpots name different views";

    // A location given as text takes the other overload, which logs it and uses the base view.
    host->PopulateGoods(container, goods, std::string("purchaseSuccessful"));
    EXPECT_EQ(LinesWith("PopulateGoods with location: purchaseSuccessful"), 1U);
    ASSERT_EQ(container->ChildCount(), 1U);
    EXPECT_EQ(container->Child(0)->Name(), "TollmereBaseGoods");
    EXPECT_TRUE(templates.Has("features/framework/goods/Tollmere_Base_Goods"));
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(QVPNBaseFeatureTest, DeliveryLiftsAndFadesTheGoodsViewAndGrantsNothing) {
    auto container = engine::Node::Create("Goods", canvas);
    // The view shows no goods, which would need a running app; the delivery moves the view whatever it shows.
    const QuorvaleGoodsList goods(GoodsGeneration::Current);
    host->PopulateGoods(container, goods, std::string("purchaseSuccessful"));
    auto view = container->Child(0);
    // Taken before the delivery starts, because the lift is measured against it.
    const float startY = view->WorldPosition().y;
    auto group = view->GetComponent<engine::ui::CanvasGroup>();

    auto done = Started(host->DeliverGoods(container, goods));
    // Looks at the delivery twice: at 0.25 s, when it is under way and the view still shows, and
    // at 0.55 s, when it is over.
    RunFor(0.25);
    EXPECT_FALSE(*done);
    EXPECT_GT(group->Alpha(), 0.2f);
    RunFor(0.3);
    EXPECT_TRUE(*done);
    EXPECT_NEAR(view->WorldPosition().y, startY + 1, 1e-4);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    // Delivery is the animation alone; balance and goods change through UpdateGoods.
    EXPECT_EQ(balance, 0);
    EXPECT_THAT(updates, IsEmpty());

    auto empty = engine::Node::Create("Empty", canvas);
    auto nothing = Started(host->DeliverGoods(empty, goods));
    // The flag is read without running a frame, so the routine has to end on its first step.
    EXPECT_TRUE(*nothing) << "without a goods view the delivery ends at once";
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_THAT(errors[0], HasSubstr("QVPNBaseFeature DeliverGoods"));
}

TEST_F(QVPNBaseFeatureTest, UpdatingGoodsAddsTheirCoinsAndHandsTheGoodsOn) {
    host->UpdateGoods(QuorvaleTestGoodsUtils::CreateGoodsFromTestGoodsList(
        {QuorvaleTestGoodsExtensions::Coins(700), QuorvaleTestGoodsExtensions::Gems(3)}));
    // The balance takes the 700 coins and leaves out the 3 gems, while the list is handed on once
    // as a whole.
    EXPECT_EQ(balance, 700);
    EXPECT_EQ(updates.size(), 1U);
}

} // namespace
} // namespace zuviva
