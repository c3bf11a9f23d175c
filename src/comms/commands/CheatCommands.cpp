#include "comms/commands/CheatCommands.h"

#include <vector>

#include "comms/codec/BgMessages.h"
#include "comms/codec/MessageReadExtensions.h"
#include "comms/connection/CommsController.h"
#include "comms/dispatch/BgCommander.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/views/AppScenes.h"
#include "engine/log/Log.h"

namespace zuviva {

namespace MR = MessageReadExtensions;

namespace {

enum Cheat {
    FULL_ALBUM = 0,
    ALMOST_FULL_ALBUM = 1,
    CLEAR_ALBUM = 2,
    FULL_SET = 3,
    ALMOST_FULL_SET = 4,
    CLEAR_SET = 5,
    GIVE_PACKS = 6,
    CLEAR_PACKS = 7,
    GIVE_STARS = 8,
    SET_USER_LEVEL = 9,
    GIVE_JOKERS = 13,
    RESET_STARS_TIER = 14,
    SET_STARS_TIER = 15,
    FULL_ALBUM_SKIP_COLLECT = 16,
    GET_BOOSTS = 17,
};

MMessage Plain(Cheat cheat, int argument) {
    return BgMessages::Create<CheatsCommand>(static_cast<int>(cheat), argument);
}

MMessage Block(Cheat cheat, std::vector<int> arguments) {
    return BgMessages::Create<CheatsCommand>(static_cast<int>(cheat), arguments);
}

} // namespace

void CheatCommandBase::Relogin() {
    if (!Bg::HasC())
        return;
    Bg::C().comms->ShutDown(CommsController::TerminationReason::Cheat);
    Bg::C().RestartApp();
}

void CheatCommandBase::HideOptionsPanel() {
    if (!Bg::HasC() || !Bg::C().hideOptionsPanel)
        return;
    const auto hide = Bg::C().hideOptionsPanel;
    hide();
}

MMessage ChangeUserDetailsCheatCommand::Create(int userId, CheatType type, std::optional<int> value) {
    if (value)
        return BgMessages::Create<ChangeUserDetailsCheatCommand>(userId, static_cast<int>(type), *value);
    return BgMessages::Create<ChangeUserDetailsCheatCommand>(userId, static_cast<int>(type));
}

void ChangeUserDetailsCheatCommand::Execute(const MMessage& message) {
    if (MR::GetInt(message.Params(), IDX_STATUS) != STATUS_OK) {
        engine::LogError("{}", NOT_APPLIED);
        return;
    }
    HideOptionsPanel();
    Relogin();
}

MMessage CheatsCommand::FullAlbum(int albumId) {
    return Plain(FULL_ALBUM, albumId);
}
MMessage CheatsCommand::AlmostFullAlbum(int albumId) {
    return Plain(ALMOST_FULL_ALBUM, albumId);
}
MMessage CheatsCommand::ClearAlbum(int albumId) {
    return Plain(CLEAR_ALBUM, albumId);
}
MMessage CheatsCommand::FullSet(int albumId, int setId) {
    return Block(FULL_SET, {albumId, setId});
}
MMessage CheatsCommand::AlmostFullSet(int albumId, int setId) {
    return Block(ALMOST_FULL_SET, {albumId, setId});
}
MMessage CheatsCommand::ClearSet(int albumId, int setId) {
    return Block(CLEAR_SET, {albumId, setId});
}
MMessage CheatsCommand::GivePacks(int albumId, int packsAmount, int maxRarity, int cardsAmount) {
    return Block(GIVE_PACKS, {albumId, packsAmount, maxRarity, cardsAmount});
}
MMessage CheatsCommand::ClearPacks(int albumId) {
    return Plain(CLEAR_PACKS, albumId);
}
MMessage CheatsCommand::GiveStars(int albumId, int starsAmount) {
    return Block(GIVE_STARS, {albumId, starsAmount});
}
MMessage CheatsCommand::SetUserLevel(int userLevel) {
    return Plain(SET_USER_LEVEL, userLevel);
}
MMessage CheatsCommand::GiveJokers(int albumId, int jokersAmount, int maxRarity) {
    return Block(GIVE_JOKERS, {albumId, jokersAmount, maxRarity});
}
MMessage CheatsCommand::ResetStarsTier(int albumId) {
    return Plain(RESET_STARS_TIER, albumId);
}
MMessage CheatsCommand::SetStarsTier(int albumId, int starsTier) {
    return Block(SET_STARS_TIER, {albumId, starsTier});
}
MMessage CheatsCommand::FullAlbumSkipCollect(int albumId) {
    return Plain(FULL_ALBUM_SKIP_COLLECT, albumId);
}
MMessage CheatsCommand::GetBoosts(int numberOfBoosts, int boost) {
    return Block(GET_BOOSTS, {boost, numberOfBoosts});
}
MMessage CheatsCommand::Numbered(int cheat) {
    return BgMessages::Create<CheatsCommand>(cheat);
}
MMessage CheatsCommand::Numbered(int cheat, std::vector<int> arguments) {
    return BgMessages::Create<CheatsCommand>(cheat, std::move(arguments));
}

void CheatsCommand::Execute(const MMessage& /*message*/) {
    engine::LogInfo("{}", RELOGGING);
    Relogin();
}

void RegisterCheatCommands(BgCommander& commander) {
    if (!Main::IsTestBuild())
        return;
    commander.Create<ChangeUserDetailsCheatCommand>();
    commander.Create<CheatsCommand>();
}

} // namespace zuviva
