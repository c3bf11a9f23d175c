/*
 * Exercises the sound channels: choosing a source for a clip, volume and mute, switching music and
 * effects, and the sources that banners lend to the controller. A subclass opens the protected
 * operations and supplies real audio sources on child nodes, since a freshly added component has
 * none. The fixture builds an empty scene, one supplied controller and a clip read from the
 * content. In the calls that take a channel flag first, true means music and false means effects.
 */
#include "core/sound/SoundsController.h"

#include <gmock/gmock.h>

#include "core/log/LoggerController.h"
#include "core/storage/StateController.h"
#include "engine/audio/AudioClip.h"
#include "engine/storage/ContentFolder.h"
#include "engine/storage/Files.h"
#include "ims/banners/BannerBundle.h"
#include "tests/engine/scene/SceneFixture.h"

namespace zuviva {
namespace {

/// Channels whose sources are made on child nodes, with the protected operations open to the test.
class TestSounds final : public SoundsController {
public:
    using SoundsController::GetFreeAudioSource;
    using SoundsController::HandleSFX;
    using SoundsController::PlayClip;
    using SoundsController::SetBGMusic;
    using SoundsController::StopClip;

    // Fills the source fields, which a bare component leaves unassigned. It has to run before a
    // test plays a clip or reads a source back.
    void Supply() {
        for (Source* source :
             {&m_SFX_Source1, &m_SFX_Source2, &m_SFX_Source3, &m_SFX_Source4, &m_SFX_Source5, &m_SFX_Slot1})
            *source = Make("SFX");
        m_BG_Music_Source = Make("Music");
    }
    // Indexes 0 to 4 are the numbered sources 1 to 5, and index 5 is the separate slot. The copies
    // refer to the same sources, so stopping one through this list also stops it for the
    // controller.
    std::vector<Source> Effects() const {
        return {m_SFX_Source1, m_SFX_Source2, m_SFX_Source3, m_SFX_Source4, m_SFX_Source5, m_SFX_Slot1};
    }
    const Source& Music() const { return m_BG_Music_Source; }
    // Takes away the list itself rather than emptying it, so that a test can reach the branch for
    // a missing list.
    void DropAuxList() { m_aux_audio_sources.reset(); }

private:
    // Gives each source a child node of its own under the controller's node, named after its
    // output group.
    Source Make(const std::string& group) {
        auto node = engine::Node::Create(group, GetNode());
        auto source = node->AddComponent<engine::AudioSource>();
        source->SetOutputGroup(group);
        return source;
    }
};

class SoundsControllerTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The controller is added to a node of this scene, so the scene has to exist first.
        engine::Scene::CreateEmpty("Sounds");
        sounds = engine::Node::Create("Sounds")->AddComponent<TestSounds>().Lock();
        sounds->Supply();
        const auto wave = engine::ReadFile(engine::ContentFolder().Path() / "audio/sounds/Coins_Added.wav");
        ASSERT_TRUE(wave);
        clip = std::make_shared<engine::AudioClip>("Coins_Added", *wave);
    }

    std::shared_ptr<TestSounds> sounds;
    std::shared_ptr<engine::AudioClip> clip;
};

TEST_F(SoundsControllerTest, TheFirstChannelsCreatedServeAndClipsTakeTheFirstIdleSourceThenTheFifth) {
    EXPECT_EQ(SoundsController::Instance(), sounds);
    auto later = engine::Node::Create("Later")->AddComponent<TestSounds>();
    EXPECT_EQ(SoundsController::Instance(), sounds) << "a later one does not replace the first";

    const auto effects = sounds->Effects();
    // No frame runs between these calls, so the earlier clips are still playing and each call has
    // to move on to the next source, 0 to 3.
    for (int index = 0; index < 4; ++index)
        EXPECT_TRUE(sounds->PlayClip(clip, false) == effects[index]);
    auto fifth = sounds->PlayClip(clip, true);
    ASSERT_TRUE(fifth == effects[4]);
    EXPECT_TRUE(fifth->IsPlaying());
    EXPECT_TRUE(fifth->Loop());
    EXPECT_FLOAT_EQ(fifth->Volume(), 0.6f) << "the stored effects volume, 60 by default";
    // The fifth source is the overflow. It is handed out again although its looping clip is still
    // playing, so a burst of effects cuts that clip off instead of failing.
    EXPECT_TRUE(sounds->PlayClip(clip, false) == effects[4]) << "with 1 to 4 playing the fifth is taken again";

    // Freeing the second source shows that the search starts again from the first channel and
    // takes the earliest idle one, rather than going on from the last one used.
    effects[1]->Stop();
    EXPECT_TRUE(sounds->GetFreeAudioSource() == effects[1]);
    // Mute does not take a source out of the search. It is still chosen and returned, but the clip
    // is not started, so a caller can't read a returned source as a sound being heard.
    effects[1]->SetMute(true);
    auto muted = sounds->PlayClip(clip, false);
    EXPECT_TRUE(muted == effects[1]);
    EXPECT_FALSE(muted->IsPlaying()) << "a muted source is returned without playing";

    // Stopping also drops the clip, so the source no longer holds on to its sound data.
    sounds->StopClip(effects[0]);
    EXPECT_FALSE(effects[0]->IsPlaying());
    EXPECT_EQ(effects[0]->Clip(), nullptr);
    sounds->CleanAllSFXChannels();
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(effects[index]->Clip(), nullptr) << index;
}

