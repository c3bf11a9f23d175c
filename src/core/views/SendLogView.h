#pragma once

#include "engine/scene/Component.h"

#include <string_view>

namespace engine::ui {
class Button;
class InputField;
} // namespace engine::ui

namespace zuviva {

/// Where a tester types what went wrong and sends it, with the device, the app's state and the rolling log, to the
/// error logger. It closes at once; the upload goes on without it.
class SendLogView final : public engine::Component {
public:
    static constexpr std::string_view TEMPLATE = "core/send_log";

    static void Describe(engine::ComponentDescription<SendLogView>& description);
    /// The view, made under `parent`; none when the template cannot be made.
    static engine::Ref<SendLogView> CreateAsync(engine::Ref<engine::Node> parent);

    void OnSendBtnClick();
    void Close();
    /// Forgets every downloaded bundle, so that the next use fetches it again.
    void ClearAssetBundleCache();

protected:
    void OnEnabled() override;

private:
    engine::Ref<engine::ui::InputField> _inputText;
    engine::Ref<engine::ui::Button> _sendBtn;
    engine::Ref<engine::ui::Button> _closeBtn;
};

} // namespace zuviva
