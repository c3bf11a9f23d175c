#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sandbox {

/// A player as the sandbox remembers one between runs.
struct Account {
    /// What the login reply reports as the account's standing.
    enum class Status { Banned = 0, Ok = 1, PurchasesBanned = 2, CountryBanned = 3 };

    std::int64_t id = 0;
    std::string deviceId;
    std::string token;
    std::string nickname;
    std::string avatarId = "01";
    std::string country = "GB";
    /// The location a tester set, as a number; 0 until one is set.
    int location = 0;
    std::int64_t balance = 0;
    double xp = 0;
    int level = 1;
    int xpProgress = 0;
    int gamesPlayed = 0;
    int sessions = 0;
    int tutorials = 0;
    int activityLevel = 1;
    int uvsLevel = 1;
    int deposits = 0;
    std::int64_t registeredAt = 0;
    std::vector<int> skins;
    int selectedSkin = 0;
    std::string pushToken;
    /// The social network's user id that the account is connected to; empty for a guest.
    std::string socialId;
    /// The social-network user block of the last login, as it came; empty without one.
    std::vector<std::string> socialUser;
    std::vector<std::string> bonusCodes;
    Status status = Status::Ok;
    /// The match to resume at the next login, 0 when none. The match module keeps it.
    std::int64_t activeGameId = 0;
    /// Goods other than coins, by goods type code ("G" gems, "E" mini-game currency, ...).
    std::map<std::string, std::int64_t> goods;
    /// The hourly bonus stage that the next claim pays, counted from 1; the last one spins the mega wheel.
    int hourlyStage = 1;
    /// When the hourly bonus may be claimed again, on the sandbox's clock; 0 until it is first told.
    std::int64_t hourlyReadyAt = 0;
    bool ratedUs = false;
    /// The code that the last login brought, until it is claimed or turned down.
    std::string offeredBonusCode;
    /// Store transactions already booked, by transaction id, with the goods each brought as JSON text.
    std::map<std::string, std::string> purchases;
    /// The one-off bonuses already paid, by the claim's extra data.
    std::set<std::string> claimedBonuses;

    bool operator==(const Account&) const = default;
};

/// The accounts in one JSON file of the data folder, rewritten whole on every save so that a crash loses nothing.
class AccountStore {
public:
    /// Reads the file when there is one. A damaged file is set aside with a warning and the store starts empty.
    explicit AccountStore(std::filesystem::path file);

    /// Throws `engine::FileError` when the file cannot be written.
    void Save() const;

    Account* Find(std::int64_t id);
    Account* FindByDevice(const std::string& deviceId);
    Account* FindByToken(const std::string& token);
    Account* FindBySocialId(const std::string& socialId);
    /// Takes the next free id unless `account.id` is set; replaces an account with the same id or device.
    Account& Put(Account account);
    const std::map<std::int64_t, Account>& All() const { return _accounts; }

private:
    std::filesystem::path _file;
    std::map<std::int64_t, Account> _accounts;
};

} // namespace sandbox
