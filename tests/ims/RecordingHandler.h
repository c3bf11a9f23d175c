/*
 * Implements the controller's hooks so that tests can read, in call order, what would have been
 * run, and can set the tracking URLs as plain strings.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ims/IMSController.h"
#include "tests/engine/async/AsyncFixture.h"

namespace zuviva {

/// A handler that records the decisions and actions it is given and posts tracking where the test says.
class RecordingHandler final : public IMSController {
public:
    void ExecuteDecision(const IMSDecisionPtr& decision) override {
        // Recorded before the callback runs, so the id is kept even when onDecision clears the
        // controller's tables.
        decisions.push_back(decision->id);
        if (onDecision)
            onDecision(decision);
    }
    void ExecuteAction(IMSInteractionZonePtr zone, int actionParamIndex) override {
        // Zone z with index 0 becomes "z:0", while a direct buy becomes "buy z", which keeps the
        // two kinds apart in one list.
        actions.push_back(zone->id + ":" + std::to_string(actionParamIndex));
    }
    void ExecuteDirectBuyAction(IMSInteractionZonePtr zone, int, bool) override {
        actions.push_back("buy " + zone->id);
    }
    std::string GetImpressionsTrackingURL() override { return impressionUrl; }
    std::string GetClicksTrackingURL() override { return clickUrl; }

    std::vector<int> decisions;
    std::vector<std::string> actions;
    std::function<void(const IMSDecisionPtr&)> onDecision;
    std::string impressionUrl;
    std::string clickUrl;
};

} // namespace zuviva
