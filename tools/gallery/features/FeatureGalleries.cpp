// The features' galleries, from the app's own list: a feature joins the gallery by its line there and its gallery
// file, and the gallery's list names none.

#include "tools/gallery/Gallery.h"

namespace zuviva::gallery {

#define FEATURE(Name) FeatureGallery Name##Gallery();
#include "app/FeatureList.inc"
#undef FEATURE

const std::vector<FeatureGallery>& FeatureGalleries() {
    static const std::vector<FeatureGallery> galleries{
#define FEATURE(Name) Name##Gallery(),
#include "app/FeatureList.inc"
#undef FEATURE
    };
    return galleries;
}

} // namespace zuviva::gallery
