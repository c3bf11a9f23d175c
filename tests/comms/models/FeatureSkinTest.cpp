/*
 * Checks that a FeatureSkin hands back by name what it was built with, and that a miss is no
 * error: an unknown sprite or sound reads as null, an unknown template as an empty string.
 */
#include "comms/models/features/FeatureSkin.h"

#include "engine/render/Sprite.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

TEST(FeatureSkin, FindsAssetsByName) {
    auto sprite = std::make_shared<engine::Sprite>();
    auto texts = std::make_shared<BundleMap::BundleTextMap>();
    texts->Cta.Keys = {{"en", "PLAY"}, {"es", "JUGAR"}};
    const FeatureSkin skin({{"banner", sprite}}, {}, {{"popup", "templates/popup.xml"}}, texts, {}, {});
    EXPECT_EQ(skin.Sprite("banner"), sprite);
    EXPECT_EQ(skin.Sprite("missing"), nullptr);
    EXPECT_EQ(skin.Sound("click"), nullptr);
    EXPECT_EQ(skin.Template("popup"), "templates/popup.xml");
    EXPECT_EQ(skin.Template("other"), "");
    EXPECT_EQ(skin.bundleTextMap->Cta.Keys[1].Text, "JUGAR");
}

} // namespace
} // namespace zuviva
