/*
 * Translates between the mini-game server's numbers and the framework's types, and refuses values
 * the client cannot handle. The functions keep no state: the reply commands call them while
 * reading a message, and the requests while building one. The two directions of each enumeration
 * must agree, so a new enumerator needs its number in both.
 */
#include "features/minigames/comms/SocketDataExtensionMethods.h"

#include "comms/codec/MessageReadExtensions.h"
#include "core/app/Bg.h"

#include <fmt/format.h>

#include <stdexcept>

namespace zuviva::SocketDataExtensionMethods {
namespace Read = MessageReadExtensions;
using UserAction = MiniGameModel::UserAction;
using PlanType = MiniGameModel::PlanType;

std::string_view ActionName(UserAction action) {
    switch (action) {
    case UserAction::PAY_WITH_TICKETS:
        return "PAY_WITH_TICKETS";
    case UserAction::PAY_WITH_GEMS:
        return "PAY_WITH_GEMS";
    case UserAction::PLAY_NEXT_STAGE:
        return "PLAY_NEXT_STAGE";
    case UserAction::REVIVE:
        return "REVIVE";
    case UserAction::COLLECT:
        return "COLLECT";
    case UserAction::QUIT:
        return "QUIT";
    case UserAction::INVALID:
        return "INVALID";
    }
    // Reached by a value outside the enumerators. A log line gets a word here, where the
    // conversions throw.
    return "UNKNOWN";
}

// The numbers are the server's and are spelled out, so reordering the enumeration does not change
// what is sent.
int AsSocketServerEnum(UserAction action) {
    switch (action) {
    case UserAction::INVALID:
        return -1;
    case UserAction::PAY_WITH_TICKETS:
        return 0;
    case UserAction::PAY_WITH_GEMS:
        return 1;
    case UserAction::PLAY_NEXT_STAGE:
        return 2;
    case UserAction::REVIVE:
        return 3;
    case UserAction::COLLECT:
        return 4;
    case UserAction::QUIT:
        return 5;
    }
    throw std::invalid_argument(
        fmt::format("Action of type {} has no supported conversion into socket enum", static_cast<int>(action)));
}

UserAction AsUserAction(int value) {
    // Ordered by server number from -1, hence the shift by one: 3 reads `actions[4]`, which is
    // `REVIVE`.
    static constexpr UserAction actions[] = {
        UserAction::INVALID, UserAction::PAY_WITH_TICKETS, UserAction::PAY_WITH_GEMS, UserAction::PLAY_NEXT_STAGE,
        UserAction::REVIVE,  UserAction::COLLECT,          UserAction::QUIT};
    // Keeps the index within the seven entries; -1 reads the first and 5 the last.
    if (value < -1 || value > 5)
        throw std::invalid_argument(fmt::format("Num value {} has no supported conversion into a UserAction", value));
    return actions[value + 1];
}

int AsSocketServerEnum(PlanType plan) {
    switch (plan) {
    case PlanType::Collectibles:
        return 0;
    case PlanType::Lobby:
        return 1;
    case PlanType::Ticket:
        return 2;
    }
    throw std::invalid_argument(fmt::format("No conversion for plan type {} exists", static_cast<int>(plan)));
}

// The inverse of the conversion above. An unknown number throws, which fails the reply that
// carried it.
PlanType AsPlanType(int value) {
    switch (value) {
    case 0:
        return PlanType::Collectibles;
    case 1:
        return PlanType::Lobby;
    case 2:
        return PlanType::Ticket;
    default:
        throw std::invalid_argument(
            fmt::format("Num value {} has no supported conversion into MiniGame PlanType", value));
    }
}

MiniGameCurrency AsMiniGameCurrency(const CompositeParam& block) {
    return {.id = Read::GetString(block, 0),
            .balance = Read::GetLong(block, 1),
            .entryFeeThreshold = Read::GetLong(block, 2)};
}

// Keeps the prompts in the block's order; an empty block gives an empty list.
std::vector<MiniGameAssistant> AsMiniGameAssistant(const CompositeParam& block) {
    std::vector<MiniGameAssistant> prompts;
    for (int i = 0; i < static_cast<int>(block.Params().size()); ++i) {
        const auto& prompt = Read::GetComp(block, i);
        prompts.push_back({.sentenceId = Read::GetString(prompt, 0),
                           .openId = Read::GetString(prompt, 1),
                           .closeId = Read::GetString(prompt, 2)});
    }
    return prompts;
}

// The socket replies treat 0 as success and do not ask for its text; passed here, it would read as
// unfamiliar.
std::string ErrorText(int status) {
    switch (status) {
    case 1:
        return "Quorvale MiniGame Server returned 'Plan Does Not Exist' error";
    case 2:
        return "Quorvale MiniGame Server returned 'Unknown Action' error";
    case 3:
        return "Quorvale MiniGame Server returned 'Insufficient Entry Fee' error";
    case 4:
        return "Quorvale MiniGame Server returned 'Invalid Game Flow' error";
    case 5:
        return "Quorvale MiniGame Server returned 'Internal Error'";
    default:
        return fmt::format("Quorvale MiniGame Server returned error status {} which is unfamiliar to the client.",
                           status);
    }
}

void AsErrorMessage(int status) {
    Bg::HandleError(ErrorText(status));
}

void CheckProgressCounts(int stages, std::size_t safeStages, std::size_t revivePrices) {
    // Must come first: past it `stages` is positive, so the cast below cannot turn a negative
    // number into a huge limit.
    if (stages < 1 || stages > MAX_STAGES)
        throw std::invalid_argument(
            fmt::format("A mini-game plan of {} stages; its track shows 1 to {}", stages, MAX_STAGES));
    // Equal counts pass, so a plan may have all its stages marked safe.
    if (safeStages > static_cast<std::size_t>(stages))
        throw std::invalid_argument(fmt::format("A mini-game plan of {} stages with {} safe ones", stages, safeStages));
    if (revivePrices > static_cast<std::size_t>(MAX_LIVES))
        throw std::invalid_argument(
            fmt::format("A mini-game plan of {} revive prices; at most {} lives are shown", revivePrices, MAX_LIVES));
}

void CheckOtherPrizes(std::size_t others) {
    // One place in the row belongs to the picked box: of three, two are left, and a third other
    // box throws.
    if (others > static_cast<std::size_t>(MAX_PRIZE_BOXES - 1))
        throw std::invalid_argument(fmt::format(
            "A mini-game stage of {} boxes besides the picked one; a row holds {} in all", others, MAX_PRIZE_BOXES));
}

} // namespace zuviva::SocketDataExtensionMethods
