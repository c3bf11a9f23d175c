#include "app/GameComponents.h"
#include "engine/anim/Anim.h"
#include "engine/anim/clips/ClipLibrary.h"
#include "engine/anim/particles/ParticleEmitter.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/render/Atlas.h"
#include "engine/storage/ContentFolder.h"
#include "tests/engine/anim/AnimFixture.h"

namespace engine::testing {
namespace {

class MotionContentTest : public AnimTest {};

// The kit's bursts load strictly from the built content, with their sprites in the atlas, and throw sparks.
TEST_F(MotionContentTest, TheKitsBurstsLoadAndEmit) {
    RegisterScene();
    RegisterAnim();
    // Clip events name the components of the results, the lobby, the match's scores, the wheels' popups and the
    // features' own views: every one the app registers.
    zuviva::RegisterGameComponents();
    ContentFolder folder;
    auto atlas = std::make_shared<Atlas>(Atlas::Load(folder.Path()));
    ClipLibrary clips;
    TemplateLibrary templates;
    auto source = std::make_shared<FolderSource>(folder.Path());
    clips.AddSource(source);
    templates.AddSource(source);
    clips.Install(templates);
    templates.SetAssetCheck("sprite", [atlas](std::string_view key) { return atlas->Has(key); });
    EXPECT_NO_THROW(clips.CheckAll());

    for (const char* name : {"kit/sparkles", "kit/coin_burst"}) {
        auto burst = templates.Instantiate(name);
        RunFrames(2);
        auto emitter = burst->GetComponent<ParticleEmitter>();
        ASSERT_TRUE(emitter) << name;
        EXPECT_GT(emitter->Particles().size(), 10u) << name;
        EXPECT_TRUE(atlas->Has(emitter->SpriteName()));
        Run(2);
        EXPECT_FALSE(emitter->IsAlive()) << name << " dies down on its own";
    }
}

} // namespace
} // namespace engine::testing