TEST_F(SoundsControllerTest, VolumesMuteAtZeroAndTheStoredDefaultsLeaveTheMusicMuted) {
    // Zero sets the mute flag on the effect sources, the slot included, and the smallest step
    // above zero clears it again. Volume and mute thus move together.
    sounds->ChangeVolume(false, 0);
    for (const auto& source : sounds->Effects())
        EXPECT_TRUE(source->Mute());
    sounds->ChangeVolume(false, 0.01f);
    for (const auto& source : sounds->Effects()) {
        EXPECT_FALSE(source->Mute());
        EXPECT_FLOAT_EQ(source->Volume(), 0.01f);
    }

    // Takes the stored levels in place of the 0.01 set above. The defaults are 0.6 for effects and
    // 0 for music, and by the same zero rule the music ends up muted.
    sounds->AdjustMusicAndSFX();
    EXPECT_FLOAT_EQ(sounds->Effects()[0]->Volume(), 0.6f);
    EXPECT_FALSE(sounds->Effects()[0]->Mute());
    EXPECT_FLOAT_EQ(sounds->Music()->Volume(), 0.0f);
    EXPECT_TRUE(sounds->Music()->Mute());

    // Saving alone does not touch the sources. The new level is heard once AdjustMusicAndSFX reads
    // the settings again.
    StateController().SaveMusic(0.5f);
    sounds->AdjustMusicAndSFX();
    EXPECT_FLOAT_EQ(sounds->Music()->Volume(), 0.5f);
    EXPECT_FALSE(sounds->Music()->Mute());
}

TEST_F(SoundsControllerTest, MusicSwitchesOffFreeingItsClipAndBackOnLooping) {
    // The controller remembers this clip apart from the source. That is why switching off can
    // clear the source's clip and switching on can still restart the same music.
    sounds->SetBGMusic(clip);
    sounds->ChannelOnOff(true, true);
    ASSERT_TRUE(sounds->Music()->IsPlaying());
    EXPECT_TRUE(sounds->Music()->Loop());

    sounds->ChannelOnOff(true, false);
    EXPECT_TRUE(sounds->Music()->Mute());
    EXPECT_FALSE(sounds->Music()->IsPlaying());
    EXPECT_EQ(sounds->Music()->Clip(), nullptr);

    sounds->ChannelOnOff(true, true);
    EXPECT_FALSE(sounds->Music()->Mute());
    EXPECT_TRUE(sounds->Music()->IsPlaying()) << "the current music restarts";

    // A null clip stops the music even while its channel is switched on.
    sounds->SetBGMusic(nullptr);
    EXPECT_FALSE(sounds->Music()->IsPlaying());
}

TEST_F(SoundsControllerTest, BannerSourcesFollowTheEffectsSwitch) {
    std::vector<float> raised;
    // The callback gets 1 when effects go on and 0 when they go off. Lending a source does not
    // raise it, so exactly two values are recorded by the check below.
    sounds->OnSFXVolumeChanged = [&raised](float value) { raised.push_back(value); };
    auto banner = engine::Node::Create("SFX")->AddComponent<engine::AudioSource>();
    sounds->AddIMSBannerAudioSource(banner);
    // A lent source takes on the current state of the effects at once, without waiting for the
    // next switch.
    EXPECT_FALSE(banner->Enabled()) << "effects start off";

    sounds->ChannelOnOff(false, true);
    EXPECT_TRUE(banner->Enabled());
    for (const auto& source : sounds->Effects())
        EXPECT_TRUE(source->Enabled());
    sounds->HandleSFX(false);
    EXPECT_FALSE(banner->Enabled());
    EXPECT_THAT(raised, ::testing::ElementsAre(1.0f, 0.0f));

    // Removal leaves the source as it was, here disabled, and later switches pass it by.
    sounds->RemoveIMSBannerAudioSource(banner);
    sounds->HandleSFX(true);
    EXPECT_FALSE(banner->Enabled()) << "a removed source is left alone";
}

TEST_F(SoundsControllerTest, ABannersSoundRegistersWithTheChannelsWhileItIsShown) {
    auto banner = engine::Node::Create("Banner");
    auto source = engine::Node::Create("SFX", banner)->AddComponent<engine::AudioSource>();
    // The banner's root node is passed in, and the source is found on the child node below it.
    BannerBundle::RegisterSoundSource(banner);
    EXPECT_FALSE(source->Enabled()) << "taken over while effects are off";
    sounds->ChannelOnOff(false, true);
    EXPECT_TRUE(source->Enabled());
    BannerBundle::UnregisterSoundSource(banner);
    // Effects go off after the banner has been unregistered, so its source stays enabled, unlike
    // the channels' own.
    sounds->ChannelOnOff(false, false);
    EXPECT_TRUE(source->Enabled()) << "given back, it keeps its state";
}

TEST_F(SoundsControllerTest, MissingSourcesAreLoggedAndSkipped) {
    std::vector<std::string> errors;
    // The hook is in place before the bare controller is created, so errors from its creation
    // would be caught too.
    engine::SetLogHook([&errors](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error)
            errors.emplace_back(line);
    });
    // Supply is not called here, so the source fields stay unassigned.
    auto bare = engine::Node::Create("Bare")->AddComponent<TestSounds>().Lock();
    auto logger = LoggerController::Create<BgLoggerController>();
    bare->ChangeVolume(true, 1);
    bare->DropAuxList();
    bare->ChangeVolume(false, 1);
    bare->ChannelOnOff(true, true);
    bare->HandleSFX(true);
    // The hook holds a reference to the local list, so it has to be removed before that list goes
    // out of scope.
    engine::SetLogHook({});
    // Exactly two errors come out of these calls, the music one first. Switching the music channel
    // and the effects without sources adds no further error.
    EXPECT_THAT(errors, ::testing::ElementsAre(::testing::HasSubstr("no music sound source assigned"),
                                               ::testing::HasSubstr("no SFX sound source(s) assigned")));
}

} // namespace
} // namespace zuviva
