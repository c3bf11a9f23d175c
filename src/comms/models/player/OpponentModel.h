/*
 * Holds the opponent's data behind the read interface shared with the local player. Only a balance
 * change is announced; the other setters are silent, so a view has to read those values again
 * after a match start.
 */
#pragma once

#include "comms/models/player/UserModelBase.h"

#include <cstdint>
#include <string>

namespace zuviva {

/// The current opponent, overwritten field by field by every match start.
class OpponentModel final : public IPlayerModel {
public:
    const std::string& nickname() const override { return _nickname; }
    void SetNickname(std::string nickname) { _nickname = std::move(nickname); }
    const std::string& country() const override { return _country; }
    void SetCountry(std::string country) { _country = std::move(country); }
    int level() const override { return _level; }
    void SetLevel(int level) { _level = level; }
    std::int64_t balance() const override { return _balance; }
    /// Tells the handler every time.
    void SetBalance(std::int64_t balance) override {
        // Stored before the call, so a handler that reads balance() gets the new value. The
        // handler is optional.
        _balance = balance;
        if (onBalanceUpdate)
            onBalanceUpdate(balance);
    }
    int cupId() const override { return _cupId; }
    int bestRing() const override { return _bestRing; }
    bool IsOpponent() const override { return true; }

    // Has a value even when the text is empty, so test HasValidFbId(), which rejects both "" and
    // "0".
    std::optional<std::string> GetFbId() const override { return fbId; }
    std::optional<std::string> GetAvatarId() const override { return avatarId; }
    std::string TypeName() const override { return "OpponentModel"; }

    std::string fbId;
    std::optional<std::string> avatarId;
    // Room for one handler: assigning a second replaces the first.
    std::function<void(std::int64_t)> onBalanceUpdate;
    int globalTimeLeft = 0;
    int winStreak = 0;
    int highestWin = 0;
    int winsCount = 0;

private:
    std::string _nickname;
    std::string _country;
    int _level = 0;
    std::int64_t _balance = 0;
    int _cupId = 0;
    int _bestRing = 0;
};

} // namespace zuviva
