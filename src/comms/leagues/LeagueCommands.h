#pragma once

#include <string_view>

#include "comms/dispatch/Command.h"

namespace zuviva {

class BgCommander;

/// The league codes are reserved: the server may send them, and the app takes them off the queue without reading
/// them.
class GetLeagueDataCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "LL";
    void Execute(const MMessage&) override;
};

class GetLeagueCountriesCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "LN";
    void Execute(const MMessage&) override;
};

class EndLeaguePlayerRewardCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "LO";
    void Execute(const MMessage&) override;
};

class EndLeagueCountryRewardCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "LP";
    void Execute(const MMessage&) override;
};

/// The league players' answer has a handler of the same body but is not registered, so "LM" stays an unknown code.
class GetLeaguePlayersCommand {
public:
    static constexpr std::string_view CODE = "LM";
    void Execute(BgCommander& commander, const MMessage&) const;
};

/// Registers the four league codes that the dispatcher consumes.
void RegisterLeagueCommands(BgCommander& commander);

} // namespace zuviva
