#pragma once

namespace zuviva {

/// Where a progress reply keeps its fields. The game's "NB" and the app's older "N2" share this layout; each adds the
/// names it gives the positions that differ.
struct PlanProgressFields {
    static constexpr int STATUS = 0;
    static constexpr int PLAN_TYPE = 2;
    static constexpr int STATE = 3;
    static constexpr int NUM_STAGES = 4;
    static constexpr int MAX_STAGE_REACHED = 5;
    static constexpr int CURRENT_STAGE = 6;
    static constexpr int SAFE_STAGES = 7;
    static constexpr int COOLDOWN_EXPIRATION = 8;
    static constexpr int MAIN_CURRENCY = 9;
    static constexpr int SECONDARY_ITEM_CURRENCY = 10;
    static constexpr int REVIVE_COST_LIST = 11;
    static constexpr int STAGE_PRIZES = 12;
    static constexpr int TIER_JACKPOT_PRIZES = 14;
    static constexpr int ASSISTANT = 15;
    static constexpr int PLAN_ID = 16;
};

/// Where a play reply keeps its fields, shared by the game's "NC" and the app's older "N3".
struct PlayReplyFields {
    static constexpr int STATUS = 0;
    static constexpr int PLAN_TYPE = 2;
    static constexpr int ACTION_TYPE = 3;
    static constexpr int STATE = 4;
    static constexpr int REVIVES_LEFT = 5;
    static constexpr int SECONDARY_ITEM_BALANCE = 7;
    static constexpr int TIER_GOODS = 8;
    static constexpr int ASSISTANT = 10;
    static constexpr int PLAN_ID = 11;
};

} // namespace zuviva
