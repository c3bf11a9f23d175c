// The missions between matches: the seed may raise the account to the missions' level, completes the challenge on
// hand through the sandbox's console when its play has not, and claims it by a tap on the mission popup while a cut,
// a delayed reply or a restart may strike the claim; the prize must then be paid once, and the challenges that the
// app shows must be the server's, after the claim and after each match.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "SoakMatch.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "engine/json/Json.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Toggle.h"
#include "features/missions/controllers/MissionAdapter.h"
#include "features/missions/controllers/MissionController.h"
#include "features/missions/models/MissionModels.h"
#include "features/missions/views/popup/ChallengeViews.h"
#include "features/missions/views/popup/IMSMissionOpenTablePopup.h"
#include "sandbox/console/Console.h"
#include "sandbox/missions/MissionService.h"
#include "ui/popups/manager/BgPopupManager.h"

namespace zuviva::soak {

using engine::Seconds;
using missions::ChallengeStatus;

namespace {

constexpr int MISSIONS_LEVEL = 3;

engine::Ref<missions::IMSMissionOpenTablePopup> MissionPopup() {
    return Bg::V().BgPopupsLayer->GetComponentInChildren<missions::IMSMissionOpenTablePopup>();
}

/// The challenge tab that the open mission popup shows.
engine::Ref<missions::ChallengeView> SelectedTab() {
    const auto popup = MissionPopup();
    if (!popup)
        return {};
    for (const auto& tab : popup->GetNode()->GetComponentsInChildren<missions::ChallengeView>())
        if (tab && tab->Toggle() && tab->Toggle()->IsOn())
            return tab;
    return {};
}

/// The server's letter for a challenge's status, as the app names it.
std::string_view StatusName(ChallengeStatus status) {
    switch (status) {
    case ChallengeStatus::Locked:
        return "L";
    case ChallengeStatus::InProgress:
        return "I";
    case ChallengeStatus::Completed:
        return "C";
    case ChallengeStatus::Awarded:
        return "A";
    default:
        return "?";
    }
}

/// The server's challenge of that order, null when there is none.
const engine::Json* ServerChallenge(const engine::Json& mission, int order) {
    for (const auto& challenge : mission["chs"].Items())
        if (challenge["oId"].AsInt() == order)
            return &challenge;
    return nullptr;
}

/// The coins and the gems of a goods list as the server sends it.
std::pair<std::int64_t, std::int64_t> CoinsAndGems(const engine::Json& goods) {
    std::int64_t coins = 0, gems = 0;
    for (const auto& good : goods.Items()) {
        const auto type = good["gTe"].AsString();
        if (type == "C")
            coins += good["quy"].AsInt();
        else if (type == "G")
            gems += good["quy"].AsInt();
    }
    return {coins, gems};
}

std::int64_t Gems(const sandbox::Account& account) {
    const auto found = account.goods.find("G");
    return found == account.goods.end() ? 0 : found->second;
}

bool MissionsLocked() {
    const auto missions = missions::MissionAdapter::Controller();
    return !missions || missions->IsUnderMissionMinLevel();
}

/// The missions' part in a match.
class MissionsPart : public SoakFeature {
public:
    using SoakFeature::SoakFeature;
    void Visit() override;
    void Check() override;
    std::span<const std::string_view> ErrorsOf(Fault fault) const override {
        if (fault != Fault::Cut)
            return {};
        // Off the network the missions' features are not read, which the REST client logs twice.
        static constexpr std::string_view errors[] = {
            "RestClient.NetworkErrorCallback. command:getFeatures responseCode:503 error:HTTP status 503",
            "[Comm] Error response for 'getFeatures': HTTP status 503",
            "[MissionAdapter.OnGetFeaturesResponse] [Response: false]"};
        return errors;
    }
    void BeforeMatch() override { _lockedBeforeMatch = MissionsLocked(); }
    /// A level-up past the missions' level unlocks the lobby's mission banner, whose countdown is one flow more that
    /// stays.
    LeftBehind MayLeave(int /*before*/, int /*after*/) const override {
        return {.flows = _lockedBeforeMatch && !MissionsLocked() ? 1U : 0U};
    }

private:
    bool ClaimMissionChallenge();
    /// Claims a completed challenge from the mission popup; true once the server has paid it.
    bool ClaimOnThePopup(int order, bool strike);

