#include "services/social/AppleController.h"

#include "../../platform/PlatformFixture.h"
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
        for (const bool requested : {false, true}) {
            auto signIn = apple->SignInWithApple(requested);
            ASSERT_TRUE(signIn.IsDone()) << "answered at once";
            EXPECT_FALSE(signIn.Get());
        }
        auto deletion = apple->DeleteAppleUser();
        ASSERT_TRUE(deletion.IsDone());
        EXPECT_FALSE(deletion.Get());
        EXPECT_FALSE(apple->Data());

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

} // namespace
} // namespace zuviva
