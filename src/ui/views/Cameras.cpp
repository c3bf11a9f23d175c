/*
 * Keeps the current reference for each camera type in the holder that the `holder` function
 * supplies. `Add` fills the slot and `OnDisabled` empties it; with no holder, both leave the slots
 * alone.
 */
#include "ui/views/Cameras.h"

#include "engine/scene/Node.h"

namespace zuviva {

engine::Ref<CameraReference>* Cameras::Slot(CameraType type) {
    switch (type) {
    case CameraType::UI:
        return &UIcamera;
    case CameraType::Board:
        return &BoardCamera;
    case CameraType::Player:
        return &PlayerCamera;
    case CameraType::Effects:
        return &EffectsCamera;
    }
    return nullptr;
}

engine::Ref<CameraReference> CameraReference::Add(const engine::Ref<engine::Node>& node, CameraType type,
                                                  LensSource lens) {
    auto reference = node->AddComponent<CameraReference>();
    // A new reference has the type `UI` by default, so the real type must be set before
    // `TakeSlot`, or it would land in the wrong slot.
    reference->_cameraType = type;
    reference->_lens = std::move(lens);
    reference->TakeSlot();
    return reference;
}

void CameraReference::TakeSlot() {
    auto* cameras = holder ? holder() : nullptr;
    if (auto* slot = cameras ? cameras->Slot(_cameraType) : nullptr)
        *slot = engine::Ref<CameraReference>::From(*this);
}

void CameraReference::OnDisabled() {
    // Switched off, the camera leaves its slot for good: a camera that comes back makes a new reference.
    auto* cameras = holder ? holder() : nullptr;
    auto* slot = cameras ? cameras->Slot(_cameraType) : nullptr;
    // A newer camera of the same type may have taken the slot, and switching off the older one
    // must not empty it.
    if (slot && slot->Lock().get() == this)
        *slot = {};
}

} // namespace zuviva
