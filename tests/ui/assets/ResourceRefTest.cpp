/*
 * Checks how asset references find their data: Load goes through the catalogue, while Get on an
 * unloaded reference searches the open bundles. The fixture builds a catalogue over a temporary
 * folder and can pack a single file into a zip bundle. Text and sound references follow the same
 * path, and TextFileHandler is checked beside them. The catalogue, the open bundles and the
 * simulation switch are shared state, so they are put back after each test.
 */
#include "ui/assets/ResourceRef.h"

#include "dormant/ui/assets/TextFileHandler.h"
#include "ui/assets/AudioClipRef.h"

#include "engine/audio/AudioClip.h"
#include "engine/text/TextEngine.h"

#include "engine/assets/Bundle.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

#include <fstream>
#include <zip.h>

#include <gmock/gmock.h>

namespace zuviva {
namespace {

/// A catalogue over a folder of its own, and no open bundles.
class ResourceRefTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.Path() / "texts");
        std::ofstream(folder.Path() / "texts/en.xml") << "<map/>";
        UseCatalogue(
            std::make_shared<AssetCatalogue>(std::make_shared<engine::FolderSource>(folder.Path()), folder.Path()));
    }
    // Without this a bundle or the simulation switch left by one test would change what Get finds
    // in the next.
    void TearDown() override {
        LoadedBundles::Clear();
        AssetsUtils::SetSimulatedBundles(false);
        UseCatalogue(nullptr);
    }

    // Packs one file into a zip on disk, then opens the bundle from the bytes read back. `file` is
    // the entry's name inside the archive, which references are matched against.
    std::shared_ptr<const engine::Bundle> Bundle(std::string name, std::string file, std::string bytes) {
        const auto path = (folder.Path() / (name + ".zip")).string();
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        // The 0 leaves the buffer with the caller, and libzip reads it only in zip_close. `bytes`
        // is a parameter held by value, so it lives long enough.
        zip_file_add(archive, file.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
        zip_close(archive);
        return engine::Bundle::Open(std::move(name), engine::ReadFile(path).value_or(""));
    }

    engine::TemporaryFolder folder;
};

TEST_F(ResourceRefTest, ALoadedReferenceReadsTheCatalogue) {
    TextAssetRef ref("texts/en.xml");
    EXPECT_FALSE(ref.IsLoaded());
    std::optional<std::string> first, second;
    ref.Load().Then([&](const TextAsset& asset) { first = asset.text; });
    ref.Load().Then([&](const TextAsset& asset) { second = asset.text; });
    // The callbacks have already run at this point: the load finishes without a frame or a wait.
    EXPECT_EQ(first, "<map/>");
    EXPECT_EQ(second, "<map/>") << "two loads give the same asset";
    ASSERT_TRUE(ref.IsLoaded());
    EXPECT_EQ(ref.Get()->text, "<map/>");

    TextAssetRef missing("texts/xx.xml");
    bool failed = false;
    missing.Load().Catch([&](std::exception_ptr) {
        failed = true;
        // Catch has to supply an asset in place of the failed one. That stand-by does not count as
        // loaded, as the check below shows.
        return TextAsset{};
    });
    EXPECT_TRUE(failed);
    EXPECT_FALSE(missing.IsLoaded());

    EXPECT_TRUE(ref.Preload().AsTask().IsSucceeded());
    EXPECT_THROW(missing.Preload().AsTask().Get(), AssetLoadError);
    EXPECT_EQ(ref.GetDownloadSize().AsTask().Get(), 0) << "the catalogue's assets ship with the app";
}

TEST_F(ResourceRefTest, TextFilesAreReadFromTheContentAndWrittenAnywhere) {
    EXPECT_THAT(TextFileHandler::ReadStringFromTextFile("ui/popups/popup_table.xml"),
                ::testing::HasSubstr("<PopupTable"));
    EXPECT_EQ(TextFileHandler::ReadStringFromTextFile("ui/nothing.txt"), "");
    // A path that climbs out of the content gives the same empty string as a missing file, so
    // callers cannot tell the two apart.
    EXPECT_EQ(TextFileHandler::ReadStringFromTextFile("../outside.txt"), "") << "nothing outside the content";
    const auto file = folder.Path() / "notes/a.txt";
    // The "notes" folder does not exist yet, so the write has to create it. The second write
    // replaces the text and does not append to it.
    TextFileHandler::WriteToPathTextFile(file, "first");
    TextFileHandler::WriteToPathTextFile(file, "second");
    EXPECT_EQ(engine::ReadFile(file), "second");
}

TEST_F(ResourceRefTest, AnUnloadedReferenceLooksAmongTheOpenBundles) {
    TextAssetRef ref("promo\\texts.txt");
    EXPECT_FALSE(ref.Get()) << "no bundle is open";

    // The first bundle lacks the wanted file, so the search has to go on to the second.
    LoadedBundles::Add(Bundle("other", "other.txt", "x"));
    LoadedBundles::Add(Bundle("promo", "promo/texts.txt", "Hello"));
    auto found = ref.Get();
    ASSERT_TRUE(found) << "a backslash path finds the bundle's slash name";
    EXPECT_EQ(found->text, "Hello");
    EXPECT_EQ(AssetsUtils::ResolveBundle("promo/texts.txt")->Name(), "promo");

    AssetsUtils::SetSimulatedBundles(true);
    EXPECT_FALSE(ref.Get()) << "simulated bundles serve nothing";
    // The switch only hides the bundles. The reference finds nothing after this because "promo" is
    // removed as well.
    AssetsUtils::SetSimulatedBundles(false);
    LoadedBundles::Remove("promo");
    EXPECT_FALSE(ref.Get());
}

TEST_F(ResourceRefTest, ASoundIsReadFromTheContentOrAnOpenBundleAndABrokenOneIsNone) {
    const auto wave = engine::ReadFile(engine::DefaultFontFolder().parent_path() / "audio/sounds/Boneyard_Open.wav");
    // An ASSERT, because the bytes are dereferenced below.
    ASSERT_TRUE(wave);
    std::filesystem::create_directories(folder.Path() / "sounds");
    // Binary mode keeps the sound's bytes exact on platforms that translate line ends in text
    // files.
    std::ofstream(folder.Path() / "sounds/open.wav", std::ios::binary) << *wave;
    std::ofstream(folder.Path() / "sounds/broken.wav") << "not a sound";

    AudioClipRef open("sounds/open.wav");
    std::shared_ptr<const engine::AudioClip> clip;
    open.Load().Then([&](const AudioClipAsset& asset) { clip = asset.clip; });
    ASSERT_TRUE(clip);
    // The clip's name is the file name without folder or extension: "sounds/open.wav" gives
    // "open".
    EXPECT_EQ(clip->Name(), "open");
    EXPECT_GT(clip->Length(), 0);
    // The file exists but cannot be decoded, and that fails with the same AssetLoadError as a
    // missing file.
    EXPECT_THROW(AudioClipRef("sounds/broken.wav").Load().AsTask().Get(), AssetLoadError);

    LoadedBundles::Add(Bundle("skin", "sounds/win.wav", *wave));
    // No Load is called, so the sound comes from the bundle, with the backslash matched to the
    // entry's slash.
    auto fromBundle = AudioClipRef("sounds\\win.wav").Get();
    ASSERT_TRUE(fromBundle);
    EXPECT_EQ(fromBundle->clip->Name(), "win");
}

} // namespace
} // namespace zuviva
