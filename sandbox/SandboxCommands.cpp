#include <algorithm>

#include "engine/log/Log.h"
#include "sandbox/SandboxState.h"

namespace sandbox {
namespace {

constexpr std::size_t LoginItems = 17;
constexpr int LoginDeviceId = 0;
constexpr int LoginPlatform = 1;
constexpr int LoginVersionCode = 2;
constexpr int LoginSocialUser = 3;
constexpr int LoginToken = 5;
constexpr int LoginCampaign = 7;
constexpr int LoginBonusCode = 8;
constexpr int LoginSocialFlag = 9;
constexpr int Platforms = 4;
constexpr std::size_t LoginReplyItems = 35;
constexpr int MaxNicknameLength = 16;
constexpr std::int64_t Day = 24 * 60 * 60 * 1000;

// The skins that the content server has bundles for; a new account owns the first and the third.
constexpr int Skins[] = {1, 2, 3, 4};

std::string SkinPath(int skin) {
    return fmt::format("skins/skin_{}", skin);
}

Item SkinRecord(int skin) {
    return Item::Block({skin, "", Item::Block({Item::Block({SkinPath(skin)})})});
}

bool IsKnownSkin(int skin) {
    return std::ranges::find(Skins, skin) != std::end(Skins);
}

// The answers to a profile change.
constexpr int NicknameOk = 0;
constexpr int NicknameIllegalCharacters = 1;
constexpr int NicknameOffensive = 2;

/// Words that no name may hold, in lower case.
constexpr std::string_view OffensiveWords[] = {"idiot", "stupid", "jerk"};

int NicknameStatus(const std::string& nickname, const std::string& avatar) {
    if (nickname.empty() || nickname.size() > MaxNicknameLength || avatar.empty())
        return NicknameIllegalCharacters;
    // The separators of the wire, brackets and control characters are never part of a name.
    if (std::ranges::any_of(nickname, [](unsigned char c) {
            return c < 0x20 || std::string_view("{}[],|<>").find(static_cast<char>(c)) != std::string_view::npos;
        }))
        return NicknameIllegalCharacters;
    std::string lower(nickname);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto word : OffensiveWords)
        if (lower.find(word) != std::string::npos)
            return NicknameOffensive;
    return NicknameOk;
}

std::string NewToken(std::mt19937_64& random) {
    return fmt::format("{:016x}{:016x}", random(), random());
}

/// The error code that a server answers a login with, or empty for a login it takes: "E2" when the message is not
/// laid out as a login, "E3" when an item of it holds what no device sends.
std::string LoginFault(const Message& login) {
    const auto blocks = {LoginSocialUser, LoginCampaign};
    if (login.items.size() < LoginItems || std::ranges::any_of(blocks, [&](int at) { return !login[at].IsBlock(); }))
        return "E2";
    const std::int64_t platform = login[LoginPlatform].Number(0);
    if (login[LoginDeviceId].Text().empty() || platform < 1 || platform > Platforms ||
        login[LoginVersionCode].Number(0) <= 0)
        return "E3";
    return {};
}

/// A tester's cheat: "X1" to "X8", each obeyed only on a sandbox that allows cheats.
bool IsCheatCode(const std::string& code) {
    return code.size() == 2 && code[0] == 'X' && code[1] >= '1' && code[1] <= '8';
}

std::vector<int> Numbers(const Item& block) {
    std::vector<int> numbers;
    for (const Item& item : block.Items())
        if (!item.IsBlock() && !item.Text().empty())
            numbers.push_back(static_cast<int>(item.Number()));
    return numbers;
}

} // namespace

