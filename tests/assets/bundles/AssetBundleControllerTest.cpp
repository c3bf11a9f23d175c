/*
 * Checks how skin bundles are downloaded, cached, searched and turned into sprites, sounds and
 * text, and how versioned file names are built. The network tests serve zip bytes from the
 * fixture's server and wait for callbacks, while the others open a bundle straight from memory and
 * need no frames. BlankPng and Wave build their media by hand, so sizes and contents are known to
 * the byte. The bundle cache is a service installed by the fixture, so it outlives the controllers
 * that a test creates.
 */
#include "assets/bundles/AssetBundleController.h"

#include "assets/DynamicAssetVersions.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "tests/assets/RemoteAssetsFixture.h"

#include <zlib.h>

namespace zuviva {
namespace {

/// A PNG of black one-bit grey pixels: a few kilobytes, however large the picture.
std::string BlankPng(std::uint32_t width, std::uint32_t height) {
    // Four bytes, highest first, as PNG stores its lengths, dimensions and checksums.
    const auto be = [](std::uint64_t value) {
        std::string text;
        for (int shift = 24; shift >= 0; shift -= 8)
            text += static_cast<char>((value >> shift) & 0xFF);
        return text;
    };
    // The length counts the data alone, but the checksum covers the type and the data.
    const auto chunk = [&](std::string_view type, const std::string& data) {
        const std::string body = std::string(type) + data;
        return be(data.size()) + body +
               be(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    };
    // Each row is its filter byte and then its pixels, eight to a byte.
    const std::string rows(static_cast<std::size_t>(height) * (1 + (width + 7) / 8), '\0');
    // compressBound gives the worst case and compress2 overwrites `size` with the real length, so
    // the buffer is trimmed afterwards. For 4097 x 4097 pixels the rows are 4097 * (1 + 513) =
    // 2,105,858 zero bytes, which pack very small.
    uLongf size = compressBound(rows.size());
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()), rows.size(),
              Z_BEST_COMPRESSION);
    packed.resize(size);
    // The explicit lengths matter: a string made from the header's last five bytes without one
    // would end at the first zero. Those bytes are a bit depth of 1, then 0 for grey, compression,
    // filter and interlace.
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           chunk("IHDR", be(width) + be(height) + std::string("\x01\0\0\0\0", 5)) + chunk("IDAT", packed) +
           chunk("IEND", "");
}

/// A WAV file of two silent samples.
std::string Wave() {
    // Lowest byte first, as RIFF files store their numbers.
    const auto le = [](std::uint32_t value, int bytes) {
        std::string text;
        for (int i = 0; i < bytes; ++i)
            text += static_cast<char>((value >> (8 * i)) & 0xFF);
        return text;
    };
    // PCM, one channel, 8000 samples a second, 8000 * 2 = 16000 bytes a second, 2 bytes a frame
    // and 16 bits a sample. The fields add up to the 16 bytes announced before them.
    const std::string format = le(1, 2) + le(1, 2) + le(8000, 4) + le(16000, 4) + le(2, 2) + le(16, 2);
    const std::string samples(4, '\0');
    const std::string body = "WAVEfmt " + le(16, 4) + format + "data" + le(4, 4) + samples;
    // The RIFF size leaves out its own 8 leading bytes: here it is 12 + 16 + 8 + 4 = 40.
    return "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

class AssetBundleControllerTest : public RemoteAssetsFixture {
protected:
    /// Loads the skin of a path with a new controller, as a fresh run of the app would.
    std::shared_ptr<FeatureSkin> LoadSkin(const std::string& address) {
        AssetBundleController controller;
        // The callback writes to this local, so the wait must end before the function returns. An
        // empty optional means no answer yet; a load that failed and one that timed out both come
        // back as null, but the latter also fails the test.
        std::optional<std::shared_ptr<FeatureSkin>> skin;
        controller.GetAllAssets(address, true, [&](std::shared_ptr<FeatureSkin> loaded) { skin = std::move(loaded); });
        EXPECT_TRUE(RunUntil([&] { return skin.has_value(); }));
        return skin.value_or(nullptr);
    }
};

TEST_F(AssetBundleControllerTest, ABundleIsDownloadedOnceAlsoAcrossARestartAndAgainWhenItsVersionRises) {
    const auto skin = Zip({{"tiles.png", Png(8, 8)}, {"tap.wav", Wave()}, {"Banner.xml", "<Node/>"}});
    Serve("/platform/kavro_assets/bundles/ios/album_17-5", skin);
    Serve("/platform/kavro_assets/bundles/ios/album_17-6", skin);
    AssetPath path{.productionBase = Host()};
    DynamicAssetVersions versions;
    versions.ParseVersionsMap({{"album_17", "5"}});
    // Worked out at each call, so it follows the versions parsed last. With "5" for "album_17" the
    // name is "album_17-5", and a raised version is simply another address.
    const auto address = [&] {
        return versions.remoteAssetsFolderPath_Bundles(path) + versions.GetAssetFileName("album_", "17");
    };

    auto first = LoadSkin(address());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->sprites.contains("tiles"));
    ASSERT_TRUE(first->Sound("tap"));
    EXPECT_EQ(first->Template("Banner"), "Banner.xml");
    // The empty address does not count as a missing bundle.
    EXPECT_TRUE(AssetBundleController::AreAllBundlesCached({address(), ""}));

    // A new cache object over the same data folder stands for the next run.
    engine::Services::Install(std::make_shared<BundleCache>(data.Path() / "bundles"));
    EXPECT_TRUE(LoadSkin(address()));
    // The count covers both loads, so the second one was served from the data folder.
    EXPECT_EQ(Requests("/platform/kavro_assets/bundles/ios/album_17-5"), 1);

    versions.ParseVersionsMap({{"album_17", "6"}});
    // Only "album_17-5" is on disk; its successor has a name of its own and is not there yet.
    EXPECT_FALSE(AssetBundleController::AreAllBundlesCached({address()}));
    EXPECT_TRUE(LoadSkin(address()));
    EXPECT_EQ(Requests("/platform/kavro_assets/bundles/ios/album_17-6"), 1);
}

TEST_F(AssetBundleControllerTest, ConcurrentCallersShareOneDownloadAndAreToldInCallOrder) {
    Serve("/skins/skin_3", Zip({{"a.png", Png(8, 8)}}));
    AssetBundleController controller;
    std::vector<int> told;
    for (int caller = 1; caller <= 2; ++caller)
        controller.GetAllAssets(Host() + "skins/skin_3", false, [&told, caller](std::shared_ptr<FeatureSkin> skin) {
            // A caller told of no skin is left out, so a failed load keeps the count below 2 and
            // the wait fails.
            if (skin)
                told.push_back(caller);
        });
    ASSERT_TRUE(RunUntil([&] { return told.size() == 2; }));
    EXPECT_THAT(told, testing::ElementsAre(1, 2));
    EXPECT_EQ(Requests("/skins/skin_3"), 1);
}

TEST_F(AssetBundleControllerTest, ABadTextMapFailsTheLoadAndTheNextLoadStartsAfresh) {
    // The map breaks off inside a tag, so the bundle itself downloads and opens but its text
    // cannot be read.
    Serve("/bad", Zip({{"BundleTextMap.txt", "<BundleTextMap><CTA><key lang='en'"}}));
    // The stray "x" and "y" around the root element and the bare "&" would stop a strict XML
    // parser; the map is read all the same.
    Serve("/good", Zip({{"BundleTextMap.txt",
                         "x<BundleTextMap><CTA><key lang='en' text='Play & win'/></CTA></BundleTextMap>y"}}));
    AssetBundleController controller;
    int failures = 0;
    int answers = 0;
    for (int round = 0; round < 2; ++round) {
        // A skin would add 100 and none adds 1, so the wait can only succeed if each round ends
        // without one. The second round has to report a failure of its own.
        controller.GetAllAssets(
            Host() + "bad", false, [&](std::shared_ptr<FeatureSkin> skin) { answers += skin ? 100 : 1; },
            [&](const std::string&) { ++failures; });
        ASSERT_TRUE(RunUntil([&] { return answers == round + 1; }));
    }
    EXPECT_EQ(failures, 2);

    const auto good = LoadSkin(Host() + "good");
    ASSERT_TRUE(good && good->bundleTextMap);
    ASSERT_EQ(good->bundleTextMap->Cta.Keys.size(), 1U);
    EXPECT_EQ(good->bundleTextMap->Cta.Keys[0].Lang, "en");
    EXPECT_EQ(good->bundleTextMap->Cta.Keys[0].Text, "Play & win");
}

TEST_F(AssetBundleControllerTest, MissingBundlesAndEmptyAddressesFail) {
    AssetBundleController controller;
    std::vector<std::string> failures;
    int completed = 0;
    // On failure both callbacks run: the completion with null and the error with its text.
    controller.LoadBundle(
        "", false, [&](auto bundle) { completed += bundle ? 100 : 1; },
        [&](const std::string& error) { failures.push_back(error); });
    // No frame has run yet, so the answer came from within the call.
    EXPECT_EQ(completed, 1) << "an empty address answers at once";
    controller.LoadBundle(
        Host() + "nothing", false, [&](auto bundle) { completed += bundle ? 100 : 1; },
        [&](const std::string& error) { failures.push_back(error); });
    ASSERT_TRUE(RunUntil([&] { return completed == 2; }));
    EXPECT_THAT(failures, testing::ElementsAre("AssetBundle url is empty", testing::HasSubstr("nothing")));
}

TEST_F(AssetBundleControllerTest, FindsPicturesAndTemplatesByWholeNameBeforePartOfAName) {
    const auto bundle = engine::Bundle::Open("b", Zip({{"big_banner.xml", "<Node name='Big'/>"},
                                                       {"banner.xml", "<Node name='Plain'/>"},
                                                       {"icons/coin.png", Png(8, 8)}}));
    // "big_banner.xml" comes first in the bundle and contains the word too, yet the whole name
    // wins.
    EXPECT_EQ(AssetBundleController::GetTemplateFromBundle(*bundle, "banner"), "<Node name='Plain'/>");
    // No file is called "big", so part of a name is enough here, and case does not matter.
    EXPECT_EQ(AssetBundleController::GetTemplateFromBundle(*bundle, "BIG"), "<Node name='Big'/>");
    EXPECT_EQ(AssetBundleController::GetTemplateFromBundle(*bundle, "gem"), std::nullopt);
    EXPECT_EQ(AssetBundleController::GetTemplateFromBundle(*bundle, "big"), "<Node name='Big'/>");
    // Neither the folder nor the extension has to be given: "coin" finds "icons/coin.png".
    EXPECT_TRUE(AssetBundleController::GetSpriteFromBundle(*bundle, "coin"));
    EXPECT_FALSE(AssetBundleController::GetSpriteFromBundle(*bundle, "gem"));
}

TEST_F(AssetBundleControllerTest, ASkinWearsTheBundlesPackedPicturesAndALoosePictureOfTheSameNameWins) {
    const auto bundle = engine::Bundle::Open("b", Zip({{"sprites.xml", R"(<Sprites><Page file="atlas/lounge.0.png">
                                       <Sprite key="ring" rect="0 0 4 4" size="2 2"/>
                                       <Sprite key="coin" rect="4 4 4 4"/>
                                     </Page></Sprites>)"},
                                                       {"atlas/lounge.0.png", Png(8, 8)},
                                                       {"coin.png", Png(6, 6)}}));
    const auto skin = AssetBundleController::GetBundleAssets(bundle);
    ASSERT_TRUE(skin);
    ASSERT_TRUE(skin->sprites.contains("ring"));
    // The `size` attribute overrides the 4 x 4 pixels that the sprite covers on the page.
    EXPECT_EQ(skin->sprites.at("ring")->size, glm::vec2(2, 2));
    // The rect spans 4 of the page's 8 pixels, hence 0.5 across. Vertically uvMax carries the edge
    // at y = 0.
    EXPECT_EQ(skin->sprites.at("ring")->uvMax, glm::vec2(0.5F, 0));
    ASSERT_TRUE(skin->sprites.contains("coin"));
    // The sizes tell the two apart: the packed coin covers 4 x 4 pixels and the loose file has 6 x
    // 6.
    EXPECT_EQ(skin->sprites.at("coin")->size, glm::vec2(6, 6)) << "the loose picture, not the packed one";
}

TEST_F(AssetBundleControllerTest, ASkinOfAKeptBundlePlaysItsSoundsFromTheBundlesBytesAndKeepsTheBundle) {
    auto bundle = engine::Bundle::Open("b", Zip({{"tap.wav", Wave()}}));
    // Without the second argument the sounds get bytes of their own, so such a skin does not
    // depend on the bundle for them.
    const auto copied = AssetBundleController::GetBundleAssets(bundle);
    const auto shared = AssetBundleController::GetBundleAssets(bundle, AssetBundleController::SoundBytes::Shared);
    ASSERT_TRUE(copied && shared && copied->sounds.contains("tap") && shared->sounds.contains("tap"));
    const auto bytes = *bundle->Read("tap.wav");
    // Compares addresses, not contents: equal bytes at another place are a copy.
    EXPECT_NE(copied->sounds.at("tap")->Wave().data(), bytes.data());
    EXPECT_EQ(shared->sounds.at("tap")->Wave().data(), bytes.data()) << "held once, in the bundle";
    // The skin's clip keeps the bundle's bytes alive after its last other holder lets go.
    const std::weak_ptr<engine::Bundle> watched = bundle;
    bundle.reset();
    EXPECT_FALSE(watched.expired());
    EXPECT_EQ(shared->sounds.at("tap")->Wave(), Wave());
    EXPECT_GT(shared->sounds.at("tap")->Length(), 0);
}

TEST_F(AssetBundleControllerTest, ASkinsPicturesAreDecodedOnlyWhenFirstDrawnAndOnlyPngHeadersAreTaken) {
    // "gem" starts like a PNG but has no valid header after that, and "short" ends before the
    // 8-byte signature is complete.
    const auto bundle = engine::Bundle::Open(
        "b", Zip({{"coin.png", Png(6, 4)}, {"gem.png", "\x89PNG not really"}, {"short.png", "\x89PNG"}}));
    const auto skin = AssetBundleController::GetBundleAssets(*bundle, [](const std::string&) {});
    ASSERT_TRUE(skin);
    ASSERT_TRUE(skin->sprites.contains("coin"));
    const auto& coin = *skin->sprites.at("coin");
    EXPECT_EQ(coin.size, glm::vec2(6, 4)) << "the size comes from the header";
    // Checked before ReadPixels, which needs the decoded picture.
    EXPECT_FALSE(coin.texture->Realised());
    EXPECT_EQ(coin.texture->ReadPixels().Size(), glm::ivec2(6, 4));
    EXPECT_FALSE(skin->sprites.contains("gem"));
    EXPECT_FALSE(skin->sprites.contains("short"));
}

TEST_F(AssetBundleControllerTest, APictureOfMorePixelsThanTheAppDecodesIsNeverDecoded) {
    // A few kilobytes that decode to 4097 x 4097 pixels. One of 16384 x 16384, as small, took over 4 GB once drawn.
    const std::string huge = BlankPng(4097, 4097);
    ASSERT_LT(huge.size(), 10'000U);
    const auto bundle = engine::Bundle::Open("b", Zip({{"huge.png", huge}}));
    EXPECT_FALSE(AssetBundleController::FindBundleSprite(*bundle, "huge")) << "asked for by name, it is none";
    const auto skin = AssetBundleController::GetBundleAssets(*bundle, [](const std::string&) {});
    // Building the skin looks only at the header, so the picture is listed, and its size is
    // refused when the pixels are first wanted.
    ASSERT_TRUE(skin && skin->sprites.contains("huge"));
    std::vector<std::string> errors;
    const auto previous = engine::GetLogHook();
    // The hook is global and writes to the local `errors`, so the previous one has to be put back
    // before this test ends.
    engine::SetLogHook([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error)
            errors.emplace_back(line);
    });
    // Asking for the pixels forces the decoding, so the error is logged while the hook is in
    // place.
    const auto drawn = skin->sprites.at("huge")->texture->ReadPixels().Size();
    engine::SetLogHook(previous);
    EXPECT_EQ(drawn, glm::ivec2(1, 1)) << "in a skin, it is drawn clear";
    EXPECT_THAT(errors, testing::ElementsAre(testing::HasSubstr(
                            "A picture could not be decoded and is drawn clear: a picture of 4097 x 4097 pixels is "
                            "larger than any the app decodes")));
}

TEST_F(AssetBundleControllerTest, APageWhoseEverySpriteIsTakenIsNotDecoded) {
    // The first page is no picture at all, and is skipped whenever it is read.
    const auto bundle = engine::Bundle::Open("b", Zip({{"sprites.xml", R"(<Sprites>
                                       <Page file="atlas/backdrop.png"><Sprite key="backdrop" rect="0 0 8 8"/></Page>
                                       <Page file="atlas/icons.0.png">
                                         <Sprite key="ring" rect="0 0 4 4"/><Sprite key="coin" rect="4 4 4 4"/>
                                       </Page></Sprites>)"},
                                                       {"atlas/backdrop.png", "not a picture"},
                                                       {"atlas/icons.0.png", Png(8, 8)}}));
    // Returns the keys in the order they are read. `taken` says which sprites the caller already
    // has, and an empty function means none.
    const auto keys = [&](const std::function<bool(std::string_view)>& taken) {
        std::vector<std::string> read;
        for (const auto& sprite : AssetBundleController::ReadAtlasSprites(*bundle, taken))
            read.push_back(sprite.key);
        return read;
    };
    EXPECT_THAT(keys({}), testing::ElementsAre("ring", "coin")) << "an unreadable page is skipped";
    // "coin" comes back although it is taken, because "ring" shares its page; a caller has to pass
    // over such sprites itself.
    EXPECT_THAT(keys([](std::string_view key) { return key == "backdrop" || key == "coin"; }),
                testing::ElementsAre("ring", "coin"))
        << "a page with one sprite still wanted is read whole";
    // "backdrop" is still wanted, but its page cannot be read, so nothing is left.
    EXPECT_THAT(keys([](std::string_view key) { return key == "ring" || key == "coin"; }), testing::IsEmpty())
        << "a readable page whose sprites are all taken is left alone";
}

TEST(DynamicAssetVersionsTest, NamesFilesByTypeIdAndVersion) {
    DynamicAssetVersions versions;
    // The suffix goes behind the id for this exact type: "layoutAsset" with "4" looks up
    // "layoutAsset4-6" and then adds its version, "-2". "layoutAssetGame" only starts with the
    // same word and gets no suffix.
    versions.SetIdSuffix("layoutAsset", "-6");
    versions.ParseVersionsMap(
        {{"board_texture_5", "3"}, {"commonAtlas", "12"}, {"langFolder", "L7"}, {"layoutAsset4-6", "2"}});
    // An id or type not in the map gets version 1. The id "-1" stands for no id, so the type alone
    // is looked up, and "langFolder" gives its bare version as the name.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"board_texture_", "5", "board_texture_5-3"}, {"board_texture_", "6", "board_texture_6-1"},
        {"commonAtlas", "-1", "commonAtlas-12"},      {"langFolder", "-1", "L7"},
        {"layoutAsset", "4", "layoutAsset4-6-2"},     {"layoutAssetGame", "4", "layoutAssetGame4-1"},
    };
    for (const auto& [type, id, name] : cases)
        EXPECT_EQ(versions.GetAssetFileName(type, id), name) << type << id;
    // A name given twice is refused, even though the versions could be told apart.
    EXPECT_THROW(versions.ParseVersionsMap({{"a", "1"}, {"a", "2"}}), std::invalid_argument);
    EXPECT_EQ(versions.GetAssetFileName("commonAtlas", "-1"), "commonAtlas-12") << "a failed parse keeps the old map";

    AssetPath path{.productionBase = "https://p/", .stagingBase = "https://s/", .qaBase = "https://q/"};
    path.environment = AssetPath::Environment::QA;
    // The environment picks the base address, and "and" takes the place of the "ios" that the
    // first test gets without this argument.
    EXPECT_EQ(versions.remoteAssetsFolderPath_Bundles(path, "and"), "https://q/platform/kavro_assets/bundles/and/");
}

} // namespace
} // namespace zuviva
