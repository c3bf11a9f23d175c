/*
 * Shows the connection meter's level as one sprite out of a list held in a single string. Enabling
 * finds a model, subscribes to its level changes and draws at once; disabling ends the
 * subscription but keeps the model for the next enable.
 */
#include "lobby/ingame/ConnectionQualityLevelView.h"

#include <algorithm>

#include "common/text/StringExtensions.h"
#include "comms/connection/CommsModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "engine/ui/graphics/Image.h"

namespace zuviva {

void ConnectionQualityLevelView::Describe(engine::ComponentDescription<ConnectionQualityLevelView>& description) {
    description.Required("_level_frames", &ConnectionQualityLevelView::_level_frames)
        .Required("_level_mc", &ConnectionQualityLevelView::_level_mc);
}

void ConnectionQualityLevelView::SetModel(std::shared_ptr<CommsModel> model) {
    // Must come before the assignment: the subscription belongs to the old model, and once that is
    // replaced its handler can no longer be removed.
    OnDisabled();
    _model = std::move(model);
    if (IsActiveAndEnabled())
        OnEnabled();
}

void ConnectionQualityLevelView::OnEnabled() {
    // Only a running app's model: reading the locator would make one.
    if (!_model && Bg::HasC())
        _model = Bg::M().comms;
    if (!_model)
        return;
    _subscription = _model->onConnectionLevelChanged.Subscribe(*this, [this](int) { UpdateConnectionLevel(); });
    UpdateConnectionLevel();
}

void ConnectionQualityLevelView::OnDisabled() {
    if (_model && _subscription != 0)
        _model->onConnectionLevelChanged.Unsubscribe(_subscription);
    _subscription = 0;
}

void ConnectionQualityLevelView::UpdateConnectionLevel() {
    if (!_model)
        return;
    const auto frames = StringExtensions::Split(_level_frames, ";");
    if (frames.empty())
        return;
    const int last = static_cast<int>(frames.size()) - 1;
    // Levels outside the list take the nearest end: with three frames, level 5 gives index 2 and
    // level -1 gives index 0.
    const auto& frame = frames[static_cast<std::size_t>(std::clamp(_model->ConnectionMeterLevel(), 0, last))];
    if (frame == _shown)
        return;
    _shown = frame;
    _level_mc->SetSprite(frame);
}

} // namespace zuviva
