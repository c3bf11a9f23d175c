#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {
class Text;
}

namespace zuviva {

/// The badge of builds that talk to test servers: "QA MODE" with the QA server it follows, or "DEV MODE" on
/// staging. In production it stays hidden.
class DevModePanel final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<DevModePanel>& description);

    void OnQAEnvChanged(int index);

    float updateInterval = 0.5f;
    float accum = 0;
    int frames = 0;
    float timeleft = 0;

protected:
    void OnStart() override;

private:
    engine::Ref<engine::ui::Text> m_mode_text;
    engine::Ref<engine::ui::Text> m_fps_text;
    engine::Ref<engine::ui::Text> m_qa_server_text;
};

} // namespace zuviva
