/*
 * Drives the developer overlay in three parts: a switch that creates and destroys the panel, the
 * panel itself, and a frame counter. The switch restores its state from the stored settings, so a
 * panel left open comes back with the next start. As it is created, the panel merges the templates
 * registered through AddPage into its own tabs and pages; enabling it then wires the tabs and
 * shows the general page. Its buttons act on the connection through the app's controller and do
 * nothing while there is none.
 */
#include "core/views/BgDebugger.h"

#include "common/timers/Timer.h"
#include "comms/connection/CommsController.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/startup/BgInitParams.h"
#include "core/config/BgConsts.h"
#include "core/views/AppScenes.h"
#include "core/views/SendLogView.h"
#include "engine/app/Application.h"
#include "engine/app/FramePacing.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/Text.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

namespace zuviva {

void BgDebugger::Describe(engine::ComponentDescription<BgDebugger>& description) {
    description.Required("_debugViewToggle", &BgDebugger::_debugViewToggle);
}

void BgDebugger::OnCreated() {
    // The view root exists before the start-up sets the environment, so the launch decides here.
    if (!Main::IsTestBuild() && Bg::consts().IsProduction()) {
        // The destroy request is what OnEnabled tests for, so a switch on its way out neither
        // subscribes nor writes its setting.
        if (auto node = GetNode().Lock())
            node->Destroy();
        return;
    }
    // Only a stored 1 counts as on. This class has not subscribed to the toggle yet, so the panel
    // is not opened from here; OnEnabled reads the state and does that.
    _debugViewToggle->SetIsOn(engine::Service<engine::StoredSettings>().GetInt(StatsKey) == 1, false);
}

void BgDebugger::OnEnabled() {
    auto toggle = _debugViewToggle.Lock();
    if (!toggle || IsDestroyRequested())
        return;
    toggle->valueChanged.Subscribe(*this, [this](bool value) { OnDebugToggle(value); });
    // Applies the restored state by hand, since it was set before the subscription existed. When
    // the switch is enabled again with its panel still there, this builds no second one.
    OnDebugToggle(toggle->IsOn());
}

// Can be called repeatedly with the same value: on with a panel present keeps that panel, off
// without one just leaves the reference empty. The setting is written in either case.
void BgDebugger::OnDebugToggle(bool value) {
    if (!value) {
        if (auto view = _debugView.Lock())
            view->Destroy();
        // Emptied at once, so that turning the switch on again builds a new panel whatever moment
        // the old node really goes.
        _debugView = {};
    } else if (!_debugView) {
        // Built at once, so a panel can never arrive after the switch has been turned off again.
        if (auto* app = engine::Application::Current())
            _debugView = app->Library().Instantiate(PANEL_TEMPLATE, GetNode());
    }
    engine::Service<engine::StoredSettings>().SetInt(StatsKey, value ? 1 : 0);
}

void BgDebugView::Describe(engine::ComponentDescription<BgDebugView>& description) {
    // _stats and _intervalInput are checked before each use, so a panel without them still works,
    // and a _timerInterval that is not given stays at 1.
    description.Action("DeleteAllSettings", &BgDebugView::DeleteAllSettings)
        .Action("SimulateDisconnectReconnect", &BgDebugView::SimulateDisconnectReconnect)
        .Action("Disconnect", &BgDebugView::Disconnect)
        .Action("Reconnect", &BgDebugView::Reconnect)
        .Action("LogConnection", &BgDebugView::LogConnection)
        .Action("OpenSendLog", &BgDebugView::OpenSendLog)
        .Action("StartTimer", &BgDebugView::StartTimer)
        .Action("StopTimer", &BgDebugView::StopTimer)
        .Field("_stats", &BgDebugView::_stats)
        .Field("_timerInterval", &BgDebugView::_timerInterval)
        .Field("_intervalInput", &BgDebugView::_intervalInput);
}

namespace {

// A static inside the function exists from the first call on, so pages can be registered from
// anywhere, even during static initialisation. The list is shared by all panels and outlives them.
std::vector<std::string>& AddedPages() {
    static std::vector<std::string> templates;
    return templates;
}

} // namespace

// The order of registration becomes the order of the added pages. A panel reads the list once, in
// OnCreated, so a page added while one is open appears in the next.
void BgDebugView::AddPage(std::string pageTemplate) {
    auto& templates = AddedPages();
    if (std::ranges::find(templates, pageTemplate) == templates.end())
        templates.push_back(std::move(pageTemplate));
}

// Works in two passes: first the added templates are taken apart into the panel's own containers,
// then the page list is built from the children of "Pages", which treats built-in and added pages
// alike.
void BgDebugView::OnCreated() {
    if (auto stats = _stats.Lock())
        stats->SetActive(false);
    auto node = GetNode().Lock();
    // Each added page's tab joins the row and its content the pages, under the page's name.
    const auto tabs = node->Find("Tabs");
    const auto contents = node->Find("Pages");
    auto* app = engine::Application::Current();
    for (const auto& pageTemplate : AddedPages()) {
        // Without a place to put them, the added pages are left out; the passes below cope with
        // missing containers too.
        if (!app || !tabs || !contents)
            break;
        // The instance is just a carrier: its two parts move out and the root is destroyed
        // afterwards. A template lacking either part costs its own page and not the ones after it.
        const auto added = app->Library().Instantiate(pageTemplate, node);
        const auto tab = added ? added->FindChild("Tab") : engine::Ref<engine::Node>{};
        const auto content = added ? added->FindChild("Page") : engine::Ref<engine::Node>{};
        if (!tab || !content) {
            engine::LogError("The debug page {} has no Tab or no Page", pageTemplate);
            if (added)
                added->Destroy();
            continue;
        }
        // Both parts take the root's name, because the pass below pairs them by it: a root named
        // "Cheats" yields "Tabs/Cheats" and a page "Cheats". They must be moved before the root is
        // destroyed, or they would go with it.
        for (const auto& [part, parent] : {std::pair{tab, tabs}, std::pair{content, contents}}) {
            part->SetName(added->Name());
            part->SetParent(parent, false);
        }
        added->Destroy();
    }
    for (const auto& content : contents ? contents->Children() : std::vector<engine::Ref<engine::Node>>{}) {
        const auto tab = node->Find("Tabs/" + content->Name());
        // A page without a tab stays in the list with an empty button. OnEnabled skips that
        // button, so no click leads to the page, but SetPage still hides it with the others.
        pages.push_back({.page = content->Name(),
                         .btn = tab ? tab->GetComponent<engine::ui::Button>() : engine::Ref<engine::ui::Button>(),
                         .obj = content});
    }
    // A tab without a page has no place in the panel.
    if (tabs)
        for (const auto& tab : tabs->Children())
            if (std::ranges::none_of(pages, [&tab](const PageObject& entry) { return entry.page == tab->Name(); }))
                tab->SetActive(false);
}

// Shows the pages whose name matches and hides the rest, so a name that matches none leaves the
// panel empty.
void BgDebugView::SetPage(std::string_view page) {
    for (const auto& entry : pages)
        if (auto content = entry.obj.Lock())
            content->SetActive(entry.page == page);
}

void BgDebugView::OnEnabled() {
    if (auto stats = _stats.Lock())
        stats->SetActive(true);
    SetPage(GENERAL_PAGE);
    for (const auto& entry : pages)
        if (auto tab = entry.btn.Lock()) {
            // Cleared first, so that hiding and showing the panel does not stack a second handler
            // on the tab. This also drops handlers that others have added to it.
            tab->clicked.Clear();
            tab->clicked.Subscribe(*this, [this, page = entry.page] { SetPage(page); });
        }
    if (auto input = _intervalInput.Lock())
        _intervalEdited =
            input->endEdit.Subscribe(*this, [this](const std::string& value) { SetTimerInterval(value); });
}

void BgDebugView::OnDisabled() {
    if (auto stats = _stats.Lock())
        stats->SetActive(false);
    // Hiding the panel stops its test timer; showing it again does not start it.
    Timer::Dispose(_timer);
    // The exchange empties the stored id as it is used, so the same subscription is not removed
    // twice.
    if (auto input = _intervalInput.Lock(); input && _intervalEdited)
        input->endEdit.Unsubscribe(*std::exchange(_intervalEdited, std::nullopt));
}

// The running timer goes before the interval is checked, so a start with an interval of 0 stops
// the old timer and starts nothing.
void BgDebugView::StartTimer() {
    Timer::Dispose(_timer);
    if (_timerInterval <= 0) {
        engine::LogError("_timerInterval must be > 0. got:{}", _timerInterval);
        return;
    }
    Bg::Report(fmt::format("Starting Timer with interval:{}", _timerInterval));
    _timer = Timer::Create(_timerInterval, 0);
    _timer->TieTo(*this);
    // The callback reads the member instead of capturing the shared pointer, which would let the
    // timer keep itself alive through its own callback.
    _timer->onRepeat.Add(Callback<>::Owned(*this, [this] {
        if (_timer)
            Bg::Report("Test TImer interval. " + _timer->ToString());
    }));
    _timer->Start();
}

void BgDebugView::StopTimer() {
    Bg::Report("Stop Timer");
    Timer::Dispose(_timer);
}

// The whole text has to be a number: "2.5" is taken, while "2.5s", " 2" and an empty text are
// refused. Zero and negative numbers pass here and are turned down by StartTimer. A running timer
// keeps its interval until the next StartTimer.
void BgDebugView::SetTimerInterval(std::string_view value) {
    float interval = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), interval);
    if (error != std::errc{} || end != value.data() + value.size() || value.empty()) {
        engine::LogError("Failed to SetTimerInterval with value:{}", value);
        return;
    }
    _timerInterval = interval;
    Bg::Report(fmt::format("Timer interval set to:{}", _timerInterval));
}

