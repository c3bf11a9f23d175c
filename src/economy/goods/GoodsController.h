#pragma once

#include "economy/goods/IMSGoodsList.h"
#include "engine/async/Event.h"
#include "engine/object/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zuviva {

class BgCometEffectsController;
class ZuvivaPlayerProfileController;

/// The kinds of goods that the goods' keepers keep.
enum class GoodsType {
    Booster = 0,
    Album = 1,
    Voucher = 2,
    Pack = 3,
    Coins = 4,
    MiniGameMainCurrency = 5,
    MiniGameSecondaryCurrency = 6,
    Item = 7,
    Hammer = 8
};

/// The kind of a goods claim, by the number the server gives it: which feature's prize it pays. Each feature that
/// claims goods names its own kinds beside its claims; the goods pass every kind on to every receiver.
enum class AwardType : int {};

/// A goods claim's answer, as the claim-goods message tells it: granted with status 0, refused otherwise. A refusal
/// names the claim's ids when the server sends them, and carries no goods.
struct ClaimGoodsCommandData {
    int Status = 0;
    int ID1 = -1;
    int ID2 = -1;
    std::shared_ptr<IMSGoodsList> Goods;
    std::int64_t NewBalance = 0;
};

/// A controller that hears about claimed goods, matching the ids against its own pending claims.
class IGoodsReceiver {
public:
    virtual ~IGoodsReceiver() = default;
    virtual void OnGoodsReceived(AwardType awardType, const ClaimGoodsCommandData& data) = 0;
    /// A claim that the server refused; the pending claim that `refusal`'s ids name ends without goods.
    virtual void OnGoodsClaimFailed(AwardType awardType, const ClaimGoodsCommandData& refusal) = 0;
};

/// The hub through which goods granted by the servers reach the client's models, beside the coin balance itself,
/// and which tells the controllers that wait for claimed goods.
class GoodsController {
public:
    explicit GoodsController(std::shared_ptr<ZuvivaPlayerProfileController> profile);

    void ClaimGoodsFromCommand(AwardType awardType, const ClaimGoodsCommandData& data);
    /// Ends the pending claim of that feature that the refusal names, without goods.
    void FailGoodsClaim(AwardType awardType, const ClaimGoodsCommandData& refusal);
    void UpdateGoods(const std::shared_ptr<IMSGoodsList>& goods);

    void AddControllerToGoodsReceiversList(std::weak_ptr<IGoodsReceiver> receiver);
    /// Refreshes, in the lobby, what the kinds of goods received since the last refresh change.
    void UpdateReceivedGoodsInLobby();
    /// Notes a kind of goods for the next refresh, once.
    void AddToReceivedGoodsList(GoodsType type);

    /// What the keeper of one kind of goods does with them, handed over by the area or feature that keeps the kind.
    struct GoodsKeeper {
        /// Takes in the goods of its kind from an update that holds some, before `onGoodsUpdated` is raised.
        std::function<void(const IMSGoodsList&)> received;
        /// Asks the server again for what goods of this kind change, at the first lobby refresh after some came
        /// (`AddToReceivedGoodsList`).
        std::function<void()> refresh;
        /// Takes a bonus's goods that hold some of its kind, before the bonus pays them: true when it took them
        /// whole, and the bonus then shows nothing.
        std::function<bool(const IMSGoodsList&)> bonus;
    };
    /// Replaces the keeper of that kind. The keepers of an update take in their goods in the order their kinds were
    /// first set.
    void SetGoodsKeeper(GoodsType kind, GoodsKeeper keeper);
    /// Hands goods that came outside a goods update, such as a feature's own prize, to the keepers of the kinds they
    /// hold, as an update does; nothing else of an update happens.
    void GiveToKeepers(const IMSGoodsList& goods);
    /// Offers a bonus's goods to the keepers of the kinds they hold, in the order their kinds were first set; true
    /// when one took them whole.
    bool TakeBonusGoods(const IMSGoodsList& goods);

    /// The small headers that goods fly to; set by the controller root.
    std::shared_ptr<BgCometEffectsController> cometEffects;

    engine::Event<std::shared_ptr<IMSGoodsList>> OnGoodsReceived;
    /// Raised with every goods update once the packs are in: a feature whose goods come in updates counts in those
    /// of its own kinds, as the board game does its dice and gems.
    engine::Event<IMSGoodsList> onGoodsUpdated;

private:
    const GoodsKeeper* Keeper(GoodsType kind) const;

    std::shared_ptr<ZuvivaPlayerProfileController> _profile;
    std::vector<std::pair<GoodsType, GoodsKeeper>> _keepers;
    std::vector<std::weak_ptr<IGoodsReceiver>> _goodsReceivers;
    std::vector<GoodsType> _receivedGoodsTypeList;
};

std::string_view ToString(GoodsType type);

} // namespace zuviva
