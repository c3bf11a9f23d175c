#include "engine/audio/AudioSource.h"

#include <gmock/gmock.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/Service.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/storage/ContentFolder.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/StoredSettings.h"
#include "tests/engine/audio/Silence.h"
#include "tests/engine/scene/SceneFixture.h"

namespace engine {
namespace {

using testing::Silence;

class AudioSourceTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        auto content = std::make_shared<ContentFolder>();
        content->SetPath(_folder.Path());
        Services::Install(content);
        Services::Install(std::make_shared<StoredSettings>());
        Services::Install(std::make_shared<AudioMixer>());
        WriteFileAtomically(_folder.Path() / "reels/stop.wav", Silence(0.25f));
        Scene::CreateEmpty("Sounds");
    }
    void TearDown() override {
        SceneTest::TearDown();
        Services::Clear();
    }

    static AudioMixer& Mixer() { return Service<AudioMixer>(); }
    /// A source set up as content sets it: its clip named by path, on the effects' channel.
    static Ref<AudioSource> Source(std::string clip, std::string output = "SFX") {
        auto node = Node::Create("Speaker");
        auto source = node->AddComponent<AudioSource>();
        const auto* described = ComponentRegistry::Find(typeid(AudioSource));
        EXPECT_NE(described, nullptr);
        if (!described)
            return source;
        struct Context : BindContext {
            std::shared_ptr<Node> FindNode(std::string_view) override { return nullptr; }
            Action FindAction(std::string_view) override { return {}; }
            bool HasAsset(std::string_view, std::string_view) override { return true; }
        } context;
        described->FindField("clip")->bind(*source.Get(), clip, context);
        described->FindField("output")->bind(*source.Get(), output, context);
        return source;
    }

    TemporaryFolder _folder;
};

TEST_F(AudioSourceTest, ItPlaysItsNamedClipOnceOrInALoop) {
    RegisterComponent<AudioSource>("AudioSource");
    auto source = Source("reels/stop");
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    ASSERT_TRUE(source->Clip());
    EXPECT_EQ(source->Clip()->Name(), "stop");
    Mixer().Update(0.3f);
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    Mixer().Update(0.3f);
    EXPECT_TRUE(source->IsPlaying()) << "a loop plays on";
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_THAT(Mixer().History(), ::testing::ElementsAre("stop", "stop"));

    // Muted, it still plays, in silence, and still ends on time.
    source->SetMute(true);
    source->SetLoop(false);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Mixer().Update(0.3f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ADisabledSourceIsSilentAndAMissingClipPlaysNothing) {
    RegisterComponent<AudioSource>("AudioSource");
    auto source = Source("reels/stop");
    source->SetLoop(true);
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_FALSE(source->IsPlaying());

    auto missing = Source("reels/none");
    missing->Play();
    EXPECT_FALSE(missing->IsPlaying());
    EXPECT_FALSE(missing->Clip());
}

} // namespace
} // namespace engine
