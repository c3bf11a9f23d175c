#pragma once

#include "features/missions/controllers/RemoteAssetBundle.h"

#include <array>
#include <memory>
#include <string_view>

namespace engine {
class Node;
}

namespace zuviva::missions {

/// Answers whether a downloaded mission template fits this version of the app: it names no component the app
/// lacks, holds every essential mission component, and each of those has the fields the app's own has. A template
/// names its components by their registered class names, and a class's fields are those its description lists.
class RuntimeReflectionCheck {
public:
    /// The components a mission template cannot do without, in the order they are checked.
    enum class EssentialScripts {
        AdHocMissionContainerController = 0,
        AdHocMissionContainerView = 1,
        MissionTablesContainerController = 2,
        MissionTablesContainerView = 3,
        ChallengeRewardView = 4,
    };
    static constexpr std::array<std::string_view, 5> kEssentialNames{
        "AdHocMissionContainerController", "AdHocMissionContainerView", "MissionTablesContainerController",
        "MissionTablesContainerView", "ChallengeRewardView"};

    /// Logs each rule it checks and stops at the first that fails.
    bool TryCompareRemoteScriptsToLocalForIdentity(const MissionTemplatePtr& prefab) const;
};

/// The template's tree over the app's own kit, sprites, styles and clips, detached and asleep until it is given a
/// parent; none, reported, when it cannot be built.
std::shared_ptr<engine::Node> BuildMissionTemplate(const MissionTemplate& prefab,
                                                   const engine::Ref<engine::Node>& placedUnder);

} // namespace zuviva::missions
