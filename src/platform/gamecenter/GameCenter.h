#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zuviva {

/// The phone's game-centre service: the local player's sign-in, its achievements screen and achievement progress.
class GameCenter {
public:
    virtual ~GameCenter() = default;

    /// Asks the service to sign the local player in; `done` gets the outcome and the player's name.
    virtual void Authenticate(std::function<void(bool success, std::string playerName)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void ShowAchievements() = 0;
    /// `percent` of the achievement reached, reported without waiting for an answer.
    virtual void ReportProgress(std::string_view achievementId, double percent) = 0;
};

/// A desktop has no game centre: sign-in fails at once, and nothing is shown, kept or sent.
class NoGameCenter final : public GameCenter {
public:
    void Authenticate(std::function<void(bool success, std::string playerName)> done) override {
        if (done)
            done(false, "");
    }
    bool IsAuthenticated() const override { return false; }
    void ShowAchievements() override {}
    void ReportProgress(std::string_view, double) override {}
};

} // namespace zuviva
