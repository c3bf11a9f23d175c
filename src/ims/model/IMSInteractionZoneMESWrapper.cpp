/*
 * Presents a material as a zone by copying a few of its fields into the base.
 */
#include "ims/model/IMSInteractionZoneMESWrapper.h"

namespace zuviva {

IMSInteractionZoneMESWrapper::IMSInteractionZoneMESWrapper(MESMaterial material, std::string imsLocation)
    : m_material(std::move(material)) {
    // Reads `m_material`, since `material` has been moved from.
    id = std::to_string(m_material.mId);
    location = std::move(imsLocation);
    source = m_material.mSource;
    templateId = m_material.mtemplateId;
    closeBtnType = m_material.mCloseButtonMode;
    popupIndex = POPUP_INDEX;
}

} // namespace zuviva
