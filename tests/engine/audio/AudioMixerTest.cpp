#include "engine/audio/AudioMixer.h"

#include <gmock/gmock.h>

#include "engine/audio/AudioClip.h"
#include "engine/object/Service.h"
#include "engine/storage/ContentFolder.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/StoredSettings.h"
#include "tests/engine/audio/Silence.h"

namespace engine {
namespace {

using testing::Silence;

class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto content = std::make_shared<ContentFolder>();
        content->SetPath(_folder.Path());
        Services::Install(content);
        WriteFileAtomically(_folder.Path() / "audio/sounds/click.wav", Silence(0.25f));
        WriteFileAtomically(_folder.Path() / "audio/music/a.wav", Silence(1));
        WriteFileAtomically(_folder.Path() / "audio/music/b.wav", Silence(1));
        WriteFileAtomically(
            _folder.Path() / "audio/playlists.xml",
            R"(<Playlists><Playlist name="lobby"><Song clip="music/a"/><Song clip="music/b" loop="true"/>
                               </Playlist></Playlists>)");
    }
    void TearDown() override { Services::Clear(); }

    TemporaryFolder _folder;
};

TEST_F(AudioMixerTest, SoundsEndOnTimeInSilenceAndMutedOnesAreLeftOut) {
    AudioMixer mixer;
    mixer.PlaySound("click");
    EXPECT_TRUE(mixer.IsSoundPlaying("click"));
    mixer.Update(0.3f);
    EXPECT_FALSE(mixer.IsSoundPlaying("click"));

    // An advert's silence is for this run only: the stored switch is left as it was.
    mixer.MuteAllSounds(true);
    mixer.PlaySound("click");
    EXPECT_FALSE(mixer.IsSoundPlaying("click"));
    EXPECT_FALSE(Service<StoredSettings>().HasKey("engine_sounds_muted"));
    mixer.MuteAllSounds(false);

    mixer.SetSoundsMuted(true);
    mixer.PlaySound("click");
    EXPECT_FALSE(mixer.IsSoundPlaying("click"));
    EXPECT_THAT(mixer.History(), ::testing::ElementsAre("click"));
    EXPECT_EQ(Service<StoredSettings>().GetInt("engine_sounds_muted"), 1);
    EXPECT_THROW(mixer.PlaySound("nothing"), std::runtime_error);
}

TEST_F(AudioMixerTest, APlaylistPlaysSongAfterSongAndFades) {
    AudioMixer mixer;
    auto& player = mixer.Player("music");
    player.StartPlaylist("lobby");
    player.FadeToVolume(0, 2);
    mixer.Update(1.01f);
    mixer.Update(0.5f);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(player.Volume(), 0.25f, 0.01f);
    mixer.Update(5);
    EXPECT_TRUE(player.IsPlaying()) << "the last song loops";
    EXPECT_THAT(mixer.History(), ::testing::ElementsAre("lobby", "lobby"));
    EXPECT_THROW(player.StartPlaylist("none"), std::runtime_error);
}

} // namespace
} // namespace engine
