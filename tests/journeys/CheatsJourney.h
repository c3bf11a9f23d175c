#pragma once

#include "qa/DebugOptions.h"
#include "tests/journeys/SandboxJourney.h"

#include "engine/ui/controls/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace zuviva::testing {

/// A test build against a sandbox that takes the cheats.
class CheatsJourney : public SandboxJourney {
protected:
    void SetUp() override {
        SandboxJourney::SetUp();
        Main::SetTestBuild(true);
    }
    bool Cheats() const override { return true; }

    /// How many cheat messages of that code and items the app has sent.
    std::size_t SentCheats(std::string_view code, std::string_view params) const {
        const std::string message = fmt::format("code={}, params={}]", code, params);
        return static_cast<std::size_t>(std::ranges::count_if(journey->LogLines(), [&](const std::string& line) {
            return line.contains("SEND ") && line.contains(message);
        }));
    }

    /// Opens the options panel from its switch beside the debug switch.
    void OpenOptions(engine::Journey& j) {
        j.WaitFor("OptionsSwitch");
        j.Tap("OptionsSwitch");
        j.WaitUntil([] { return DebugOptions::Current() && DebugOptions::Current()->IsShown(); }, "the options panel");
        j.Wait(engine::Seconds(0.5));
    }

    /// Scrolls the list until the row of the option sits in its middle part, and gives the row.
    engine::Ref<engine::Node> Reveal(engine::Journey& j, std::string_view option) {
        const std::string path = "OptionsList/OptionsViewport/Rows/" + std::string(option) + " Row";
        for (int drag = 0; drag < 30; ++drag) {
            auto row = j.Find("OptionsPanel")->Find(path);
            if (!row)
                j.Fail(fmt::format("the panel has no row of {}", option));
            const auto list = j.ScreenCentre(*j.Find("OptionsViewport"));
            const float offset = list.y - j.ScreenCentre(*row).y;
            if (std::abs(offset) < 150)
                return row;
            // Slowly, and then a wait for the list to come to rest, as a player waits before picking a row: a press
            // on a list still gliding only stops it.
            j.DragOver(list, list + glm::vec2(0, std::clamp(offset, -200.0F, 200.0F)), engine::Seconds(0.5));
            const auto scroll = j.Find("OptionsList")->GetComponent<engine::ui::ScrollView>();
            j.WaitUntil([&scroll] { return !scroll->CatchesPress(); }, "the options list to come to rest",
                        engine::Seconds(5));
        }
        j.Fail(fmt::format("the row of {} stays out of sight", option));
    }

    /// Taps a control of an option's row: its button, or its minus, plus or value.
    void TapIn(engine::Journey& j, std::string_view option, std::string_view control) {
        auto node = Reveal(j, option)->FindDescendant(control);
        ASSERT_TRUE(node) << control;
        j.TapAt(j.ScreenCentre(*node));
    }
};

/// A test build in the lobby, with the debug view's pages that features and the cheats add.
class CheatPagesJourney : public CheatsJourney {
protected:
    void OpenPage(engine::Journey& j, std::string_view tab) {
        j.WaitFor("DebugToggle");
        if (!j.FindVisible("DebugView"))
            j.Tap("DebugToggle");
        j.WaitFor("DebugView");
        j.TapAt(j.ScreenCentre(*j.Find("DebugView")->FindDescendant("Tabs")->FindChild(tab)));
        j.Wait(engine::Seconds(0.5));
    }
    engine::Ref<engine::Node> Page(engine::Journey& j, std::string_view name) {
        return j.Find("DebugView")->FindChild("Pages")->FindChild(name);
    }
};

} // namespace zuviva::testing
