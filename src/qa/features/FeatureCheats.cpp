// The features' cheats, from the app's own list: a feature joins the cheats by its line there and its file beside
// this one, and the shared groups and pages name none.

#include "qa/CheatOptions.h"

namespace zuviva {

#define FEATURE(Name) FeatureCheats Name##Qa();
#include "app/FeatureList.inc"
#undef FEATURE

const std::vector<FeatureCheats>& EveryFeatureCheats() {
    static const std::vector<FeatureCheats> features{
#define FEATURE(Name) Name##Qa(),
#include "app/FeatureList.inc"
#undef FEATURE
    };
    return features;
}

} // namespace zuviva
