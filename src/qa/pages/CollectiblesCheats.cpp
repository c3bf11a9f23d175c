/*
 * Builds the collectibles group: feature parts first, then their rows.
 */
#include "qa/pages/CollectiblesCheats.h"

namespace zuviva {

void CollectiblesCheats::OnCreated() {
    CheatGroup::OnCreated();
    MakeFeatureParts(&FeatureCheats::collectibles);
    AddFeatureRows(CheatPlace::Collectibles);
}

} // namespace zuviva
