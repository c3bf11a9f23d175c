#include "app/GameComponents.h"
#include "ims/model/BgIMSConsts.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

// The features keep the numbers of the decisions and actions they handle and name them for the logs, with the names
// and numbers of the service's tables; a decision and an action may share a number.
TEST(FeatureMessageCodesTest, EachFeatureNamesItsDecisionsAndActionsAsTheServicesTablesDo) {
    RegisterGameComponents();
    const struct {
        int code;
        std::string_view decision, action;
    } named[] = {
        {24, "DECISION_SHOW_DICE_LOUNGE", ""},
        {25, "DECISION_SHOW_DICE_INFO", ""},
        {27, "", "ACTION_SHOW_MISSION"},
        {28, "DECISION_SHOW_SEASONAL_ROOM", ""},
        {31, "DECISION_OPEN_ALBUM", ""},
        {32, "DECISION_OPEN_ALBUM_INFO", ""},
        {33, "DECISION_OPEN_MINI_GAME_PICK_1", ""},
        {38, "DECISION_SHOW_JOKER_INVENTORY", ""},
        {40, "", "ACTION_SHOW_DICE_INFO"},
        {44, "", "ACTION_OPEN_SEASONAL_ROOM"},
        {45, "", "ACTION_OPEN_SEASONAL_INFO"},
        {46, "DECISION_OPEN_MINI_GAME", ""},
        {49, "DECISION_OPEN_MINI_GAME_INFO", ""},
        {52, "", "ACTION_SHOW_DICE_LOUNGE"},
        {54, "", "ACTION_OPEN_ALBUM"},
        {55, "", "ACTION_OPEN_ALBUM_INFO"},
        {56, "", "ACTION_OPEN_MINI_GAME_PICK_1"},
        {60, "", "ACTION_OPEN_INVENTORY"},
        {61, "", "ACTION_OPEN_JOKER_INVENTORY"},
        {69, "", "ACTION_OPEN_MINI_GAME"},
        {72, "DECISION_SHOW_TOLLMERE", "ACTION_OPEN_MINI_GAME_INFO"},
        {73, "DECISION_SHOW_TOLLMERE_INFO", ""},
        {87, "", "ACTION_OPEN_TOLLMERE"},
        {88, "", "ACTION_OPEN_TOLLMERE_INFO"},
    };
    for (const auto& [code, decision, action] : named) {
        if (!decision.empty())
            EXPECT_EQ(BgIMSConsts::GetDecisionName(code), decision) << code;
        if (!action.empty())
            EXPECT_EQ(BgIMSConsts::GetActionName(code), action) << code;
    }
}

} // namespace
} // namespace zuviva
