/*
 * Holds the one recorded instance in a function-local static, which OnCreated fills and
 * OnDestroyed empties.
 */
#include "slots/ModularClass.h"

#include "engine/assets/Bundle.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace zuviva::slots {
namespace {

engine::Ref<ModularClass>& Recorded() {
    static engine::Ref<ModularClass> instance;
    return instance;
}

} // namespace

engine::Ref<ModularClass> ModularClass::_Inst() {
    return Recorded();
}

void ModularClass::OnCreated() {
    const auto node = GetNode().Lock();
    if (Recorded() && Recorded().Lock().get() != this) {
        if (node)
            node->Destroy();
        return;
    }
    Recorded() = engine::Ref<ModularClass>::From(*this);
    // The root is kept, so the whole tree above this node survives a load.
    if (node)
        engine::Scene::KeepAcrossLoads(node->Root());
}

void ModularClass::OnDestroyed() {
    // A refused duplicate is destroyed too and must not clear the survivor's record.
    if (Recorded().Lock().get() == this)
        Recorded() = {};
    Component::OnDestroyed();
}

} // namespace zuviva::slots