bool BgDebugView::IsTimerRunning() const {
    return _timer && _timer->isRunning();
}

// The switch's own StatsKey is among the stored settings; it is written again the next time the
// switch is toggled or enabled.
void BgDebugView::DeleteAllSettings() {
    Bg::Report("BgDebugView deletes every stored setting");
    engine::Service<engine::StoredSettings>().DeleteAll();
}

void BgDebugView::SimulateDisconnectReconnect() {
    if (Bg::HasC())
        Bg::C().comms->SimulateDisconnectReconnect();
}

void BgDebugView::Disconnect() {
    if (Bg::HasC())
        Bg::C().comms->SimulateDisconnect();
}

void BgDebugView::Reconnect() {
    if (Bg::HasC())
        Bg::C().comms->BeginReconnect();
}

void BgDebugView::OpenSendLog() {
    // On the canvas that carries the switch, above it and the panel, so that it covers the screen and stays when the
    // panel goes.
    auto canvas = GetNode().Lock()->GetComponentInParent<engine::ui::Canvas>();
    // A panel with no canvas above it carries the view on its own node.
    std::ignore = SendLogView::CreateAsync(canvas ? canvas->GetNode() : GetNode());
}

void BgDebugView::LogConnection() {
    if (!Bg::HasC())
        return;
    engine::LogInfo("BgDebugView Comms:{}", Bg::C().comms->ToString());
    const auto& urls = Bg::initParams().params.urls;
    const auto environment = Bg::consts().Environment();
    const auto& overrideIndex = Bg::M().comms->qaOverrideIndex;
    engine::LogInfo("urlConfigName:{} urls:{}", urls.SelectedName(environment, overrideIndex),
                    urls.Select(environment, overrideIndex).ToString());
}