    bool _lockedBeforeMatch = true;
};

} // namespace

/// A mission's challenge claimed by its player: the seed may first raise the account to the missions' level. The
/// challenge on hand is completed through the console when the seed's matches have not completed it, then claimed
/// from the mission popup, and claimed again when a fault lost the first claim. The server must have paid its coins
/// and gems once, and the app must show the mission's challenges as the server holds them.
void MissionsPart::Visit() {
    if (!RaiseLevel(MISSIONS_LEVEL, 0.6))
        return;
    // Now and then the next challenge too, once the claim has opened it.
    for (int claims = Chance(0.3) ? 2 : 1; claims > 0; --claims)
        if (!ClaimMissionChallenge())
            return;
}

/// Claims the first challenge that waits for its claim, or completes the one on hand first; false when every
/// challenge is paid already.
bool MissionsPart::ClaimMissionChallenge() {
    const auto mission = Server().Get<sandbox::MissionService>().MissionJson(Account());
    int order = 0;
    for (const auto& challenge : mission["chs"].Items())
        if (challenge["cSs"].AsString() == "C") {
            order = challenge["oId"].AsInt();
            break;
        }
    if (order == 0)
        for (const auto& challenge : mission["chs"].Items())
            if (challenge["cSs"].AsString() == "I") {
                order = challenge["oId"].AsInt();
                Note("mission challenge completed");
                sandbox::Console(Server()).Run(fmt::format("mission {} {}", order, challenge["thd"][0].AsInt()));
                break;
            }
    if (order == 0)
        return false;
    const auto [coins, gems] = CoinsAndGems((*ServerChallenge(mission, order))["gLt"]);
    const sandbox::Account before = *Server().FindAccount(Account());
    Note("mission claim");
    bool paid = ClaimOnThePopup(order, true);
    if (!paid) {
        // The fault took the claim with it: the player opens the mission again and claims once more.
        Note("mission claimed again");
        paid = ClaimOnThePopup(order, false);
    }
    if (!paid)
        Fail(fmt::format("challenge {} was not paid after two claims", order));
    const sandbox::Account& after = *Server().FindAccount(Account());
    if (after.balance != before.balance + coins || Gems(after) != Gems(before) + gems)
        Fail(fmt::format("challenge {} paid {} coins and {} gems, its prize is {} and {}", order,
                         after.balance - before.balance, Gems(after) - Gems(before), coins, gems));
    J().WaitUntil([&] { return Bg::M().player->balance() == Server().FindAccount(Account())->balance; },
                  "the challenge's coins in the app", Seconds(60));
    Check();
    return true;
}

/// Opens the mission popup by the lobby's banner and taps the claim of the challenge `order`; with `strike`, a
/// delayed reply, a cut or a restart may strike the claim. True once the server has paid the challenge.
bool MissionsPart::ClaimOnThePopup(int order, bool strike) {
    const auto paid = [&] {
        const auto mission = Server().Get<sandbox::MissionService>().MissionJson(Account());
        const auto challenge = ServerChallenge(mission, order);
        return challenge && (*challenge)["cSs"].AsString() == "A";
    };
    J().Tap("Missions");
    J().WaitUntil(
        [] {
            const auto popup = MissionPopup();
            return popup && !popup->IsLoading();
        },
        "the mission popup", Seconds(30));
    J().WaitUntil(
        [order] {
            const auto tab = SelectedTab();
            return tab && tab->ChallengeIndex() == order - 1 && tab->GetChallengeStatus() == ChallengeStatus::Completed;
        },
        fmt::format("challenge {} ready to claim", order), Seconds(10));
    J().Wait(Seconds(1));
    const int fault = strike ? Pick(0, 9) : 9;
    if (fault <= 2) {
        // The claim's reply lags, now and then to near the app's time-out.
        Note("mission claim delayed");
        AllowFaultErrors(Fault::Delays);
        Server().SetFault("claimChallengePrize",
                          {.kind = sandbox::Fault::Kind::Delay,
                           .delay = std::chrono::milliseconds(fault == 2 ? Pick(15'000, 25'000) : Pick(500, 6000)),
                           .times = 1});
    }
    const auto claim = SelectedTab()->GetNode()->Find("Page/Completed/Claim");
    if (!claim || !claim->ActiveInHierarchy())
        Fail(fmt::format("challenge {} shows no claim button", order));
    J().TapAt(J().ScreenCentre(*claim));
    if (fault == 3) {
        // The line goes while the claim is under way: the lobby comes back with the connection.
        J().RunFrames(Pick(0, 20));
        Drop("a mission claim");
        WaitForLobby();
    } else if (fault == 4) {
        // The app goes before the prize lands.
        J().RunFrames(Pick(0, 20));
        Restart();
    } else {
        J().WaitUntil([] { return static_cast<bool>(Bg::C().popups->TryGetActivePopup(PopupType::Purchase_Success)); },
                      "the challenge's prizes", Seconds(30));
        J().Wait(Seconds(1));
        J().Tap("Collect");
        J().WaitUntil([] { return !Bg::C().popups->TryGetActivePopup(PopupType::Purchase_Success); },
                      "the challenge's prizes to close", Seconds(20));
    }
    Server().ClearFaults();
    SettleLobby();
    return paid();
}

/// The app's play mission holds the server's challenges, each in the server's status. A fetch or a match's update
/// may still be on its way, so the app is given a while to catch up.
void MissionsPart::Check() {
    const sandbox::Account* account = Server().FindAccount(Account());
    if (!account || account->level < MISSIONS_LEVEL)
        return;
    const auto mission = Server().Get<sandbox::MissionService>().MissionJson(Account());
    std::vector<std::string> server;
    for (const auto& challenge : mission["chs"].Items())
        server.push_back(challenge["cSs"].AsString());
    std::vector<std::string> shown;
    int shownId = 0;
    const auto same = [&] {
        const auto missions = missions::MissionAdapter::Controller();
        const auto current = missions ? missions->GetMission(missions::MissionType::Play) : nullptr;
        shown.clear();
        shownId = current ? current->ID : 0;
        if (current)
            for (const auto& challenge : current->Challenges)
                shown.emplace_back(challenge ? StatusName(challenge->Status) : "-");
        return shownId == mission["mId"].AsInt() && shown == server;
    };
    for (int second = 0; second < 30 && !same(); ++second)
        J().Wait(Seconds(1));
    if (!same())
        Fail(fmt::format("the app shows mission {} with challenges [{}], the server mission {} with [{}]", shownId,
                         fmt::join(shown, ", "), mission["mId"].AsInt(), fmt::join(server, ", ")));
}

/// The missions come after the mini-game.
FeatureSoak MissionsSoak() {
    return {.order = 40, .make = &Make<MissionsPart>};
}

} // namespace zuviva::soak
