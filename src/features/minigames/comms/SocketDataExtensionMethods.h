#pragma once

#include "features/minigames/models/MiniGameModel.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zuviva {

class CompositeParam;

/// The mini-game server's numbers for the framework's enumerations, and its blocks as records. Every conversion
/// that has no answer throws `std::invalid_argument` with the text the server's logs expect.
namespace SocketDataExtensionMethods {

int AsSocketServerEnum(MiniGameModel::UserAction action);
MiniGameModel::UserAction AsUserAction(int value);
int AsSocketServerEnum(MiniGameModel::PlanType plan);
MiniGameModel::PlanType AsPlanType(int value);
/// Id at 0, balance at 1, entry fee at 2.
MiniGameCurrency AsMiniGameCurrency(const CompositeParam& block);
/// One prompt per child: sentence at 0, open id at 1, close id at 2.
std::vector<MiniGameAssistant> AsMiniGameAssistant(const CompositeParam& block);
/// The text the server's error status stands for; socket and REST replies share it.
std::string ErrorText(int status);
/// Hands `ErrorText(status)` to the app's error handler.
void AsErrorMessage(int status);
/// The name of an action, as log lines show it.
std::string_view ActionName(MiniGameModel::UserAction action);

/// The most that the mini-game's screen lays out: a track of five stage markers, three lives in its top bar and a row
/// of three prize boxes. A reply beyond them would hide the track or leave prizes with no box, so the readers refuse it
/// before they apply any of it, with `std::invalid_argument`.
inline constexpr int MAX_STAGES = 5;
inline constexpr int MAX_LIVES = 3;
inline constexpr int MAX_PRIZE_BOXES = 3;
/// Refuses a plan of fewer than one or more than `MAX_STAGES` stages, of more safe stages than stages, or of more
/// revive prices, one for each life left, than lives shown.
void CheckProgressCounts(int stages, std::size_t safeStages, std::size_t revivePrices);
/// Refuses a stage whose boxes besides the picked one are more than a row holds.
void CheckOtherPrizes(std::size_t others);

} // namespace SocketDataExtensionMethods

} // namespace zuviva