void BgDebugStats::Describe(engine::ComponentDescription<BgDebugStats>& description) {
    description.Required("_text", &BgDebugStats::_text);
}

namespace {

/// The frames that ended in a picture so far: those the paced loop drew, or every frame where nothing paces them.
std::uint64_t FramesShown(std::uint64_t updates) {
    // The pacer's count is a running total that does not start at zero with an interval, so
    // callers must compare two readings.
    return engine::Pacing::On() ? engine::Pacing::Pacer().DrawnFrames() : updates;
}

} // namespace

void BgDebugStats::OnEnabled() {
    _elapsed = 0;
    _updates = 0;
    // Read after _updates is reset, because without pacing the count is _updates itself.
    _shownAtStart = FramesShown(_updates);
    _text->SetText("FPS --");
}

void BgDebugStats::OnUpdate(float /*deltaSeconds*/) {
    // Real time, so that a slowed or paused game clock does not hide a slow frame.
    _elapsed += static_cast<float>(engine::Time::UnscaledDeltaTime().count());
    ++_updates;
    if (_elapsed < UPDATE_INTERVAL)
        return;
    // The rate of the pictures shown, which a screen at rest lowers, and the time the app's frames take between them.
    const auto shown = FramesShown(_updates);
    // With 30 updates in 0.5 s, 12 of them drawn, this gives 12 / 0.5 = 24 FPS and 1000 * 0.5 / 30
    // = 16.7 ms. Neither division can meet a zero: the interval has passed and this update is
    // already counted.
    const float fps = static_cast<float>(shown - _shownAtStart) / _elapsed;
    const float frameMs = 1000.0f * _elapsed / static_cast<float>(_updates);
    _text->SetText(fmt::format("FPS {:.0f}  {:.1f} ms", fps, frameMs));
    _elapsed = 0;
    _updates = 0;
    // Has to follow the reset of _updates. Without pacing, a start taken from the old count would
    // exceed the next readings, and the unsigned difference would wrap around.
    _shownAtStart = FramesShown(_updates);
}

} // namespace zuviva
