#pragma once

#include "features/minigames/models/MiniGameModel.h"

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

} // namespace SocketDataExtensionMethods

} // namespace zuviva
