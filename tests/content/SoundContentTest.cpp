#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <gmock/gmock.h>

#include "app/GameComponents.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/Service.h"
#include "engine/storage/ContentFolder.h"
#include "engine/storage/StoredSettings.h"
#include "zuviva/match/services/AudioController.h"
#include "zuviva/match/services/SfxType.h"

namespace zuviva {
namespace {

/// The game's effects and those that the features add as their components register.
std::set<std::string, std::less<>> EffectNames() {
    RegisterGameComponents();
    std::set<std::string, std::less<>> names = AudioController::AddedSounds();
    for (int i = 0; !GroupName(static_cast<SfxType>(i)).empty(); ++i)
        names.emplace(GroupName(static_cast<SfxType>(i)));
    return names;
}

class SoundContentTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Services::Install(std::make_shared<engine::ContentFolder>());
        engine::Services::Install(std::make_shared<engine::StoredSettings>());
        engine::Services::Install(std::make_shared<engine::AudioMixer>());
    }
    void TearDown() override { engine::Services::Clear(); }
};

// Every effect is a short clip of the built content under its own name, and nothing else lies among the sounds.
TEST_F(SoundContentTest, EveryEffectHasAShortClipOfItsName) {
    const auto names = EffectNames();
    ASSERT_EQ(names.size(), static_cast<std::size_t>(SfxType::IMS_Popup) + 1 + AudioController::AddedSounds().size());
    auto& content = engine::Service<engine::ContentFolder>();
    for (const auto& name : names) {
        auto wave = content.Read("audio/sounds/" + name + ".wav");
        ASSERT_TRUE(wave) << name;
        const engine::AudioClip clip(name, std::move(*wave));
        EXPECT_GT(clip.Length(), 0.05F) << name;
        EXPECT_LT(clip.Length(), 3.5F) << name;
        EXPECT_NO_THROW(engine::Service<engine::AudioMixer>().PlaySound(name)) << name;
    }
    for (const auto& file : std::filesystem::directory_iterator(content.Path() / "audio/sounds"))
        EXPECT_TRUE(names.contains(file.path().stem().string())) << "no effect plays " << file.path().filename();
}

// The names that the screens and the match's clips pass as text are effects, so none of them is silent at run time.
TEST_F(SoundContentTest, TheSoundsNamedInTheCodeAreEffects) {
    const auto names = EffectNames();
    // Any call whose name ends in "Sound" and that takes a literal name: PlaySound, Sound, onSound and the like.
    const std::regex call(R"re([A-Za-z]*[Ss]ound\("([A-Za-z0-9_]+)"\))re");
    int found = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(ZUVIVA_SOURCE_DIR "/src")) {
        if (file.path().extension() != ".cpp")
            continue;
        // The expression reads only the lines that hold such a call, since it is slow over whole files.
        std::ifstream stream(file.path());
        for (std::string line; std::getline(stream, line);) {
            if (!line.contains("ound(\""))
                continue;
            for (std::sregex_iterator match(line.begin(), line.end(), call), end; match != end; ++match, ++found)
                EXPECT_TRUE(names.contains((*match)[1].str())) << (*match)[1] << " in " << file.path().filename();
        }
    }
    EXPECT_GT(found, 0) << "the search found no named sound";
}

// An effect that a feature added plays by its name, as the game's own do; a name that is neither plays nothing.
TEST_F(SoundContentTest, AFeaturesEffectPlaysByNameAndAnUnknownNamePlaysNothing) {
    AudioController::AddSounds({"Collectibles_Reveal_Card"});
    auto audio = engine::Object::Create<AudioController>();
    auto& mixer = engine::Service<engine::AudioMixer>();
    mixer.ClearHistory();
    audio->PlaySoundNamed("Collectibles_Reveal_Card");
    audio->PlaySoundNamed("Tile_Drop");
    audio->PlaySoundNamed("No_Such_Sound");
    EXPECT_THAT(mixer.History(), testing::ElementsAre("Collectibles_Reveal_Card", "Tile_Drop"));
    audio->DestroyImmediately();
}

// The lobby, match and search music loop until stopped, and only one of them plays at a time.
TEST_F(SoundContentTest, ThePlaylistsLoopAndTakeTurns) {
    auto audio = engine::Object::Create<AudioController>();
    auto& mixer = engine::Service<engine::AudioMixer>();
    auto& lobby = mixer.Player(AudioController::LOBBY_PLAYLIST_CONTROLLER);
    auto& search = mixer.Player(AudioController::FIND_OPPONENT_PLAYLIST_CONTROLLER);
    auto& match = mixer.Player(AudioController::GAMEPLAY_PLAYLIST_CONTROLLER);

    audio->ResumeLobbyMusic();
    EXPECT_TRUE(lobby.IsPlaying()) << "the first visit starts the lobby's music";
    for (int i = 0; i < 40; ++i)
        mixer.Update(0.5F);
    EXPECT_TRUE(lobby.IsPlaying()) << "the lobby's music loops";

    audio->StartFindOpponentMusic();
    EXPECT_TRUE(lobby.IsPaused());
    EXPECT_TRUE(search.IsPlaying());
    audio->ResumeLobbyMusic();
    EXPECT_TRUE(lobby.IsPlaying()) << "a cancelled search gives the lobby its music back";
    EXPECT_FALSE(search.IsPlaying());

    audio->StartFindOpponentMusic();
    audio->StartGameplayMusic();
    EXPECT_TRUE(match.IsPlaying());
    EXPECT_FALSE(lobby.IsPlaying() || lobby.IsPaused());
    EXPECT_FALSE(search.IsPlaying());
    for (int i = 0; i < 40; ++i)
        mixer.Update(0.5F);
    EXPECT_TRUE(match.IsPlaying()) << "the match's music loops";

    audio->StartLobbyMusic();
    EXPECT_FALSE(match.IsPlaying());
    EXPECT_EQ(lobby.PlaylistName(), AudioController::LOBBY_PLAYLIST);
    audio->DestroyImmediately();
}

} // namespace
} // namespace zuviva
