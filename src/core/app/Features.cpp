#include "core/app/Features.h"

namespace zuviva {

namespace {

std::vector<FeatureInstall>& List() {
    static std::vector<FeatureInstall> installs;
    return installs;
}

} // namespace

void UseFeatures(std::vector<FeatureInstall> installs) {
    List() = std::move(installs);
}

const std::vector<FeatureInstall>& Features() {
    return List();
}

} // namespace zuviva
