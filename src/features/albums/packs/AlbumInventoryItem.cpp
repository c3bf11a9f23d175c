/*
 * Prepares an inventory entry for clicks and moves its body between bobbing, resting and being put
 * back after an animation. `PrepareItem` notes the resting position that `ResetPose` later returns
 * to, so it has to run before the entry is moved. `ResetPose` also ends the bobbing, so a call to
 * `SetIdle` that should last comes after it.
 */
#include "features/albums/packs/AlbumInventoryItem.h"

#include "engine/anim/tween/Ease.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Selectable.h"

namespace zuviva {
namespace {

constexpr engine::Seconds IDLE_BOB{1.2};
constexpr float IDLE_RISE = 6;

} // namespace

engine::Ref<engine::RectTransform> AlbumInventoryItem::rect() const {
    return GetNode()->GetComponent<engine::RectTransform>();
}

void AlbumInventoryItem::OnStart() {
    PrepareItem();
}

void AlbumInventoryItem::PrepareItem() {
    if (!_btn)
        _btn = GetNode()->GetComponent<engine::ui::Button>();
    if (!_canvasGroup)
        _canvasGroup = GetNode()->GetComponent<engine::ui::CanvasGroup>();
    // A noted position means the work is done: a later call neither takes a moved position as the
    // original nor adds a second click listener.
    if (_originalPos)
        return;
    if (auto own = rect())
        _originalPos = own->AnchoredPosition();
    _listeners.Remove();
    if (_btn)
        _listeners.Add(_btn->clicked, [this] { OnClick(); });
}

void AlbumInventoryItem::SetIdle(bool idle) {
    auto body = _body.Lock();
    if (!body)
        return;
    // The old tween is stopped first, or it would go on moving the body away from the rest
    // position set next.
    engine::Tweens::Kill(*body);
    body->SetLocalPosition({0, 0, 0});
    // Goes up 6 units in 1.2 seconds and back down in the same time, without end.
    if (idle)
        engine::Tweens::MoveLocal(body, {0, IDLE_RISE, 0}, IDLE_BOB)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void AlbumInventoryItem::ResetPose() {
    for (const auto& group : {_canvasGroup, _indicatorCanvasGroup})
        if (group) {
            engine::Tweens::Kill(*group);
            group->SetAlpha(1);
        }
    engine::Tweens::Kill(*GetNode());
    GetNode()->SetLocalRotation(glm::quat{1, 0, 0, 0});
    if (auto own = rect()) {
        // Tweens are stopped per target, so the node, its rectangle and its body each need their
        // own call.
        engine::Tweens::Kill(*own);
        if (_originalPos)
            own->SetAnchoredPosition(*_originalPos);
    }
    if (auto body = _body.Lock()) {
        engine::Tweens::Kill(*body);
        body->SetLocalScale({1, 1, 1});
        body->SetLocalPosition({0, 0, 0});
    }
}

} // namespace zuviva
