/*
 * Sorts a message zone into the kind of popup it asks for, going by its template id and, for ids
 * with no kind of their own, by whether it has dynamic content. Ids registered through
 * `SetFeatureTemplate` sit in one set for the whole process and are looked up first, so
 * registration has to come before the zones that rely on it are resolved. The checks at the end
 * stand apart from that choice and explain a refusal through their `error` argument.
 */
#include "ims/handler/BgIMSPopupType.h"

#include "comms/models/store/Cashier.h"

#include <set>
#include <stdexcept>
#include <utility>

namespace zuviva {

namespace T = BgIMSTemplates;

std::string_view ToString(BgIMSPopupType type) {
    switch (type) {
    case BgIMSPopupType::Promotion:
        return "Promotion";
    case BgIMSPopupType::Action:
        return "Action";
    case BgIMSPopupType::OpenTable:
        return "OpenTable";
    case BgIMSPopupType::SpinPO:
        return "SpinPO";
    case BgIMSPopupType::SlotsPO:
        return "SlotsPO";
    case BgIMSPopupType::Feature:
        return "Feature";
    case BgIMSPopupType::MultipliersWheel:
        return "MultipliersWheel";
    case BgIMSPopupType::Lottery:
        return "Lottery";
    case BgIMSPopupType::ActionWithTemplate:
        return "ActionWithTemplate";
    case BgIMSPopupType::ActionPopupWithButton:
        return "ActionPopupWithButton";
    }
    // Reached only by a value outside the enumerators, such as 10 cast to the type.
    return "Unknown";
}

namespace {

// Built on first use, so a registration made during static initialization still finds it. The
// transparent `std::less<>` lets a `string_view` be looked up without making a string.
std::set<std::string, std::less<>>& FeatureTemplates() {
    static std::set<std::string, std::less<>> templates;
    return templates;
}

} // namespace

void SetFeatureTemplate(std::string templateId) {
    FeatureTemplates().insert(std::move(templateId));
}

// The order decides: "OT7" gives OpenTable, but Feature once that exact id is registered. An
// unlisted id such as "X1" gives Promotion with dynamic content and ActionWithTemplate without.
BgIMSPopupType ResolveIMSPopupType(const IMSInteractionZone& zone) {
    const std::string_view id = zone.templateId;
    if (FeatureTemplates().contains(id))
        return BgIMSPopupType::Feature;
    if (id == T::TEMPLATE_SPIN_PO)
        return BgIMSPopupType::SpinPO;
    if (id == T::TEMPLATE_SLOTS_PO)
        return BgIMSPopupType::SlotsPO;
    if (id == T::TEMPLATE_MULTIPLIER_WHEELS)
        return BgIMSPopupType::MultipliersWheel;
    if (id == T::TEMPLATE_LOTTERY)
        return BgIMSPopupType::Lottery;
    if (id == T::TEMPLATE_ACTION_WITH_BUTTON)
        return BgIMSPopupType::ActionPopupWithButton;
    if (id.starts_with(T::TEMPLATE_OPEN_TABLE_PREFIX))
        return BgIMSPopupType::OpenTable;
    if (id.empty() || id == "B2")
        return BgIMSPopupType::Action;
    return zone.dynamicContent.content.empty() ? BgIMSPopupType::ActionWithTemplate : BgIMSPopupType::Promotion;
}

Result<BgIMSPopupType> ValidateImsPopups(const IMSInteractionZonePtr& zone) {
    if (!zone)
        return std::make_exception_ptr(std::invalid_argument("iZone == null"));
    return ResolveIMSPopupType(*zone);
}

namespace BgIMSDataExtensions {

bool HasValidLayout(const Cashier* cashier, std::string& error) {
    if (!cashier || !cashier->Layout || cashier->Layout->empty()) {
        error = "there is no data for the cashier";
        return false;
    }
    error.clear();
    return true;
}

// Content is checked before the template id, so a zone lacking both reports the content.
bool HasValidTemplateId(const IMSInteractionZone* zone, std::string& error) {
    if (!zone) {
        error = "iZone Data is null. iZone.Id:";
        return false;
    }
    if (zone->dynamicContent.content.empty()) {
        error = "iZone Data is null. iZone.Id:" + zone->id;
        return false;
    }
    if (zone->templateId.empty()) {
        error = "iZone.TemplateId is null. iZone.Id:" + zone->id;
        return false;
    }
    error.clear();
    return true;
}

bool IsValid(const IMSActionValue* value, std::string& error) {
    if (!value)
        error = "IMSActionValue is null";
    else if (value->value.empty())
        error = "IMSActionValue.value is null";
    else if (value->externalPackageId.empty())
        error = "IMSActionValue.ExternalPackageId is null";
    else
        error.clear();
    // The verdict is read from `error` itself, so the valid branch must clear text left by an
    // earlier check.
    return error.empty();
}

} // namespace BgIMSDataExtensions
} // namespace zuviva
