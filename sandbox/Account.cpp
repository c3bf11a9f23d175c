/*
 * Keeps the sandbox's accounts in a map ordered by id and carries them to and from one JSON file.
 * The constructor reads the file once; from then on the finders and Put work on the map in memory,
 * and changes reach the disk when Save is called. The finders return pointers into the map, so an
 * edit through one changes the stored account itself. Such a pointer holds until its entry is
 * erased, which Put does to another account of the same device.
 */
#include "sandbox/Account.h"

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/storage/Files.h"

namespace sandbox {
namespace {

// Serves both the goods, whose values are numbers, and the purchases, whose values are text; the
// map's keys become the member names.
template <typename Map>
engine::Json Members(const Map& map) {
    engine::Json object = engine::Json::Object();
    for (const auto& [key, value] : map)
        object.Set(key, value);
    return object;
}

// The member names here must match those FromJson reads, or the field is lost at the next start.
engine::Json ToJson(const Account& account) {
    return engine::Json::Object({
        {"id", account.id},
        {"deviceId", account.deviceId},
        {"token", account.token},
        {"nickname", account.nickname},
        {"avatarId", account.avatarId},
        {"country", account.country},
        {"location", account.location},
        {"balance", account.balance},
        {"xp", account.xp},
        {"level", account.level},
        {"xpProgress", account.xpProgress},
        {"gamesPlayed", account.gamesPlayed},
        {"sessions", account.sessions},
        {"tutorials", account.tutorials},
        {"activityLevel", account.activityLevel},
        {"uvsLevel", account.uvsLevel},
        {"deposits", account.deposits},
        {"registeredAt", account.registeredAt},
        {"skins", engine::Json::ArrayOf(account.skins)},
        {"selectedSkin", account.selectedSkin},
        {"pushToken", account.pushToken},
        {"socialId", account.socialId},
        {"socialUser", engine::Json::ArrayOf(account.socialUser)},
        {"bonusCodes", engine::Json::ArrayOf(account.bonusCodes)},
        {"status", static_cast<int>(account.status)},
        {"activeGameId", account.activeGameId},
        {"goods", Members(account.goods)},
        {"hourlyStage", account.hourlyStage},
        {"hourlyReadyAt", account.hourlyReadyAt},
        {"ratedUs", account.ratedUs},
        {"offeredBonusCode", account.offeredBonusCode},
        {"purchases", Members(account.purchases)},
        {"claimedBonuses", engine::Json::ArrayOf(account.claimedBonuses)},
    });
}

// The id is demanded because the store files the account under it; the other members are read
// leniently. Defaults other than zero are passed in, some from the fresh account itself, such as
// "01" for avatarId.
Account FromJson(const engine::Json& json) {
    Account account;
    account.id = json.At("id").RequireLong();
    account.deviceId = json["deviceId"].AsString();
    account.token = json["token"].AsString();
    account.nickname = json["nickname"].AsString();
    account.avatarId = json["avatarId"].AsString(account.avatarId);
    account.country = json["country"].AsString(account.country);
    account.location = json["location"].AsInt(0);
    account.balance = json["balance"].AsLong();
    account.xp = json["xp"].AsDouble();
    account.level = json["level"].AsInt(1);
    account.xpProgress = json["xpProgress"].AsInt();
    account.gamesPlayed = json["gamesPlayed"].AsInt();
    account.sessions = json["sessions"].AsInt();
    account.tutorials = json["tutorials"].AsInt();
    account.activityLevel = json["activityLevel"].AsInt(1);
    account.uvsLevel = json["uvsLevel"].AsInt(1);
    account.deposits = json["deposits"].AsInt();
    account.registeredAt = json["registeredAt"].AsLong();
    for (const auto& skin : json["skins"].Items())
        account.skins.push_back(skin.AsInt());
    account.selectedSkin = json["selectedSkin"].AsInt();
    account.pushToken = json["pushToken"].AsString();
    account.socialId = json["socialId"].AsString();
    for (const auto& field : json["socialUser"].Items())
        account.socialUser.push_back(field.AsString());
    for (const auto& code : json["bonusCodes"].Items())
        account.bonusCodes.push_back(code.AsString());
    // The status is stored as its number, so renumbering the enum would change what saved accounts
    // mean.
    account.status = static_cast<Account::Status>(json["status"].AsInt(1));
    account.activeGameId = json["activeGameId"].AsLong();
    for (const auto& [type, quantity] : json["goods"].Members())
        account.goods[type] = quantity.AsLong();
    account.hourlyStage = json["hourlyStage"].AsInt(1);
    account.hourlyReadyAt = json["hourlyReadyAt"].AsLong();
    account.ratedUs = json["ratedUs"].AsBool();
    account.offeredBonusCode = json["offeredBonusCode"].AsString();
    for (const auto& [transaction, package] : json["purchases"].Members())
        account.purchases[transaction] = package.AsString();
    for (const auto& bonus : json["claimedBonuses"].Items())
        account.claimedBonuses.insert(bonus.AsString());
    return account;
}

} // namespace

AccountStore::AccountStore(std::filesystem::path file) : _file(std::move(file)) {
    const auto text = engine::ReadFile(_file);
    if (!text)
        return;
    try {
        for (const auto& item : engine::Json::Parse(*text).At("accounts").Items()) {
            Account account = FromJson(item);
            // If two items share an id, the later one replaces the earlier.
            _accounts[account.id] = std::move(account);
        }
    } catch (const engine::JsonError& error) {
        // Accounts read before the error are already in the map; dropping them avoids going on
        // with part of the file.
        _accounts.clear();
        // Save writes to this same path, so the damaged text has to be moved away before the next
        // save.
        const auto aside = engine::SetFileAside(_file);
        engine::LogWarning("Sandbox accounts in {} are damaged ({}); kept as {} and starting afresh", _file.string(),
                           error.what(), aside.string());
    }
}

void AccountStore::Save() const {
    engine::Json accounts = engine::Json::Array();
    for (const auto& [id, account] : _accounts)
        accounts.Add(ToJson(account));
    engine::WriteFileAtomically(_file, engine::Json::Object({{"accounts", std::move(accounts)}}).Dump(2));
}

Account* AccountStore::Find(std::int64_t id) {
    const auto found = _accounts.find(id);
    return found == _accounts.end() ? nullptr : &found->second;
}

// Unlike the two finders below, this one does not turn away an empty text; Put checks for that
// before it asks.
Account* AccountStore::FindByDevice(const std::string& deviceId) {
    for (auto& [id, account] : _accounts)
        if (account.deviceId == deviceId)
            return &account;
    return nullptr;
}

// Guests have an empty socialId, so without this check an empty text would find the first guest.
Account* AccountStore::FindBySocialId(const std::string& socialId) {
    if (socialId.empty())
        return nullptr;
    for (auto& [id, account] : _accounts)
        if (account.socialId == socialId)
            return &account;
    return nullptr;
}

Account* AccountStore::FindByToken(const std::string& token) {
    if (token.empty())
        return nullptr;
    for (auto& [id, account] : _accounts)
        if (account.token == token)
            return &account;
    return nullptr;
}

// Changes the map without saving it. A new account from a known device takes over that device's
// id; otherwise it gets the highest id plus one, so 1001 and 1004 are followed by 1005, and an
// empty store starts at 1001.
Account& AccountStore::Put(Account account) {
    if (account.id == 0) {
        const Account* sameDevice = account.deviceId.empty() ? nullptr : FindByDevice(account.deviceId);
        account.id = sameDevice ? sameDevice->id : (_accounts.empty() ? 1001 : _accounts.rbegin()->first + 1);
    }
    if (!account.deviceId.empty())
        std::erase_if(_accounts, [&](const auto& entry) {
            // Matters when the caller set an id: the device's account under another id goes, which
            // leaves one account per device. Accounts without a device id are exempt, or they
            // would push each other out.
            return entry.second.deviceId == account.deviceId && entry.first != account.id;
        });
    const std::int64_t id = account.id;
    return _accounts[id] = std::move(account);
}

} // namespace sandbox
