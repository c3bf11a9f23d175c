#pragma once

#include "engine/json/Json.h"
#include "ims/model/IMSInteractionZone.h"

#include <climits>
#include <string>
#include <vector>

namespace zuviva {

/// A marketing material of the older, rule-based message engine: one banner, popup or offer with its picture, its
/// action and the materials it opens.
struct MESMaterial {
    int mId = 0;
    std::string mMime_type;
    int mActionId = 0;
    std::string mLocation;
    int mWidth = 0;
    int mHeight = 0;
    engine::Json mActionParam;
    std::string mSource;
    double mExpired = 0;
    double mInterval = 0;
    std::string mTimerPos;
    int mTimerVisibility = 0;
    engine::Json mDynamicContent = engine::Json::Array();
    std::vector<MESMaterial> childMaterials;
    std::string mCloseButtonMode;
    std::string mtemplateId;
};

/// A material of the older engine shown as an in-app message zone. It is a popup without an action, tracking or
/// limits, and it outlasts the clearing of the server's banners.
struct IMSInteractionZoneMESWrapper final : IMSInteractionZone {
    /// Sorts after every popup of the server.
    static constexpr int POPUP_INDEX = INT_MAX;

    IMSInteractionZoneMESWrapper(MESMaterial material, std::string imsLocation);

    const MESMaterial& Material() const { return m_material; }

private:
    MESMaterial m_material;
};

} // namespace zuviva
