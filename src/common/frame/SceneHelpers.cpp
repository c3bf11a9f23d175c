/*
 * Hands out one shared parent node for tests, made when first asked for.
 */
#include "common/frame/SceneHelpers.h"

namespace zuviva {

engine::Ref<engine::Node> Testing::testingParent() {
    static engine::Ref<engine::Node> parent;
    if (!parent)
        parent = engine::Node::Create("Testing");
    return parent;
}

} // namespace zuviva
