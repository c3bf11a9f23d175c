/*
 * Binds each collection's list to a content field of the same name, templates for one and assets
 * for the other.
 */
#include "ui/assets/RefCollections.h"

namespace zuviva {

void TemplateRefCollection::Describe(engine::ComponentDescription<TemplateRefCollection>& description) {
    description.Field("templates", &TemplateRefCollection::templates);
}

void AssetRefCollection::Describe(engine::ComponentDescription<AssetRefCollection>& description) {
    description.Field("assets", &AssetRefCollection::assets);
}

} // namespace zuviva
