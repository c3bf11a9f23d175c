/*
 * Exercises the listener registry and reports memory, with log lines as its results. `OnCreated`
 * builds the callbacks, and `OnEnabled` registers them and then raises the events while switching
 * handlers off one by one. The button actions turn the click handler on and off, or create and
 * unload content and log how the heap changed. The collect flag is shared with the app's views.
 */
#include "ui/views/CommonTester.h"

#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/controls/Selectable.h"
#include "ui/views/BgViewBehaviour.h"

#include <malloc.h>

#include <exception>

namespace zuviva {

void CommonTester::Describe(engine::ComponentDescription<CommonTester>& description) {
    description.Field("btn", &CommonTester::btn)
        .Field("res", &CommonTester::res)
        .Action("AddBtn", &CommonTester::AddBtn)
        .Action("RemoveBtn", &CommonTester::RemoveBtn)
        .Action("Load", &CommonTester::Load)
        .Action("LoadCreate", &CommonTester::LoadCreate)
        .Action("Unload", &CommonTester::Unload);
}

void CommonTester::OnCreated() {
    // Named once for the lookups by name; the registry resolves the member on whichever tester it is given.
    static const bool named = [] {
        EventAccess::Register("someEvent", &CommonTester::someEvent, EventAccess::Kind::Field);
        EventAccess::Register("someStringEvent", &CommonTester::someStringEvent, EventAccess::Kind::Field);
        return true;
    }();
    (void)named;
    listen = [] { engine::LogInfo("{} invoked:", engine::Time::FrameCount()); };
    // The callbacks are kept as members so that `Enable` and `Disable` can later be given the same
    // ones that were added.
    _onEvent = Callback<std::string>::Bind(this, &CommonTester::OnEvent);
    _onButtonClick = Callback<>::Bind(this, &CommonTester::OnButtonClick);
}

void CommonTester::OnEnabled() {
    engine::LogInfo("foo");
    handlers.Add(someEvent, listen);
    handlers.Add(someStringEvent, _onEvent);
    // A press goes through `_btnClick` instead of straight to `OnButtonClick`, so the registry can
    // switch the reaction off while the button's own subscription stays.
    if (auto button = btn.Lock())
        button->clicked.Subscribe(*this, [event = _btnClick] { event.Invoke(); });
    handlers.Add(_btnClick, _onButtonClick);

    // Not owning: the registry is this tester's own, and its slots go when it is disabled.
    const std::shared_ptr<CommonTester> self(std::shared_ptr<void>(), this);
    // Each registration is tried by itself, so that one that throws is logged and the next still
    // runs.
    auto attempt = [](const auto& add) {
        try {
            add();
        } catch (const std::exception& error) {
            engine::LogError("{}", error.what());
        }
    };
    attempt([&] {
        ListenersExtensions::Add<>(handlers, self, "someEvent",
                                   Callback<>::Bind(this, &CommonTester::MyDynamicCallback));
    });
    // These two are meant to fail: the member takes a text, and the second name is misspelt.
    attempt([&] {
        ListenersExtensions::Add<>(handlers, self, "someStringEvent",
                                   Callback<>::Bind(this, &CommonTester::MyDynamicCallback));
    });
    attempt([&] {
        ListenersExtensions::Add<>(handlers, self, "someEven",
                                   Callback<>::Bind(this, &CommonTester::MyDynamicCallback));
    });
    attempt([&] {
        ListenersExtensions::Add<std::string>(
            handlers, self, "someStringEvent",
            Callback<std::string>::Bind(this, &CommonTester::MyDynamicCallbackString));
    });

    // The first two calls run with the handlers enabled. After `listen` is disabled, "Bar" still
    // goes to `_onEvent`, while `someEvent` is left with `MyDynamicCallback`. Once `_onEvent` is
    // off too, "Nooo" is left to `MyDynamicCallbackString`.
    someEvent.Invoke();
    someStringEvent.Invoke("Foo");
    handlers.Disable(listen);
    someStringEvent.Invoke("Bar");
    someEvent.Invoke();
    handlers.Disable(_onEvent);
    someStringEvent.Invoke("Nooo");
}

void CommonTester::OnDisabled() {
    // Clears the registrations, as the next enable adds them all again.
    handlers.Remove();
}

void CommonTester::OnEvent(const std::string& text) {
    engine::LogInfo("{} invoked:{}", engine::Time::FrameCount(), text);
}

void CommonTester::OnButtonClick() {
    engine::LogInfo("Click");
}

void CommonTester::MyDynamicCallback() {
    engine::LogInfo("{} invoked:DynamicGI callback", engine::Time::FrameCount());
}

void CommonTester::MyDynamicCallbackString(const std::string& text) {
    engine::LogInfo("{} invoked:DynamicGI callback:{}", engine::Time::FrameCount(), text);
}

void CommonTester::AddBtn() {
    handlers.Enable(_onButtonClick);
}

void CommonTester::RemoveBtn() {
    handlers.Disable(_onButtonClick);
}

bool CommonTester::collecting() const {
    return BgViewBehaviour::Collect;
}

void CommonTester::SetGC(bool collect) {
    // This is the flag of `BgViewBehaviour` itself, so it also changes the sweep that follows
    // destroyed views, not only `Unload`.
    BgViewBehaviour::Collect = collect;
}

std::int64_t CommonTester::AllocatedMebibytes() {
    const auto info = mallinfo2();
    // Large blocks that malloc maps separately are not part of `uordblks`, so `hblkhd` is added.
    // The shift rounds down to whole mebibytes: 5,000,000 bytes give 4.
    return static_cast<std::int64_t>((info.uordblks + info.hblkhd) >> 20);
}

void CommonTester::Load() {
    (void)ReportMemory(AllocatedMebibytes());
}

void CommonTester::LoadCreate() {
    // Measured before the instance is made, so that its memory counts as growth. Without an app or
    // a template name nothing is made, but the report still runs.
    const auto start = AllocatedMebibytes();
    if (auto* app = engine::Application::Current(); app && !res.empty())
        app->Library().Instantiate(res, GetNode());
    (void)ReportMemory(start);
}

void CommonTester::Unload() {
    const auto start = AllocatedMebibytes();
    // Runs the unloading at once, without the frame's wait of `Clean`. The test is needed because
    // calling an empty `std::function` throws.
    if (BgViewBehaviour::unloadUnusedAssets)
        BgViewBehaviour::unloadUnusedAssets(BgViewBehaviour::Collect);
    (void)ReportMemory(start);
}

engine::Task<> CommonTester::ReportMemory(std::int64_t start) {
    // Waits two frames before measuring again, so work finished in between is included. The logged
    // difference is negative when memory was given back, and as both figures are rounded down, a
    // small change can show as 0 or as a whole mebibyte.
    co_await engine::NextFrame(DestroyToken());
    co_await engine::NextFrame(DestroyToken());
    engine::LogInfo("{}", AllocatedMebibytes() - start);
}

} // namespace zuviva
