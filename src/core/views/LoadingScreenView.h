#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Text;
}

namespace zuviva {

/// The loading screen of start-up: a bar with the percentage, and domino tips that change every four seconds.
class LoadingScreenView final : public engine::Component {
public:
    static constexpr double TIP_SECONDS = 4;

    static void Describe(engine::ComponentDescription<LoadingScreenView>& description);

    /// The share of loading done, shown as up to 93 per cent.
    void UpdatePreloadPercent(float ratio);
    /// One step further, up to 100; the text names the step for the log only.
    void UpdateStatusPercent(std::string_view text);
    int Percent() const { return _statusPercent; }
    const std::string& CurrentTip() const;
    const std::vector<std::string>& Tips() const { return _preloaderTexts; }

protected:
    // On creation rather than at the first update: the loader and the start-up report to it before then.
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void UpdateProgressBar();
    void ShowPercent();
    engine::Task<> RotateTips();

    engine::Ref<engine::Node> _progressBar;
    engine::Ref<engine::ui::Text> _status;
    engine::Ref<engine::ui::Text> _preloaderText;
    std::vector<std::string> _preloaderTexts{
        "The oldest known name of dominoes is 'Pupai'",
        "Domino tiles can be used to play hundreds of different games!",
        "A double 6 deck has 28 tiles. A double 12 deck has 91!",
        "The world record for the longest domino toppling structure is set at 4,345,027!",
    };
    std::size_t _tip = 0;
    int _statusPercent = 0;
};

} // namespace zuviva