void Sandbox::State::Handle(Connection& connection, const Message& message) {
    const std::string& code = message.code;
    if (code == "XX") {
        SendTo(connection.id, Message{"XX", {}});
        return;
    }
    if (code == "L1") {
        if (now < offlineUntil) {
            engine::LogInfo("Sandbox: a login while the device is off the network waits");
            heldLogins.emplace_back(connection.id, message);
            return;
        }
        Login(connection, message);
        return;
    }
    Account* account = accounts.Find(connection.accountId);
    if (!account) {
        engine::LogWarning("Sandbox: {} before a login on connection {}: not logged in", code, connection.id);
        SendTo(connection.id, Message{"E5", {code}});
        return;
    }
    // Any client can send a cheat: without the setting, none is obeyed, whatever code it names. A service that keeps
    // its own gate gives its own refusal; every other cheat is refused here.
    if (IsCheatCode(code) && !settings.cheats && !hooks.GatesOwnCheat(code)) {
        engine::LogWarning("Sandbox: refused the cheat {} of account {}: cheats are off", code, account->id);
        SendTo(connection.id, Message{"E4", {code}});
        return;
    }
    if (matchCodes.contains(code)) {
        match->OnMessage(account->id, message);
        return;
    }
    if (economy.Handles(code)) {
        economy.OnMessage(*account, message);
        return;
    }
    if (const auto* handler = hooks.HandlerOf(code)) {
        (*handler)(*account, message);
        return;
    }
    if (cheats.Handles(code)) {
        cheats.OnMessage(*account, message);
        return;
    }
    if (code == "L3") {
        SendTo(connection.id, Rooms(*account, message));
    } else if (code == "LZ") {
        const std::vector<int> ids = Numbers(message[0]);
        std::vector<Item> records;
        for (int id : ids)
            if (const Table* table = lobby.Find(id))
                records.push_back(Lobby::Record(*table));
        const int status = records.size() == ids.size() ? 0 : records.empty() ? 2 : 1;
        const int count = static_cast<int>(records.size());
        SendTo(connection.id, Message{"LZ", {count, status, Item::Block(std::move(records))}});
    } else if (code == "V1") {
        // The player's vouchers are not kept: the client ignores this reply.
        SendTo(connection.id, Message{"V1", {}});
    } else if (code == "TA") {
        std::vector<Item> records;
        for (int skin : account->skins)
            records.push_back(SkinRecord(skin));
        const int count = static_cast<int>(records.size());
        SendTo(connection.id, Message{"TA", {count, Item::Block(std::move(records))}});
    } else if (code == "TB") {
        const int skin = static_cast<int>(message[0].Number(-1));
        const bool owned = std::ranges::find(account->skins, skin) != account->skins.end();
        if (owned) {
            account->selectedSkin = skin;
            SaveAccounts();
        }
        SendTo(connection.id, Message{"TB", {owned ? 0 : 1, account->selectedSkin}});
    } else if (code == "TC") {
        std::vector<Item> records;
        for (int skin : Numbers(message[0]))
            if (IsKnownSkin(skin))
                records.push_back(SkinRecord(skin));
        const int count = static_cast<int>(records.size());
        SendTo(connection.id, Message{"TC", {0, count, Item::Block(std::move(records))}});
    } else if (code == "L4") {
        const std::string& nickname = message[0].Text();
        const std::string& avatar = message[1].Text();
        const int status = NicknameStatus(nickname, avatar);
        if (status == NicknameOk) {
            account->nickname = nickname;
            account->avatarId = avatar;
            SaveAccounts();
        }
        SendTo(connection.id, Message{"L4", {status}});
    } else if (code == "LG") {
        account->pushToken = message[1].Text();
        SaveAccounts();
        SendTo(connection.id, Message{"LG", {0}});
    } else {
        engine::LogWarning("Sandbox: no handler for {}", code);
        SendTo(connection.id, Message{"E4", {code}});
    }
}

