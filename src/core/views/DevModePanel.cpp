/*
 * Picks the badge once, as the scene starts, from the environment the app talks to, and afterwards
 * just keeps the QA server's number current through the state controller's event.
 */
#include "core/views/DevModePanel.h"

#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/storage/StateController.h"
#include "core/views/AppScenes.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"

namespace zuviva {

void DevModePanel::Describe(engine::ComponentDescription<DevModePanel>& description) {
    description.Field("updateInterval", &DevModePanel::updateInterval)
        .Required("m_mode_text", &DevModePanel::m_mode_text)
        .Field("m_fps_text", &DevModePanel::m_fps_text)
        .Required("m_qa_server_text", &DevModePanel::m_qa_server_text);
}

void DevModePanel::OnStart() {
    timeleft = updateInterval;
    auto node = GetNode().Lock();
    // Hidden first, so that the cases below only have to turn it on and an environment without a
    // case stays without a badge.
    node->SetActive(false);
    // The scene starts before the start-up has set the environment: a test build talks to the one a tester chose.
    const auto environment = Main::IsTestBuild() ? Bg::StartEnvironment(true) : Bg::M().Environment;
    switch (environment) {
    case EnvironmentType::QA: {
        node->SetActive(true);
        m_mode_text->SetText("QA MODE");
        auto state = StateController::Instance();
        // The current index is written by hand, as the subscription below covers later changes.
        // Without a state controller the badge reads "ENV: QA-1" and follows nothing.
        OnQAEnvChanged(state ? state->GetQAEnvironment() : 1);
        if (state)
            state->OnQAEnvChanged.Subscribe(*this, [this](int index) { OnQAEnvChanged(index); });
        break;
    }
    case EnvironmentType::Staging:
        node->SetActive(true);
        m_mode_text->SetText("DEV MODE");
        break;
    case EnvironmentType::Production:
        break;
    }
}

void DevModePanel::OnQAEnvChanged(int index) {
    m_qa_server_text->SetText("ENV: QA-" + std::to_string(index));
}

} // namespace zuviva
