#pragma once

#include <string>
#include <string_view>

namespace zuviva {

struct AssetPath;
class DynamicAssetVersions;

/// The server's asset-version keys of the quests' art, by kind of quest: the lounge's and the match's.
namespace QuestAssets {
inline constexpr std::string_view DICE = "seasonalDiceQuest";
inline constexpr std::string_view DICE_GAME = "questDiceGame";
inline constexpr std::string_view SAGA = "questSaga";
inline constexpr std::string_view SAGA_GAME = "questSagaGame";
inline constexpr std::string_view BOARD = "questBoard";
inline constexpr std::string_view BOARD_GAME = "questBoardGame";
inline constexpr std::string_view CANNON = "questCannon";
inline constexpr std::string_view CANNON_GAME = "questCannonGame";
/// The first part of a quest bundle's name.
inline constexpr std::string_view BUNDLE = "quest_";
/// A saga quest's key carries its layout's number after its id.
inline constexpr std::string_view SAGA_ID_SUFFIX = "-6";
inline constexpr std::string_view FOLDER_VERSION = "2";

/// Names the quests' assets as the server does.
void UseKeys(DynamicAssetVersions& versions);
/// The content server's folder of the quests' pictures, ending in "/".
std::string RemoteFolder(const AssetPath& path);
} // namespace QuestAssets

} // namespace zuviva
