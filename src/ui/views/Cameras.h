#pragma once

#include "engine/render/camera/Camera.h"
#include "engine/scene/Component.h"

#include <functional>

#include <glm/vec2.hpp>

namespace zuviva {

/// Which of the screen's cameras: the canvases', the board's, the player's hand's, or the one for tiles in flight.
enum class CameraType { UI = 0, Board = 1, Player = 2, Effects = 3 };

class CameraReference;

/// The view root's holder of the screen's four cameras; a slot is empty while its camera is off or gone.
struct Cameras {
    engine::Ref<CameraReference> UIcamera;
    engine::Ref<CameraReference> BoardCamera;
    engine::Ref<CameraReference> PlayerCamera;
    engine::Ref<CameraReference> EffectsCamera;

    /// The slot of a type; null for a value outside the enumeration.
    engine::Ref<CameraReference>* Slot(CameraType type);
};

/// Puts the camera of its object into the view root's holder by its type as it is made, and empties the slot when
/// it is switched off. The lens comes from whoever owns the camera.
class CameraReference : public engine::Component {
public:
    using LensSource = std::function<engine::Camera(glm::ivec2 size)>;

    /// The holder that references fill: the running app's; none outside it.
    static inline std::function<Cameras*()> holder;

    /// A reference on `node`, in its slot at once.
    static engine::Ref<CameraReference> Add(const engine::Ref<engine::Node>& node, CameraType type, LensSource lens);

    CameraType Type() const { return _cameraType; }
    /// The camera as it is now, for a target of `size` pixels.
    engine::Camera Lens(glm::ivec2 size) const { return _lens ? _lens(size) : engine::Camera{}; }

protected:
    void OnDisabled() override;

private:
    void TakeSlot();

    CameraType _cameraType = CameraType::UI;
    LensSource _lens;
};

} // namespace zuviva
