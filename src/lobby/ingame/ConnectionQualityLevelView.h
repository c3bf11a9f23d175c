#pragma once

#include <memory>
#include <string>

#include "engine/async/Event.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Image;
}

namespace zuviva {

class CommsModel;

/// The match screen's signal bars: one picture per level of the connection meter, so that a line that goes slow or
/// silent shows before the app drops it.
class ConnectionQualityLevelView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<ConnectionQualityLevelView>& description);

    /// The running app's model when none is given.
    void SetModel(std::shared_ptr<CommsModel> model);
    void UpdateConnectionLevel();
    /// The picture shown now; empty before the first.
    const std::string& ShownFrame() const { return _shown; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    /// The pictures of levels 0 up, separated by ";".
    std::string _level_frames;
    engine::Ref<engine::ui::Image> _level_mc;

    std::shared_ptr<CommsModel> _model;
    engine::SubscriptionId _subscription = 0;
    std::string _shown;
};

} // namespace zuviva
