/*
 * Runs AppleController against a platform without Apple sign-in and against a scripted one,
 * checking what each task answers and what lands in the state store. The StateController is shared
 * by test and controller, so a value written by one is seen by the other. The second test is a
 * single sequence: later steps rely on the credential, stored id and request log that earlier ones
 * left behind.
 */
#include "services/social/AppleController.h"

#include "../../platform/PlatformFixture.h"
#include "../../platform/social/FakeAppleSignIn.h"
#include "core/storage/StateController.h"
#include "engine/storage/StoredSettings.h"

namespace zuviva {
namespace {

class AppleControllerTest : public PlatformFixture {};

TEST_F(AppleControllerTest, WithoutSignInWithAppleEveryRequestAnswersNoneAndForgettingClearsAllFourKeys) {
    engine::StoredSettings settings;
    auto state = std::make_shared<StateController>(settings);
    auto platform = std::make_shared<NoAppleSignIn>();
    {
        auto apple = engine::Object::Create<AppleController>(platform, state);
        EXPECT_FALSE(apple->IsSupported());
        // No frame runs between the call and the check, so with either flag the task has to be
        // complete when it is returned.
        for (const bool requested : {false, true}) {
            auto signIn = apple->SignInWithApple(requested);
            ASSERT_TRUE(signIn.IsDone()) << "answered at once";
            EXPECT_FALSE(signIn.Get());
        }
        auto deletion = apple->DeleteAppleUser();
        ASSERT_TRUE(deletion.IsDone());
        EXPECT_FALSE(deletion.Get());
        EXPECT_FALSE(apple->Data());

        // This platform can't sign anyone in, so the test fills the keys itself. They need a
        // non-empty value, or the check for "" after forgetting would pass without anything being
        // cleared.
        for (auto key : {AppleController::AppleUserIdKey, AppleController::AppleUserGivenName,
                         AppleController::AppleUserFamilyName, AppleController::AppleUserIdEmail})
            state->SetAppleUserValue(key, "x");
        EXPECT_EQ(apple->StoredUserId(), "x");
        apple->ForgetStoredUser();
        for (auto key : {AppleController::AppleUserIdKey, AppleController::AppleUserGivenName,
                         AppleController::AppleUserFamilyName, AppleController::AppleUserIdEmail})
            EXPECT_EQ(state->GetAppleUserValue(key), "") << key;
        apple->Destroy();
    }
}

TEST_F(AppleControllerTest, WithSignInWithAppleARequestedSignInKeepsTheNamesAndAQuietOneOnlyTheId) {
    engine::StoredSettings settings;
    auto state = std::make_shared<StateController>(settings);
    auto platform = std::make_shared<testing::FakeAppleSignIn>();
    auto apple = engine::Object::Create<AppleController>(platform, state);
    ASSERT_TRUE(apple->IsSupported());

    platform->credential = testing::AppleUser("quiet.1");
    auto quiet = apple->SignInWithApple(false);
    ASSERT_TRUE(Finish(quiet));
    ASSERT_TRUE(quiet.Get());
    EXPECT_TRUE(quiet.Get()->SignedIn);
    EXPECT_EQ(quiet.Get()->UserId, "quiet.1");
    EXPECT_EQ(quiet.Get()->FirstName, "") << "a quiet sign-in asks for no names";
    EXPECT_EQ(quiet.Get()->IdentityToken, "id-token");
    EXPECT_EQ(apple->StoredUserId(), "quiet.1");
    // The same helper leads to "Ana" in the requested sign-in below, so the missing name here
    // comes from the false flag.
    EXPECT_EQ(state->GetAppleUserValue(AppleController::AppleUserGivenName), "");

    platform->credential = testing::AppleUser("asked.2");
    auto asked = apple->SignInWithApple(true);
    ASSERT_TRUE(Finish(asked));
    EXPECT_EQ(asked.Get()->Email, "ana@apple.test");
    EXPECT_EQ(apple->Data()->UserId, "asked.2");
    EXPECT_EQ(state->GetAppleUserValue(AppleController::AppleUserGivenName), "Ana");
    EXPECT_EQ(state->GetAppleUserValue(AppleController::AppleUserFamilyName), "Ruiz");
    EXPECT_EQ(state->GetAppleUserValue(AppleController::AppleUserIdEmail), "ana@apple.test");

    // Without a credential the fake answers with nobody. Data() is then emptied, while the id
    // stored by the previous sign-in stays.
    platform->credential.reset();
    auto refused = apple->SignInWithApple(true);
    ASSERT_TRUE(Finish(refused));
    EXPECT_FALSE(refused.Get());
    EXPECT_FALSE(apple->Data()) << "a sign-in that did not happen leaves no data";
    EXPECT_EQ(apple->StoredUserId(), "asked.2") << "only a revoked credential forgets the stored user";
    // Checked before the held sign-ins below, which would add further entries to the log.
    EXPECT_THAT(platform->requests, ::testing::ElementsAre(false, true, true));

    // The start-up waits for the quiet sign-in, so a platform that keeps it waiting gets ten seconds; the player's
    // own sign-in waits for their answer.
    platform->hold = true;
    auto quietHeld = apple->SignInWithApple(false);
    // At 60 frames a second this is nine seconds. The next 120 frames bring the wait to eleven, so
    // the two checks lie on either side of the limit.
    loop.RunFrames(9 * 60);
    EXPECT_FALSE(quietHeld.IsDone());
    loop.RunFrames(2 * 60);
    ASSERT_TRUE(quietHeld.IsDone());
    EXPECT_FALSE(quietHeld.Get());
    auto askedHeld = apple->SignInWithApple(true);
    // The same 660 frames that ended the quiet sign-in leave this one open.
    loop.RunFrames(11 * 60);
    EXPECT_FALSE(askedHeld.IsDone());
    platform->Answer();
    ASSERT_TRUE(Finish(askedHeld));
    EXPECT_FALSE(askedHeld.Get()) << "the credential was taken away above";
    apple->Destroy();
}

} // namespace
} // namespace zuviva
