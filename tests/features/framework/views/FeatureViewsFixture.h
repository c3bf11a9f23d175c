/*
 * Gives the feature view tests a live canvas, a host that records requests, and a way to fill
 * component fields without content files. A test builds nodes under the canvas, binds fields
 * through the component registry, hands the host to a view, and then moves the simulated clock and
 * reads calls, errors or positions. The host really runs routines on a cancellation source, so
 * stopping it has an effect on deliveries under way. Screen size is kept in both the Ui service
 * and AppTools, and the two have to agree.
 */
#pragma once

#include "common/frame/AppTools.h"
#include "economy/goods/framework/QuorvaleGoodsList.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/object/Service.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "features/framework/host/base/IBaseFeature.h"
#include "tests/engine/anim/AnimFixture.h"

#include <string>
#include <vector>

namespace zuviva {

/// A host that notes what the feature views ask of it.
class RecordingHost : public IBaseFeature {
public:
    void PopulateGoods(const engine::Ref<engine::Node>& container, const QuorvaleGoodsList&,
                       eGoodsPrize prize) override {
        // Both overloads write the same form, "goods", then the prize or location, then the
        // container's name, as in "goods purchaseSuccessful Goods". An empty container is noted as
        // "none" and not dereferenced.
        calls.push_back("goods " + std::string(GoodsPrizeName(prize)) + " " + (container ? container->Name() : "none"));
    }
    void PopulateGoods(const engine::Ref<engine::Node>& container, const QuorvaleGoodsList&,
                       const std::string& location) override {
        calls.push_back("goods " + location + " " + (container ? container->Name() : "none"));
    }
    /// Half a second of delivery.
    Routine DeliverGoods(const engine::Ref<engine::Node>&, const QuorvaleGoodsList&) override {
        // Noted when the routine is requested, not when it runs, so counting "deliver" counts
        // requests.
        calls.push_back("deliver");
        // The lambda captures nothing and only passes the token on to a static coroutine, so no
        // coroutine depends on the lambda's lifetime.
        return Routine([](engine::CancellationToken token) { return HalfASecond(std::move(token)); });
    }
    // Takes the token by value, so the coroutine's own frame keeps it for the whole wait. A
    // reference could dangle once the caller returned.
    static engine::Task<> HalfASecond(engine::CancellationToken token) {
        co_await engine::Delay(engine::Seconds(0.5), std::move(token));
    }
    void UpdateGoods(const QuorvaleGoodsList&) override {}
    // Only this overload is noted; the one with arguments leaves no trace in `calls`.
    void LocaliseText(const engine::Ref<engine::ui::Text>& text, const std::string& key) override {
        calls.push_back("text " + key);
    }
    void LocaliseText(const engine::Ref<engine::ui::Text>&, const std::string&,
                      const std::vector<std::string>&) override {}
    void SetTimerText(const engine::Ref<engine::ui::Text>&, int) override {}
    void CountNumbers(const engine::Ref<engine::ui::Text>&, std::int64_t, std::int64_t, float, const std::string&,
                      const std::string&) override {}
    void PlaySound(const std::string& clipName, bool) override { calls.push_back("sound " + clipName); }
    void PlaySound(const std::shared_ptr<const engine::AudioClip>&, bool) override {}
    void StopSound(const std::string&) override {}
    void StopSound(const std::shared_ptr<const engine::AudioClip>&) override {}
    void ReportEvent(const std::string&, const EventParameters&, std::optional<int>) override {}
    void LockComms() override {}
    void UnlockComms() override {}
    bool LoadKeyValue(const std::string&) override { return false; }
    void SaveKeyValue(const std::string&, bool) override {}
    int LoadIntValue(const std::string&) override { return 0; }
    void SaveIntValue(const std::string&, int) override {}
    float LoadFloatValue(const std::string&) override { return 0; }
    void SaveFloatValue(const std::string&, float) override {}
    // Starts the routine at once on the current source's token and keeps its task, so it stays
    // alive without the caller holding it. The handle is the count after adding, so the first is
    // 1. StopCoroutine ignores handles, so a test that needs to end a routine has to use
    // StopAllCoroutines.
    RoutineHandle StartCoroutine(Routine routine) override {
        running.push_back(routine(stop.Token()));
        return {running.size()};
    }
    void StopCoroutine(RoutineHandle) override {}
    void StopAllCoroutines() override {
        stop.Cancel();
        // A cancelled source can't be used again: without a fresh one, every routine started
        // afterwards would begin already cancelled.
        stop = engine::CancellationSource();
    }

    std::vector<std::string> calls;
    std::vector<engine::Task<>> running;
    engine::CancellationSource stop;
};

/// Sets a component's field from the text content would give it; a node reference finds `node`.
template <typename C>
void BindField(C& component, std::string_view field, std::string_view text, engine::Ref<engine::Node> node = {}) {
    // Answers the lookups a field makes while it is bound. A node lookup ignores the name and
    // returns the given node, or null when none was given; actions come back empty, and every
    // asset counts as present.
    struct Binder : engine::BindContext {
        engine::Ref<engine::Node> node;
        std::shared_ptr<engine::Node> FindNode(std::string_view) override { return node.Lock(); }
        engine::Action FindAction(std::string_view) override { return {}; }
        bool HasAsset(std::string_view, std::string_view) override { return true; }
    } binder;
    binder.node = std::move(node);
    // Both lookup results are used unchecked, so the component type must be registered and the
    // field name must match its registered spelling before this is called.
    engine::ComponentRegistry::Find(typeid(C))->FindField(std::string(field))->bind(component, text, binder);
}

/// A live overlay canvas of 1280 x 720 on a simulated clock whose frames run the scene, the waits and the tweens.
class FeatureViewsTest : public engine::testing::AnimTest {
protected:
    // The order matters: the base fixture comes first, and the Ui gets its size and is installed
    // before the canvas exists. The closing frame lets the canvas start, so tests begin with a
    // live one.
    void SetUp() override {
        AnimTest::SetUp();
        AppTools::Reset();
        engine::RegisterEngine();
        auto ui = std::make_shared<engine::ui::Ui>();
        ui->SetScreenSize({1280, 720});
        engine::Services::Install(ui);
        // The same 1280 x 720 as given to the Ui; a test that resizes has to change both.
        AppTools::SetScreenSource([] { return AppTools::ScreenSize{1280, 720}; });
        engine::Scene::CreateEmpty("UI");
        canvas = engine::Node::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        RunFrames(1);
    }
    void TearDown() override {
        host.reset();
        AppTools::Reset();
        AnimTest::TearDown();
        // Puts an untouched Ui in place of the one this test used, so its size and state do not
        // reach the next test.
        engine::Services::Install(std::make_shared<engine::ui::Ui>());
    }

    static engine::Ref<engine::Node> Box(std::string name, const engine::Ref<engine::Node>& parent, glm::vec2 size) {
        auto node = engine::Node::Create(std::move(name), parent);
        node->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
        return node;
    }
    /// The error lines that hold `text`.
    int Errors(std::string_view text) const {
        // Counts lines, not matches within a line, by plain substring. "Invalid action index 1"
        // does not match the line for -1, because the minus sign breaks the run of characters.
        return static_cast<int>(std::ranges::count_if(
            errors, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    engine::Ref<engine::Node> canvas;
    // Made anew for each test, as the framework builds a fresh fixture object every time, so
    // `calls` always starts empty.
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};

} // namespace zuviva
