#pragma once

#include "ui/widgets/ProgressBar.h"

namespace engine {
class Node;
}

namespace zuviva {

/// A feature's bar of a UI rectangle: the toolkit's bar with ends that content may fix, an upright variant, and a
/// log line for a value out of range.
class FeatureProgressBar : public ProgressBar {
public:
    static void Describe(engine::ComponentDescription<FeatureProgressBar>& description);

    engine::Ref<engine::ui::Text> txtField() const { return _txtField; }

    bool vertical = false;

protected:
    float EmptyPosition() const override;
    float FullPosition() const override { return _overrideMaxPos ? _maxPosValue : 0; }
    float ReadPosition() const override;
    void WritePosition(float position) override;
    void OnOutOfRange(float value) const override;

private:
    bool _overrideMaxPos = false;
    float _maxPosValue = 0;
    bool _overrideMinPos = false;
    float _minPosValue = 0;
};

/// The same bar for a picture in the feature's scene: a transform slides between two local places, silently
/// clamping what it is given.
class SpriteProgressBar : public ProgressBar {
public:
    static void Describe(engine::ComponentDescription<SpriteProgressBar>& description);

protected:
    float EmptyPosition() const override { return _minPosValue; }
    float FullPosition() const override { return _maxPosValue; }
    float ReadPosition() const override;
    void WritePosition(float position) override;

private:
    engine::Ref<engine::Node> _sprite;
    float _minPosValue = 0;
    float _maxPosValue = 1;
    bool _vertical = false;
};

} // namespace zuviva
