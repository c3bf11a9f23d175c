/*
 * Checks what a typed player name becomes, which avatar a player or opponent is shown with, what
 * the profile controller sends, and how avatar sprites are shared. The avatar tests pass in a
 * settings store and mostly their own draw function, so a drawn default is predictable and can be
 * followed through the store from one AvatarSettings to the next. The controller tests replace the
 * outside world with hooks that record into vectors. The sprite test puts a recording loader
 * behind AvatarSettings, which resolves an id before it is loaded.
 */
#include "dormant/progression/profile/AvatarSprites.h"
#include "progression/profile/AvatarSettings.h"
#include "progression/profile/PlayerNameValidator.h"
#include "progression/profile/ZuvivaPlayerProfileController.h"

#include "comms/codec/Encoder.h"
#include "comms/models/player/PlayerModel.h"
#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"

#include <set>

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Unwanted characters go first and the address check sees what is left: "spam.(com)" has a bracket
// after its dot, yet it is refused because it cleans to "spam.com". A refusal is an empty string,
// the same result as for a name with nothing left. A dot alone does not make an address, as "a.b"
// and "Mr. T" show.
TEST(PlayerNameValidatorTest, CleansNamesAndRefusesWebAddresses) {
    // Some names are spelled as bytes to pin down the UTF-8 handling: the single character C3 A9
    // is kept, a plain e followed by the combining mark CC 81 loses the mark, and FF, which cannot
    // occur in UTF-8, is dropped without cutting the name short.
    const struct {
        const char* typed;
        const char* validated;
    } cases[] = {
        {"a{b},c", "abc"},
        {"Ana{1}", "Ana1"},
        {"<Bob>[x]/(y)\\", "Bobxy"},
        {"J.Doe", ""},
        {"ab.cd", ""},
        {"ab.cd/x", ""},
        {"ab.c2", ""},
        {"http://x", ""},
        {"spam.(com)", ""},
        {"a.b", "a.b"},
        {"Mr. T", "Mr. T"},
        {"Jos\xC3\xA9", "Jos\xC3\xA9"},
        {"Jose\xCC\x81", "Jose"},
        {"\xF0\x9F\x98\x80\xE2\x98\x85", ""},
        {"Zo\xF0\x9F\x98\x80\xC3\xAB", "Zo\xC3\xAB"},
        {"bad\xFFtext", "badtext"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayerNameValidator::GetValidatedName(c.typed), c.validated) << c.typed;
}

TEST(AvatarSettingsTest, TheDefaultAvatarIsDrawnOnceAndKeptAcrossRuns) {
    engine::StoredSettings store;
    int draws = 0;
    // Builds a draw function that ignores the count it is offered and returns a fixed index, so
    // pick(1) over owl, cat, elk gives cat. The counter is shared by the settings objects below.
    const auto pick = [&draws](std::size_t index) {
        return [&draws, index](std::size_t) {
            ++draws;
            return index;
        };
    };
    const std::vector<std::string> avatars{"fox", "owl", "cat", "elk"};
    const std::vector<std::string> defaults{"owl", "cat", "elk"};

    AvatarSettings first(avatars, defaults, store, pick(1));
    EXPECT_EQ(first.ResolveAvatarId("fox"), "fox");
    EXPECT_EQ(first.ResolveAvatarId("unknown"), "cat");
    EXPECT_EQ(first.ResolveAvatarId(""), "cat");
    // Three lookups cost one draw: the known fox needs none, the first unknown id draws, and the
    // empty id reuses that choice.
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(store.GetString(AvatarSettings::DEFAULT_AVATAR_CHOSEN_GUID), "cat");

    // A fresh draw here would take index 2, elk, so getting cat shows that the stored choice was
    // used.
    AvatarSettings afterRestart(avatars, defaults, store, pick(2));
    EXPECT_EQ(afterRestart.ResolveAvatarId("unknown"), "cat");
    EXPECT_EQ(draws, 1);

    AvatarSettings newCatalogue(avatars, {"owl", "elk"}, store, pick(1));
    EXPECT_EQ(newCatalogue.GetDefaultAvatar(), "elk") << "a stored avatar that is no longer a default is drawn again";
    EXPECT_EQ(store.GetString(AvatarSettings::DEFAULT_AVATAR_CHOSEN_GUID), "elk");
}

TEST(AvatarSettingsTest, TheDrawnDefaultIsOnDiskAtOnceSoAKilledAppShowsTheSameFace) {
    engine::TemporaryFolder root;
    auto folder = std::make_shared<engine::DataFolder>();
    folder->SetPath(root.Path());
    // The folder is installed before the first store is made and removed after the inner scope has
    // closed, so neither store outlives it.
    engine::Services::Install(folder);
    {
        engine::StoredSettings store;
        AvatarSettings settings({"fox", "owl", "cat"}, {"owl", "cat"}, store, [](std::size_t) { return 1; });
        EXPECT_EQ(settings.ResolveAvatarId(""), "cat");
        EXPECT_FALSE(store.HasChanges()) << "nothing waits for the frame's end";
        // What the next start reads, while this run has not ended its frame: killed now, it loses nothing.
        engine::StoredSettings afterKill;
        EXPECT_EQ(afterKill.GetString(AvatarSettings::DEFAULT_AVATAR_CHOSEN_GUID), "cat");
    }
    engine::Services::Install<engine::DataFolder>(nullptr);
}

TEST(AvatarSettingsTest, AnOpponentWithoutAnAvatarGetsADefaultOfTheirOwn) {
    engine::StoredSettings store;
    store.SetString(AvatarSettings::DEFAULT_AVATAR_CHOSEN_GUID, "cat");
    const std::vector<std::string> avatars{"fox", "owl", "cat", "elk"};
    // ADD_FAILURE records the failure and lets the function run on, so a value still has to be
    // returned.
    AvatarSettings settings(avatars, {"owl", "cat", "elk"}, store, [](std::size_t) -> std::size_t {
        ADD_FAILURE() << "an opponent draws no default for the device";
        return 0;
    });

    EXPECT_EQ(settings.ResolveOpponentAvatarId("fox", "Ana", ""), "fox") << "the server's own avatar";
    EXPECT_EQ(settings.ResolveOpponentAvatarId("cat", "Ana", ""), "cat") << "even when it is the player's";
    // With no avatar, or an unknown one, across many names: a default, never the face the player shows, the same one
    // each time for a name.
    const struct {
        const char* playerAvatar;
        const char* playerShows;
    } players[] = {{"", "cat"}, {"unknown", "cat"}, {"owl", "owl"}, {"fox", "fox"}};
    for (const auto& [playerAvatar, playerShows] : players) {
        std::set<std::string> picked;
        for (int i = 0; i < 40; ++i) {
            const auto name = "Guest " + std::to_string(i);
            for (const char* theirs : {"", "unknown"}) {
                const auto id = settings.ResolveOpponentAvatarId(theirs, name, playerAvatar);
                EXPECT_NE(id, playerShows) << name << " against " << playerAvatar;
                EXPECT_THAT((std::vector<std::string>{"owl", "cat", "elk"}), testing::Contains(id)) << name;
                EXPECT_EQ(id, settings.ResolveOpponentAvatarId(theirs, name, playerAvatar)) << name;
                picked.insert(id);
            }
        }
        // The face the player shows is taken out of the three defaults, which leaves two when it
        // is cat or owl. Fox is not a default, so nothing is taken out and three remain. The forty
        // names have to reach each remaining one.
        EXPECT_EQ(picked.size(), std::string_view(playerShows) == "fox" ? 3u : 2u)
            << "opponents differ from one another";
    }
    EXPECT_EQ(store.GetString(AvatarSettings::DEFAULT_AVATAR_CHOSEN_GUID), "cat") << "the device's default stays";

    // The store still holds cat, so the player shows cat too. Excluding it would leave no
    // candidate, and the rule against a shared face gives way.
    AvatarSettings lone(avatars, {"cat"}, store);
    EXPECT_EQ(lone.ResolveOpponentAvatarId("", "Ana", ""), "cat") << "a lone default is all there is";
}

class ProfileControllerTest : public testing::Test {
protected:
    // The player starts as "Old" with fox, the values the tests compare against. The hooks capture
    // this and append to the fixture's vectors.
    ProfileControllerTest() {
        player->SetAvatarId("fox");
        player->SetNickname("Old");
        controller = std::make_shared<ZuvivaPlayerProfileController>(
            player, ZuvivaPlayerProfileController::Hooks{
                        [this](MMessage message) { sent.push_back(Encoder().Encode(message)); },
                        [this](std::string_view name) { events.emplace_back(name); },
                        [this](UpdateDetailsMessage message) { popups.push_back(message); }});
    }

    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    std::shared_ptr<ZuvivaPlayerProfileController> controller;
    std::vector<std::string> sent;
    std::vector<std::string> events;
    std::vector<UpdateDetailsMessage> popups;
};

TEST_F(ProfileControllerTest, ANewAvatarIsReportedWhenSentBeforeTheServerAnswers) {
    controller->SendUpdatePlayerDetailsCommandAndUpdateModel(UpdatePlayerDetails("New", "fox"));
    EXPECT_THAT(sent, ElementsAre("L4{New,fox}"));
    EXPECT_THAT(events, IsEmpty()) << "only the name changed";

    // The event depends on the new avatar differing from the one in the player model: fox against
    // fox reported nothing, owl against fox does.
    controller->SendUpdatePlayerDetailsCommandAndUpdateModel(UpdatePlayerDetails("New", "owl"));
    EXPECT_THAT(events, ElementsAre("New Avatar Selected"));

    EXPECT_EQ(player->nickname(), "Old") << "the change waits for the server";
    EXPECT_EQ(player->avatarId(), "fox");
}

TEST_F(ProfileControllerTest, BalancesAre64Bit) {
    // 3,000,000,000 is above 2,147,483,647, the largest signed 32-bit value, so a narrower balance
    // on this path could not give the expected sum.
    controller->UpdateBalance(3'000'000'000);
    controller->AddToBalance(500);
    EXPECT_EQ(player->balance(), 3'000'000'500);
}

} // namespace
} // namespace zuviva

namespace zuviva {
namespace {

TEST(AvatarSpritesTest, ViewsShareOneLoadAndTheLastToLetGoReleasesIt) {
    engine::StoredSettings store;
    AvatarSettings settings({"fox", "owl"}, {"owl"}, store, [](std::size_t) { return 0; });
    std::vector<std::string> loads;
    AvatarSprites<std::string> sprites(settings, [&loads](std::string_view id) {
        loads.emplace_back(id);
        return std::make_shared<std::string>(id);
    });

    auto player = sprites.GetSpriteByName("fox");
    auto popup = sprites.GetSpriteByName("fox");
    // Compares the pointers, not the text: both views must hold the same object.
    EXPECT_EQ(player, popup);
    // An id outside the catalogue resolves to the default owl before the loader is called, so the
    // loader records "owl" and never "gone".
    EXPECT_EQ(*sprites.GetSpriteByName("gone"), "owl");
    EXPECT_THAT(loads, ElementsAre("fox", "owl"));

    player.reset();
    popup.reset();
    // Both holders have let go, so this request has to load fox again. A cache that owned its
    // sprites would leave the list at two loads.
    sprites.GetSpriteByName("fox");
    EXPECT_THAT(loads, ElementsAre("fox", "owl", "fox"));
}

} // namespace
} // namespace zuviva
