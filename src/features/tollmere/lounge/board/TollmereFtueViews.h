#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/tollmere/controllers/TollmereContracts.h"

namespace engine {
class Node;
namespace ui {
class Button;
}
} // namespace engine

namespace zuviva {

/// Shows the main tutorial from the skin once the lounge has loaded, when the server has started one.
class TollmereFtueInitializer : public engine::Component, public ITollmereLoungeModule {
public:
    static void Describe(engine::ComponentDescription<TollmereFtueInitializer>& description) {}

    void SetModel(engine::Ref<ITollmereController> controller) override;
    virtual void TryCreateFtue();
    virtual void CreateFtue();
    engine::Ref<engine::Node> ftueInstance() const { return _ftueInstance; }

protected:
    void OnDestroyed() override;

private:
    void AutoComplete();

    engine::Ref<ITollmereController> _iTollmere;
    engine::Ref<engine::Node> _ftueInstance;
};

/// The main tutorial's screen: its collect button ends the tutorial after a short pause.
class TollmereFtueView : public engine::Component, public ITollmereLoungeModule {
public:
    static constexpr const char* TEXT_X_ROLL = "ftue main free rolls";

    static void Describe(engine::ComponentDescription<TollmereFtueView>& description);

    void SetModel(engine::Ref<ITollmereController> controller) override;

private:
    engine::Task<> CloseRoutine();
    void EndFtue();

    float _afterCollectClickBeforeCloseDuration = 0.3F;
    engine::Ref<engine::ui::Button> _collectButton;
    engine::Ref<ITollmereController> _iTollmere;
    bool _ending = false;
};

} // namespace zuviva