void Sandbox::State::Login(Connection& connection, const Message& message) {
    const std::string& deviceId = message[LoginDeviceId].Text();
    if (const std::string fault = LoginFault(message); !fault.empty()) {
        engine::LogWarning("Sandbox: refused a login with {} items and {} device id: {}", message.items.size(),
                           deviceId.empty() ? "no" : "a", fault);
        SendTo(connection.id, Message{fault, {"L1"}});
        return;
    }
    const std::string& token = message[LoginToken].Text();
    Account* account = accounts.FindByDevice(deviceId);
    if (!token.empty()) {
        // A token names its account even from a new device; one that names nobody only costs the player a new one.
        if (Account* owner = accounts.FindByToken(token))
            account = owner;
        else
            engine::LogWarning("Sandbox: a login with an unknown token; logging in by device");
    }
    const Item& socialUser = message[LoginSocialUser];
    const bool social = message[LoginSocialFlag].Number() != 0 && !socialUser[0].Text().empty();
    if (social) {
        // A social login names its account on every device; a new one is tied to the account that sent it.
        if (Account* owner = accounts.FindBySocialId(socialUser[0].Text()))
            account = owner;
    }
    if (!account) {
        Account fresh;
        fresh.deviceId = deviceId;
        fresh.balance = settings.startingBalance;
        fresh.gamesPlayed = settings.startingGamesPlayed;
        fresh.registeredAt = now.count();
        // A second skin, so that the skin picker has a choice to offer.
        fresh.skins = {Skins[0], Skins[2]};
        fresh.selectedSkin = Skins[0];
        account = &accounts.Put(std::move(fresh));
        account->nickname = fmt::format("Guest {}", account->id);
        engine::LogInfo("Sandbox: new account {} for a new device", account->id);
    }
    if (account->status == Account::Status::Banned || account->status == Account::Status::CountryBanned) {
        SendTo(connection.id, Message{account->status == Account::Status::Banned ? "E8" : "EA", {}});
        Close(connection.id, true);
        return;
    }
    // The code is offered in "B1" and paid when the player claims it.
    if (const std::string& bonusCode = message[LoginBonusCode].Text(); !bonusCode.empty())
        account->offeredBonusCode = bonusCode;
    if (social) {
        account->socialId = socialUser[0].Text();
        account->socialUser.clear();
        for (const Item& field : socialUser.Items())
            account->socialUser.push_back(field.Text());
    } else {
        account->socialUser.clear();
    }
    if (account->token.empty() || account->token != token)
        account->token = NewToken(random);
    ++account->sessions;
    const std::int64_t accountId = account->id;
    SaveAccounts();

    if (Connection* previous = ConnectionOf(accountId); previous && previous->id != connection.id) {
        SendTo(previous->id, Message{"L7", {0}});
        Close(previous->id, true);
    }
    connection.accountId = accountId;
    offline.erase(accountId);
    ims.OnLoggedIn(accountId);
    SendTo(connection.id, LoginReply(*account));
    economy.OnLoggedIn(*account);
    hooks.RunLoginSteps(*account);
    if (match)
        match->OnLoggedIn(accountId);
}

Message Sandbox::State::LoginReply(const Account& account) const {
    std::vector<Item> items(LoginReplyItems);
    const double days = static_cast<double>(now.count() - account.registeredAt) / Day;
    items[0] = account.id;
    items[1] = account.nickname;
    items[2] = account.token;
    items[3] = account.balance;
    items[4] = fmt::format("{}", account.xp);
    items[5] = Item::Block({account.level, account.xpProgress});
    items[6] = account.country;
    items[7] = account.activeGameId;
    items[8] = 0;
    items[9] = 1;
    items[10] = account.gamesPlayed == 0 && account.sessions <= 1 ? 1 : 0;
    items[11] = account.gamesPlayed;
    items[12] = account.sessions;
    items[13] = account.tutorials;
    items[14] = fmt::format("{:.2f}", std::max(days, 0.0));
    items[21] = account.avatarId;
    items[22] = account.activityLevel;
    items[23] = account.uvsLevel;
    items[24] = account.deposits;
    items[30] = static_cast<int>(account.status);
    items[32] = 0;
    items[34] = Item::Block({account.selectedSkin, Item::Block({Item::Block({SkinPath(account.selectedSkin)})})});
    return Message{"L1", std::move(items)};
}

Message Sandbox::State::Rooms(const Account& account, const Message& request) const {
    const std::int64_t known = request[0].Number(-1);
    if (known == lobby.Revision())
        return Message{"L3", {}};
    std::vector<Item> records;
    for (const Table& table : lobby.Tables())
        records.push_back(Lobby::Record(table));
    // A player with no game yet is sent straight into a first match, which needs a real variant and target.
    const bool firstMatch = account.gamesPlayed == 0;
    const Item settingsBlock =
        firstMatch ? Item::Block({settings.firstMatchVariant, 1, Lobby::Targets[0]}) : Item::Block({-1, -1, -1});
    return Message{"L3", {lobby.Revision(), 0, Item::Block(std::move(records)), settingsBlock}};
}

void Sandbox::State::GrantKept(std::int64_t accountId, const std::string& kind, std::int64_t value) {
    if (const auto* keeper = hooks.KeeperOf(kind))
        keeper->keep(accountId, value);
    else
        engine::LogWarning("Sandbox: no service keeps the {} that account {} won", kind, accountId);
}

} // namespace sandbox
