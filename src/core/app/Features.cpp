/*
 * Keeps two process-wide lists of installs, one for features and one for the final ones. Each
 * setter replaces its whole list, and each getter returns the live list, which is empty until set.
 */
#include "core/app/Features.h"

#include <utility>

namespace zuviva {

namespace {

std::vector<FeatureInstall>& List() {
    static std::vector<FeatureInstall> installs;
    return installs;
}

std::vector<FeatureInstall>& FinalList() {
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

void UseFinalInstalls(std::vector<FeatureInstall> installs) {
    FinalList() = std::move(installs);
}

const std::vector<FeatureInstall>& FinalInstalls() {
    return FinalList();
}

} // namespace zuviva
