#pragma once

#include "common/result/Result.h"
#include "ims/model/IMSInteractionZone.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zuviva {

struct Cashier;

/// The kind of popup that a zone's template id asks for. `Feature` is a template that a feature keeps
/// (`SetFeatureTemplate`, which the app's `SetZonePopupMaker` calls), such as the missions' open-table popup.
enum class BgIMSPopupType : std::int32_t {
    Promotion = 1,
    Action = 2,
    OpenTable = 3,
    SpinPO = 4,
    SlotsPO = 5,
    Feature = 6,
    MultipliersWheel = 7,
    Lottery = 8,
    ActionWithTemplate = 9,
    ActionPopupWithButton = 11,
};

std::string_view ToString(BgIMSPopupType type);

namespace BgIMSTemplates {
constexpr std::string_view TEMPLATE_SPIN_PO = "RW";
constexpr std::string_view TEMPLATE_SLOTS_PO = "RS";
constexpr std::string_view TEMPLATE_MULTIPLIER_WHEELS = "RM";
constexpr std::string_view TEMPLATE_LOTTERY = "RL";
constexpr std::string_view TEMPLATE_OPEN_TABLE_PREFIX = "OT";
constexpr std::string_view TEMPLATE_ACTION_WITH_BUTTON = "B9";
} // namespace BgIMSTemplates

/// Makes zones of that template id a feature's, for the process, ahead of the kinds that its letters would name.
void SetFeatureTemplate(std::string templateId);
BgIMSPopupType ResolveIMSPopupType(const IMSInteractionZone& zone);
/// Fails with "iZone == null" for no zone.
Result<BgIMSPopupType> ValidateImsPopups(const IMSInteractionZonePtr& zone);

/// The validity checks that the handler and the popups share; each gives the reason when it says no.
namespace BgIMSDataExtensions {
bool HasValidTemplateId(const IMSInteractionZone* zone, std::string& error);
bool HasValidLayout(const Cashier* cashier, std::string& error);
bool IsValid(const IMSActionValue* value, std::string& error);
} // namespace BgIMSDataExtensions

} // namespace zuviva
