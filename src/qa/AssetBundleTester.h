#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace zuviva {

/// Lets a tester point a feature's bundle at a local folder: the board game's tester starts and stops it, and the
/// bundle loader asks which folder to read. Made on first use under the testing root.
class AssetBundleTester final : public engine::Component {
public:
    static constexpr std::string_view DEFAULT_FOLDER = "bundleTest";

    static void Describe(engine::ComponentDescription<AssetBundleTester>& description);
    static engine::Ref<AssetBundleTester> instance();

    void SetSimulateLocalBundle(std::string folderName);
    void StopSimulate() { _simulateLocalBundle = false; }
    bool IsSimulating() const { return _simulateLocalBundle; }
    /// No bundle is marked for simulation in this build: the loader always downloads.
    bool IsMarkedForSimulation() const { return false; }
    /// The built bundle's file when it is to be loaded, else the local folder.
    const std::string& GetFeatureResourcesPath() const;
    void Init() {}

private:
    bool _simulateLocalBundle = false;
    std::string resourcesFolderPath{DEFAULT_FOLDER};
    bool loadBuiltBundle = false;
    std::string bundleFileName;
};

} // namespace zuviva
