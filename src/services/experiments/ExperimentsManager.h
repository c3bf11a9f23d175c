#pragma once

#include "engine/json/Json.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zuviva {

/// One A/B experiment: its id and the variant the user is in.
struct Experiment {
    std::string Id;
    int Value = 0;

    std::string ToString() const;
};

/// The experiments and the branching on them. An experiment it does not hold answers 1.
class ExperimentsManager {
public:
    virtual ~ExperimentsManager() = default;

    /// The manager in use; none until one is set.
    static std::shared_ptr<ExperimentsManager> Instance();
    static void SetInstance(std::shared_ptr<ExperimentsManager> manager);

    virtual int GetValue(const std::string& expId) const;
    /// Reads an array of {"id", "vVe"}; a later entry replaces an earlier one with the same id.
    void LoadExperiments(const engine::Json& experimentsJson);
    /// Runs `action1` for value 1, `actions[v - 2]` for 2 <= v <= n + 1, and `action1` for any other value.
    void With(const std::string& expId, const std::function<void()>& action1,
              const std::vector<std::function<void()>>& actions) const;
    void RunIf(const std::string& expId, int expectedVal, const std::function<void()>& action) const;
    void OverrideValue(const std::string& expId, int val);

protected:
    std::map<std::string, Experiment> experiments;
};

/// The app's manager: every experiment answers 0.
class BgExperimentsManager final : public ExperimentsManager {
public:
    int GetValue(const std::string&) const override { return 0; }
};

/// The onboarding funnel's social-network events of one experiment.
class OnboardingFunnelTracker {
public:
    explicit OnboardingFunnelTracker(std::string expId) : m_expId(std::move(expId)) {}
    bool TrackEvents = false;
    /// Sends "OF4_{value}_{event}" through `send` while `TrackEvents` is on.
    void LogEvent(const std::string& eventName, const std::function<void(const std::string&)>& send) const;

private:
    std::string m_expId;
};

} // namespace zuviva
