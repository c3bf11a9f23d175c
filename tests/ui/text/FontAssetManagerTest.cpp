/*
 * Checks how font names lead to fonts and how a font loaded on demand becomes known. Each test
 * gives the UI a new text engine over the default font folder, then compares the manager's answer
 * with what that engine can draw, because a resolved name is of no use unless the engine has the
 * face.
 */
#include "ui/text/FontAssetManager.h"

#include "core/text/BgLang.h"
#include "engine/log/Log.h"
#include "engine/text/TextEngine.h"
#include "tests/engine/ui/UiFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

class FontAssetManagerTest : public engine::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        textEngine = std::make_shared<engine::TextEngine>(engine::DefaultFontFolder());
        Ui().SetTextEngine(textEngine);
    }

    std::shared_ptr<engine::TextEngine> textEngine;
};

TEST_F(FontAssetManagerTest, FindsTheAppsFontsByAssetNameAndTeachesThemToTheTextEngine) {
    auto manager = FontAssetManager::instance();
    ASSERT_TRUE(manager);
    struct Case {
        std::string_view name;
        // Empty for a name that must not resolve.
        std::optional<std::string_view> key;
    };
    const Case cases[] = {
        {BgFont::Gotham_Black.path, "main"}, {BgFont::Gotham_Bold.path, "bold"},
        {BgFont::Calibri.path, "regular"},   {"main", "main"},
        {"Gotham Bold", std::nullopt}, // a font's name is not its asset's
        {"Papyrus", std::nullopt},
    };
    for (const auto& [name, key] : cases) {
        auto font = manager->ResolveFont(name);
        EXPECT_EQ(font.has_value(), key.has_value()) << name;
        if (font && key) {
            EXPECT_EQ(font->key, *key) << name;
            EXPECT_TRUE(textEngine->HasFont(font->name)) << name << " is drawn with its face";
        }
    }
    EXPECT_TRUE(textEngine->HasFont("Gotham Black")) << "templates may name the font itself";
}

TEST_F(FontAssetManagerTest, AFontLoadedOnDemandIsFoundByItsFileNameUnderItsHashCode) {
    auto node = engine::Node::Create("Fonts");
    // Added before anything asks for instance(), so this component becomes the instance.
    auto manager = node->AddComponent<FontAssetManager>();
    ASSERT_TRUE(FontAssetManager::instance().Is(manager.Lock().get())) << "the first instance serves";
    std::vector<std::string> errors;
    engine::SetLogHook([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error)
            errors.emplace_back(line);
    });
    // Semicolons separate the entries, and each is a path and a hash code around a #. "oops" has
    // no #, so it is logged and left out, and two refs remain of three entries.
    const auto refs = FontAssetManager::ParseFontRefs("fonts/NotoSansHebrew-Bold.ttf#4711; fonts/Missing.ttf#9; oops");
    // The hook writes to a local vector by reference, so it is taken off again before that vector
    // goes away.
    engine::SetLogHook({});
    EXPECT_THAT(errors, ::testing::ElementsAre(::testing::HasSubstr("is no path#hash pair")));
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_EQ(refs[0].HashCode(), 4711);

    FontAssetRef hebrew = refs[0];
    EXPECT_FALSE(hebrew.Get()) << "not loaded, it is looked for among the bundles";
    auto loaded = hebrew.Load();
    ASSERT_TRUE(loaded.AsTask().IsSucceeded());
    // The font is filed under the hash code from its ref and named after its file without folder
    // and extension.
    EXPECT_EQ(FontAssetManager::FindLoadedFont(4711)->name, "NotoSansHebrew-Bold");
    EXPECT_TRUE(textEngine->HasFont("NotoSansHebrew-Bold"));

    FontAssetRef missing = refs[1];
    // Parsing does not notice that the file is missing. The failure comes with Load, and nothing
    // is filed under 9.
    EXPECT_THROW(missing.Load().AsTask().Get(), AssetLoadError);
    EXPECT_FALSE(FontAssetManager::FindLoadedFont(9));
}

} // namespace
} // namespace zuviva
