#pragma once

namespace zuviva {

class BgController;
struct IMSGoodsList;

/// The mini-games: the app's bridge to their controller, the app's adapter that hosts them, and the hooks by which
/// the lobby, the level-ups and the in-app messages reach them.
void InstallMiniGames(BgController& root);
/// Counts the mini-game currencies of a goods update into the app's collectibles plan, when it has one.
void AddPlanCurrencies(const IMSGoodsList& goods);

/// The mini-games' components, which content names.
void RegisterMiniGames();

} // namespace zuviva
