#pragma once

#include "common/events/Listeners.h"
#include "common/events/UiEvent.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace engine::ui {
class Button;
}

namespace zuviva {

/// A workbench for the listener registry and the asset sweep, to be placed in a scene by hand: when enabled it
/// attaches listeners by field and by name, raises its events and logs what arrives; its actions, bound to
/// buttons, switch the button's listener, the sweep's collection and report what loading a template costs.
class CommonTester final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<CommonTester>& description);

    void AddBtn();
    void RemoveBtn();
    bool collecting() const;
    void SetGC(bool collect);
    void Load();
    void LoadCreate();
    void Unload();

    CallbackList<> someEvent;
    CallbackList<std::string> someStringEvent;
    Callback<> listen;
    Listeners handlers;
    std::string res;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    static std::int64_t AllocatedMebibytes();
    void OnEvent(const std::string& text);
    void OnButtonClick();
    void MyDynamicCallback();
    void MyDynamicCallbackString(const std::string& text);
    engine::Task<> ReportMemory(std::int64_t start);

    engine::Ref<engine::ui::Button> btn;
    /// The button's click, as an event that the registry can hold.
    UiEvent<> _btnClick;
    Callback<std::string> _onEvent;
    Callback<> _onButtonClick;
};

} // namespace zuviva
