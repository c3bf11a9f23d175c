/*
 * Keeps the experiment variants by id and picks which action runs for them. Values come from
 * LoadExperiments or OverrideValue, whichever wrote last, and With, RunIf and the funnel tracker
 * read them through the virtual GetValue, so a subclass can answer differently. The shared manager
 * is set through SetInstance.
 */
#include "services/experiments/ExperimentsManager.h"

#include "core/log/AppLog.h"

#include <fmt/format.h>

namespace zuviva {
namespace {

std::shared_ptr<ExperimentsManager>& Current() {
    static std::shared_ptr<ExperimentsManager> manager;
    return manager;
}

} // namespace

std::string Experiment::ToString() const {
    return fmt::format("[Experiment: id={}, value={}]", Id, Value);
}

std::shared_ptr<ExperimentsManager> ExperimentsManager::Instance() {
    return Current();
}

void ExperimentsManager::SetInstance(std::shared_ptr<ExperimentsManager> manager) {
    Current() = std::move(manager);
}

int ExperimentsManager::GetValue(const std::string& expId) const {
    const auto found = experiments.find(expId);
    return found == experiments.end() ? 1 : found->second.Value;
}

void ExperimentsManager::LoadExperiments(const engine::Json& experimentsJson) {
    if (!experimentsJson.IsArray())
        return;
    for (const auto& entry : experimentsJson.Items()) {
        Experiment experiment{entry["id"].AsString(), entry["vVe"].AsInt()};
        AppLog::Report("Experiment loaded: " + experiment.ToString());
        // std::move is only a cast here, so the id is still intact when it is used as the key.
        experiments[experiment.Id] = std::move(experiment);
    }
}

void ExperimentsManager::With(const std::string& expId, const std::function<void()>& action1,
                              const std::vector<std::function<void()>>& actions) const {
    const int value = GetValue(expId);
    // With two actions, value 2 runs the first and 3 the second; 0, 1 and 4 run action1, so the
    // index stays in range.
    if (value >= 2 && value <= static_cast<int>(actions.size()) + 1)
        actions[static_cast<std::size_t>(value - 2)]();
    else
        action1();
}

void ExperimentsManager::RunIf(const std::string& expId, int expectedVal, const std::function<void()>& action) const {
    if (GetValue(expId) == expectedVal)
        action();
}

void ExperimentsManager::OverrideValue(const std::string& expId, int val) {
    experiments[expId] = Experiment{expId, val};
}

void OnboardingFunnelTracker::LogEvent(const std::string& eventName,
                                       const std::function<void(const std::string&)>& send) const {
    if (!TrackEvents || !send)
        return;
    // Without a manager the variant is 1, the same as for an unknown experiment: "Start" becomes
    // "OF4_1_Start".
    const auto manager = ExperimentsManager::Instance();
    send(fmt::format("OF4_{}_{}", manager ? manager->GetValue(m_expId) : 1, eventName));
}

} // namespace zuviva
