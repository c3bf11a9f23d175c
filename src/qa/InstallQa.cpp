#include "qa/InstallQa.h"

#include "comms/commands/CheatCommands.h"
#include "comms/commands/IOptionsPanel.h"
#include "core/app/BgController.h"
#include "core/views/AppScenes.h"
#include "engine/scene/Component.h"
#include "qa/AssetBundleTester.h"
#include "qa/CheatOptions.h"
#include "qa/DebugOptionsView.h"
#include "qa/pages/CheatPages.h"
#include "qa/pages/CollectiblesCheats.h"
#include "qa/pages/GameplayCheats.h"
#include "qa/pages/GeneralCheats.h"
#include "qa/pages/LobbyCheats.h"

namespace zuviva {

// Made in the order in which they hear of scene loads: the QA group before the root.
std::shared_ptr<CheatOptions> MakeCheatOptions() {
    std::shared_ptr<CheatGroup> collectibles = engine::Object::Create<CollectiblesCheats>();
    std::shared_ptr<CheatGroup> gameplay = engine::Object::Create<GameplayCheats>();
    auto lobby = engine::Object::Create<LobbyCheats>();
    auto qa = engine::Object::Create<QaCheats>(std::move(gameplay), std::move(lobby));
    auto general = engine::Object::Create<GeneralCheats>();
    return engine::Object::Create<CheatOptions>(CheatOptions::Groups{
        .collectibles = std::move(collectibles), .qa = std::move(qa), .general = std::move(general)});
}

namespace {

void DestroyCheats(const std::shared_ptr<CheatOptions>& options) {
    const auto& groups = options->GetGroups();
    for (const auto& group : {groups.collectibles, groups.general})
        if (group)
            group->DestroyImmediately();
    if (groups.qa) {
        for (const auto& group : {groups.qa->GameplayCheats(), groups.qa->LobbyCheats()})
            if (group)
                group->DestroyImmediately();
        groups.qa->DestroyImmediately();
    }
    options->DestroyImmediately();
}

} // namespace

void InstallQa(BgController& root) {
    RegisterCheatCommands(root.commander());
    if (!Main::IsTestBuild())
        return;
    // The panel is the root's to keep, found with `Find<DebugOptions>()` and, by the cheats' replies that close
    // it, as their `IOptionsPanel`; a build for players has none.
    auto panel = root.Add(DebugOptions::Make());
    root.Add<IOptionsPanel>(panel);
    auto options = MakeCheatOptions();
    panel->AddOptionContainer(options);
    // A restart makes a new panel and new groups; the old ones hear no more scene loads from then on.
    root.Add(options, {.dispose = [options, panel] {
                 panel->DestroyPanel();
                 DestroyCheats(options);
             }});
}

void RegisterQaComponents() {
    engine::RegisterComponent<DebugOptionsButton>("DebugOptionsButton");
    RegisterCheatPages();
    engine::RegisterComponent<DebugOptionsView>("DebugOptionsView");
    engine::RegisterComponent<DebugOptionRow>("DebugOptionRow");
    engine::RegisterComponent<AssetBundleTester>("AssetBundleTester");
}

} // namespace zuviva
