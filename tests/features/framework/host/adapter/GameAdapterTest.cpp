/*
 * Checks two adapter classes that share a name in different namespaces. framework::GameAdapter
 * answers an unsupported call with an empty value and logs an error, while the older GameAdapter
 * throws NotImplementedError from what a host does not override. Both keep one instance and hand
 * out content containers by type, the first through a callback and the second as a return value.
 * The tests read the fixture's `errors` to tell a logged refusal from a silent one.
 */
#include "features/framework/host/adapter/GameAdapter.h"

#include "comms/rest/RestCore.h"
#include "dormant/featurehost/FrameworkGameAdapter.h"
#include "economy/goods/framework/QuorvaleGoodsList.h"
#include "engine/json/Json.h"
#include "engine/scene/Rect.h"
#include "features/framework/host/support/SharedContentContainer.h"
#include "features/minigames/InstallMiniGames.h"
#include "tests/features/framework/host/HostFixture.h"
#include "ui/assets/ResourceRef.h"

namespace zuviva {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// The wording has to match the logged text exactly, though the line may hold more around it, since
// it is compared as a substring.
std::string NotImplementedLine(std::string_view method) {
    return fmt::format(
        "Quorvale Adapter error - the method {} needs to be overridden in the GameAdapter implementation.", method);
}

class GameAdapterTest : public HostFixture {};

// Each call is checked twice: at once for its empty answer, and at the end for the error it
// logged. The calls must therefore stay in the same order as the `expected` list.
TEST_F(GameAdapterTest, TheFrameworkAdapterNamesEachServiceItLacksAndStillAnswersTheGoodsCallbacks) {
    auto adapter = engine::Node::Create("Adapter")->AddComponent<framework::GameAdapter>();
    const QuorvaleGoodsList goods(GoodsGeneration::Current);
    EXPECT_FALSE(adapter->ShowOverlay("title", true, "content", QuorvalePopupAddMode::AddToQueueEnd));
    EXPECT_FALSE(adapter->ShowLoading());
    EXPECT_EQ(adapter->GetLoginToken(), "");
    EXPECT_FALSE(adapter->HasEvent("12"));
    EXPECT_FALSE(adapter->IsRewardedVideoAdAvailable("lobby"));
    const auto user = adapter->GetUserData();
    EXPECT_EQ(user.ID, 0);
    EXPECT_EQ(user.CoinsBalance, 0);
    EXPECT_EQ(user.Nickname, "");
    EXPECT_FALSE(user.IsPaying);
    int populated = 0, claimed = 0;
    // An empty list adds 1 and a filled one adds 0, so the total of 2 shows that both overloads
    // called back, and with no views.
    adapter->PopulateGoods(
        goods, [&](std::vector<engine::Ref<engine::Node>> nodes) { populated += nodes.empty(); }, "wheel");
    adapter->PopulateGoods(
        goods, {}, [&](std::vector<engine::Ref<engine::Node>> nodes) { populated += nodes.empty(); }, "wheel");
    // The claim callback must run although the adapter does nothing with the goods; a caller
    // waiting for it would otherwise never go on.
    adapter->OnGoodsClaimed(goods, {}, [&] { ++claimed; }, true);
    EXPECT_EQ(populated, 2);
    EXPECT_EQ(claimed, 1);

    std::vector<std::string> expected;
    // PopulateGoods stands here twice because its two overloads log the same name.
    for (const auto* method : {"ShowOverlay", "ShowLoading", "GetLoginToken", "HasEvent", "IsRewardedVideoAdAvailable",
                               "GetUserData", "PopulateGoods", "PopulateGoods", "OnGoodsClaimed"})
        expected.push_back(method);
    // Has to be an ASSERT: the loop below indexes `errors` by the length of `expected`.
    ASSERT_EQ(errors.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_THAT(errors[i], HasSubstr(NotImplementedLine(expected[i])));

    // Emptied so that the last check sees nothing but what GetAppStoreID logs.
    errors.clear();
    EXPECT_EQ(adapter->GetAppStoreID(), -1);
    EXPECT_THAT(errors, IsEmpty()) << "the store id is no error";
}

TEST_F(GameAdapterTest, OneAdapterOfEachKindStaysAndALaterOneRemovesItself) {
    auto first = engine::Node::Create("First")->AddComponent<framework::GameAdapter>();
    auto secondNode = engine::Node::Create("Second");
    secondNode->AddComponent<framework::GameAdapter>();
    // The later adapter's removal is looked for after a frame, not straight after AddComponent.
    RunFrames(1);
    // The reference is to the node, so the whole node has gone and not just its adapter component.
    EXPECT_FALSE(secondNode);
    EXPECT_TRUE(first);
    EXPECT_TRUE(framework::GameAdapter::Instance() == first);
}

/// The older adapter as a host would derive it, answering only what it must.
class OlderAdapter final : public GameAdapter {
public:
    std::shared_ptr<IQuorvalePopupRef> ShowPopup(const std::string&, bool, const engine::Rect&,
                                                 const std::string&) override {
        // An empty pointer stands for no popup; no test here uses the result.
        return {};
    }
    std::shared_ptr<IQuorvalePopupRef> ShowOverlay(const std::string&, bool, const std::string&) override { return {}; }
    std::function<void(float)> ShowLoading() override { return {}; }
    void CloseLoading() override {}
    std::string GetCdnBasePath() override { return "http://cdn/"; }
};

TEST_F(GameAdapterTest, TheOlderAdaptersUnsupportedServicesFailAsNotImplemented) {
    auto adapter = engine::Node::Create("Adapter")->AddComponent<OlderAdapter>();
    // The adapter is the instance as soon as it is added, with no frame in between.
    EXPECT_TRUE(GameAdapter::Instance() == adapter);
    // Written out as try and catch because the whole message is compared, which EXPECT_THROW
    // cannot do. The ADD_FAILURE catches the case where nothing is thrown.
    try {
        adapter->GetUserID();
        ADD_FAILURE() << "the user id is not offered";
    } catch (const NotImplementedError& error) {
        EXPECT_STREQ(error.what(), "Get User ID method in GameAdapter is not implemented. Please ask your game "
                                   "developers to implement this function in their Quorvale adapter.");
    }
    EXPECT_THROW(adapter->GetLoginToken(), NotImplementedError);
    EXPECT_THROW(adapter->ShowMessagePopup("the plan has ended"), NotImplementedError);
    EXPECT_THROW(adapter->LockCommandQueue(QueueTypes::None), NotImplementedError);
    EXPECT_THROW(adapter->GetUserData(), NotImplementedError);
    EXPECT_THROW(adapter->GetCommand<Command>("Q5"), NotImplementedError);
    // Unlike the calls above, these two neither throw nor log, even with a null clip.
    adapter->OnNetworkError("Q5");
    adapter->PlayAudioClip(nullptr, true);
    EXPECT_THAT(errors, IsEmpty()) << "what the base leaves alone does nothing";

    auto second = engine::Node::Create("Second");
    second->AddComponent<OlderAdapter>();
    RunFrames(1);
    EXPECT_FALSE(second);
}

TEST_F(GameAdapterTest, ContentContainersAreHandedOutByTypeAndNoneIsAnAnswerToo) {
    auto shared = templates.Instantiate("features/framework/shared_content_container", canvas);
    auto container = shared->GetComponent<SharedContentContainer>();
    ASSERT_TRUE(container);
    // The container reaches the fixture's templates through this callable, which returns a
    // reference and so makes no copy of the library.
    container->library = [this]() -> engine::TemplateLibrary& { return templates; };

    auto adapter = engine::Node::Create("Framework")->AddComponent<framework::GameAdapter>();
    int answers = 0;
    engine::Ref<SharedContentContainer> found;
    // The callback runs before GetContentContainer returns, so `answers` can be read on the next
    // line. Callers have to expect an empty reference.
    adapter->GetContentContainer<SharedContentContainer>([&](engine::Ref<SharedContentContainer> given) {
        ++answers;
        found = given;
    });
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(found) << "with no container of the type the callback gets none";
    // Put straight into the list, after which the same request finds it by its type.
    adapter->contentContainers.push_back(container);
    adapter->GetContentContainer<SharedContentContainer>(
        [&](engine::Ref<SharedContentContainer> given) { found = given; });
    EXPECT_TRUE(found == container);

    auto older = engine::Node::Create("Older")->AddComponent<OlderAdapter>();
    EXPECT_FALSE(older->GetContentContainer<SharedContentContainer>());
    // Adding twice is deliberate: the list keeps one entry per type, so the second call must not
    // make it grow.
    older->AddContentContainer(container);
    older->AddContentContainer(container);
    EXPECT_EQ(older->contentContainers.size(), 1U) << "a container of the same type is replaced";
    auto lent = older->GetContentContainer<SharedContentContainer>();
    ASSERT_TRUE(lent);
    EXPECT_EQ(lent->GoodView(), "economy/goods/minigame_good");
    EXPECT_EQ(lent->AvatarView(), "features/framework/avatar_view");
    EXPECT_TRUE(templates.Has(lent->AvatarView()));
    EXPECT_THROW(lent->PopupWrapper(), AssetLoadError) << "the app lends no popup frame";
    // Comes before the overlay frame is asked for; the checks above do without this registration.
    RegisterMiniGames();
    const auto frame = lent->OverlayWrapper();
    ASSERT_TRUE(frame) << "the app's adapter brings the overlay frame";
    EXPECT_TRUE(frame->GameObject());
}

// The flag has three states, and both absent and false count as failure. No fixture is needed, as
// the response is a plain value.
TEST(RestResponseTest, OnlyAPresentTrueFlagIsSuccess) {
    EXPECT_FALSE((RestResponse{.success = std::nullopt}).Success());
    EXPECT_FALSE((RestResponse{.success = false}).Success());
    EXPECT_TRUE((RestResponse{.success = true}).Success());
}

} // namespace
} // namespace zuviva
