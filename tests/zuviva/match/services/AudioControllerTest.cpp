/*
 * Checks how the player's music, effects and vibration switches work together with the mixer and
 * the stored settings. The controllers reach these through installed services, so the fixture
 * installs them before a controller is created and clears them after each test. A switch records
 * what the player wants, whereas an advert's mute touches only what the mixer currently plays. The
 * tests therefore read both sides: the controller for the switches, the mixer for what is heard.
 */
#include "zuviva/match/services/AudioController.h"
#include "zuviva/match/services/VibrationController.h"

#include <gmock/gmock.h>

#include "engine/audio/AudioMixer.h"
#include "engine/object/Service.h"
#include "engine/storage/ContentFolder.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/StoredSettings.h"

namespace zuviva {
namespace {

class SoundAndHapticsTest : public testing::Test {
protected:
    void SetUp() override {
        auto content = std::make_shared<engine::ContentFolder>();
        // The folder gets its path before it is installed, and it lies in a temporary folder of
        // this fixture object, so tests do not share files.
        content->SetPath(_folder.Path());
        engine::Services::Install(content);
        engine::Services::Install(std::make_shared<engine::StoredSettings>());
        engine::Services::Install(std::make_shared<engine::AudioMixer>());
    }
    void TearDown() override { engine::Services::Clear(); }

    engine::TemporaryFolder _folder;
};

TEST_F(SoundAndHapticsTest, AnAdvertSilencesThisRunAndLeavesThePlayersSwitchesAsStored) {
    auto& mixer = engine::Service<engine::AudioMixer>();
    auto audio = engine::Object::Create<AudioController>();
    audio->MusicMuteSwitch(true);

    // Twice, as two adverts in a row would: the switches must still read as the player left them.
    audio->MuteDefaultsMusicSfx();
    // A second mute must not take the already silenced state for the player's choice, or the later
    // unmute would restore silence.
    audio->MuteDefaultsMusicSfx();
    EXPECT_TRUE(mixer.ArePlaylistsMuted());
    EXPECT_TRUE(mixer.AreSoundsMuted());
    EXPECT_TRUE(audio->IsSfxOn());
    EXPECT_FALSE(audio->IsMusicOn());
    // The effects switch was never set, and the advert must not store a value for it.
    EXPECT_EQ(mixer.SoundsMuted(), std::nullopt) << "an unset switch stays unset";

    audio->UnMuteDefaultsMusicSfx();
    EXPECT_FALSE(mixer.AreSoundsMuted());
    EXPECT_TRUE(mixer.ArePlaylistsMuted()) << "music the player switched off stays off";
    // With the music switched on, the same mute and unmute pair has to bring it back, which shows
    // that the silence above came from the switch.
    audio->MusicMuteSwitch(false);
    audio->MuteDefaultsMusicSfx();
    audio->UnMuteDefaultsMusicSfx();
    EXPECT_FALSE(mixer.ArePlaylistsMuted());
    audio->DestroyImmediately();
}

TEST_F(SoundAndHapticsTest, ReapplyingTheSwitchesUndoesAnAdvertThatNeverGaveTheSoundBack) {
    auto& mixer = engine::Service<engine::AudioMixer>();
    auto audio = engine::Object::Create<AudioController>();
    // Covers the four switch combinations. No unmute follows the advert's mute, so ReapplySwitches
    // alone has to bring the mixer back in line with the switches.
    for (const bool musicOn : {true, false})
        for (const bool sfxOn : {true, false}) {
            audio->MusicMuteSwitch(!musicOn);
            audio->SfxMuteSwitch(!sfxOn);
            audio->MuteDefaultsMusicSfx();
            audio->ReapplySwitches();
            EXPECT_EQ(mixer.ArePlaylistsMuted(), !musicOn) << musicOn << sfxOn;
            EXPECT_EQ(mixer.AreSoundsMuted(), !sfxOn) << musicOn << sfxOn;
            EXPECT_EQ(audio->IsMusicOn(), musicOn) << "the switches themselves stay";
            EXPECT_EQ(audio->IsSfxOn(), sfxOn);
        }
    audio->DestroyImmediately();
}

TEST_F(SoundAndHapticsTest, MusicOffAtStartIsHeardAgainOnceSwitchedOn) {
    auto& mixer = engine::Service<engine::AudioMixer>();
    // The mute is set before the controller exists, as a setting from an earlier run would be;
    // creating the controller must carry it over to the playlists.
    mixer.SetMusicMuted(true);
    auto audio = engine::Object::Create<AudioController>();
    EXPECT_TRUE(mixer.ArePlaylistsMuted());
    audio->MusicMuteSwitch(false);
    EXPECT_TRUE(audio->IsMusicOn());
    EXPECT_FALSE(mixer.ArePlaylistsMuted());
    audio->DestroyImmediately();
}

TEST_F(SoundAndHapticsTest, EveryEffectPlaysTheGroupOfItsName) {
    EXPECT_EQ(GroupName(SfxType::Tile_Drop), "Tile_Drop");
    EXPECT_EQ(GroupName(SfxType::Global_Timer_10_Sec), "Global_Timer_10_Sec");
    EXPECT_EQ(GroupName(SfxType::IMS_Popup), "IMS_Popup");
    EXPECT_EQ(static_cast<int>(SfxType::IMS_Popup), 29);
}

TEST_F(SoundAndHapticsTest, TheVibrationSwitchSurvivesARestartAndWritesOnlyChanges) {
    DesktopHaptics haptics;
    auto& settings = engine::Service<engine::StoredSettings>();
    {
        VibrationController vibration(haptics);
        // Creating the controller writes nothing; the key appears only with the first change.
        EXPECT_FALSE(settings.HasKey(VibrationController::PLAYER_PREFS_IS_VIBRATIONS_ACTIVE));
        vibration.SetVibrationOn(false);
        // The fallback is 1, so reading 0 proves that the value was really stored.
        EXPECT_EQ(settings.GetInt(VibrationController::PLAYER_PREFS_IS_VIBRATIONS_ACTIVE, 1), 0);
    }
    // Switches the device back on, so that the off state of the second controller can only come
    // from the stored setting.
    haptics.SetEnabled(true);
    VibrationController restarted(haptics);
    EXPECT_FALSE(restarted.IsVibrationOn());
}

} // namespace
} // namespace zuviva
