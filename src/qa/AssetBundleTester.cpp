/*
 * Keeps one shared tester component, made on demand, that holds the folder and file names to read
 * a bundle from.
 */
#include "qa/AssetBundleTester.h"

#include "common/frame/SceneHelpers.h"
#include "engine/scene/Node.h"

namespace zuviva {

namespace {

engine::Ref<AssetBundleTester>& Instance() {
    static engine::Ref<AssetBundleTester> instance;
    return instance;
}

} // namespace

void AssetBundleTester::Describe(engine::ComponentDescription<AssetBundleTester>& description) {
    description.Field("resourcesFolderPath", &AssetBundleTester::resourcesFolderPath)
        .Field("loadBuiltBundle", &AssetBundleTester::loadBuiltBundle)
        .Field("bundleFileName", &AssetBundleTester::bundleFileName);
}

engine::Ref<AssetBundleTester> AssetBundleTester::instance() {
    // This has to be a reference to the static slot: with a copy, the new component would not be
    // remembered and each call would make another node.
    auto& instance = Instance();
    if (!instance) {
        auto node = engine::Node::Create("Asset Bundles", Testing::testingParent());
        instance = node->AddComponent<AssetBundleTester>();
    }
    return instance;
}

void AssetBundleTester::SetSimulateLocalBundle(std::string folderName) {
    resourcesFolderPath = std::move(folderName);
    _simulateLocalBundle = true;
}

const std::string& AssetBundleTester::GetFeatureResourcesPath() const {
    // The simulate flag plays no part here, so callers have to ask IsSimulating themselves.
    return loadBuiltBundle ? bundleFileName : resourcesFolderPath;
}

} // namespace zuviva
