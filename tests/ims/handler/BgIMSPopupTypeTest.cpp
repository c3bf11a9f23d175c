/*
 * Checks how a zone is matched to a popup type and which error text each data check gives.
 * ResolveIMSPopupType works from the template id, from whether the zone has dynamic content, and
 * from the ids registered through SetFeatureTemplate. The BgIMSDataExtensions checks return false
 * and fill an error string that names the first thing they miss.
 */
#include "ims/handler/BgIMSPopupType.h"

#include "comms/models/store/Cashier.h"

#include <gtest/gtest.h>

namespace zuviva {
namespace {

TEST(BgIMSPopupTypeTest, TemplateIdDecidesThePopup) {
    struct Case {
        const char* templateId;
        bool withContent;
        BgIMSPopupType type;
    };
    // Content matters for B3: with it the zone is a Promotion, without it an ActionWithTemplate.
    const Case cases[] = {
        {"RW", true, BgIMSPopupType::SpinPO},
        {"RS", false, BgIMSPopupType::SlotsPO},
        {"RM", false, BgIMSPopupType::MultipliersWheel},
        {"RL", false, BgIMSPopupType::Lottery},
        {"MOT", false, BgIMSPopupType::Feature},
        {"B9", false, BgIMSPopupType::ActionPopupWithButton},
        {"OT", false, BgIMSPopupType::OpenTable},
        {"OT51", false, BgIMSPopupType::OpenTable},
        {"OT5", false, BgIMSPopupType::Feature},
        {"OT6", false, BgIMSPopupType::OpenTable},
        {"", true, BgIMSPopupType::Action},
        {"B2", true, BgIMSPopupType::Action},
        {"B3", true, BgIMSPopupType::Promotion},
        {"B3", false, BgIMSPopupType::ActionWithTemplate},
    };
    // The templates that features keep go ahead of the kinds that their letters name.
    SetFeatureTemplate("MOT");
    // Feature ids are matched whole: OT5 becomes a Feature, while OT51 and OT6 stay OpenTable.
    // Both registrations must come before the loop.
    SetFeatureTemplate("OT5");
    for (const auto& c : cases) {
        IMSInteractionZone zone;
        zone.templateId = c.templateId;
        if (c.withContent)
            zone.dynamicContent.content.push_back(engine::Json::Object());
        EXPECT_EQ(ResolveIMSPopupType(zone), c.type) << c.templateId << " " << c.withContent;
    }
    EXPECT_FALSE(ValidateImsPopups(nullptr).isSuccess);
}

TEST(BgIMSPopupTypeTest, ChecksNameWhatIsMissing) {
    std::string error;
    IMSInteractionZone zone;
    zone.id = "z1";
    // The zone lacks both content and a template id. The content is checked first, so its message
    // is the one reported.
    EXPECT_FALSE(BgIMSDataExtensions::HasValidTemplateId(&zone, error));
    EXPECT_EQ(error, "iZone Data is null. iZone.Id:z1");
    zone.dynamicContent.content.push_back(engine::Json::Object());
    EXPECT_FALSE(BgIMSDataExtensions::HasValidTemplateId(&zone, error));
    EXPECT_EQ(error, "iZone.TemplateId is null. iZone.Id:z1");
    zone.templateId = "B3";
    EXPECT_TRUE(BgIMSDataExtensions::HasValidTemplateId(&zone, error));

    // The first field is filled and the external id is empty, and an empty string counts as
    // missing.
    IMSActionValue value{"p1", ""};
    EXPECT_FALSE(BgIMSDataExtensions::IsValid(&value, error));
    EXPECT_EQ(error, "IMSActionValue.ExternalPackageId is null");
    value.externalPackageId = "x1";
    EXPECT_TRUE(BgIMSDataExtensions::IsValid(&value, error));
    EXPECT_FALSE(BgIMSDataExtensions::IsValid(nullptr, error));

    Cashier cashier;
    // An absent layout and an empty one must give the same answer and the same message.
    for (const std::optional<std::string>& layout : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        cashier.Layout = layout;
        EXPECT_FALSE(BgIMSDataExtensions::HasValidLayout(&cashier, error));
        EXPECT_EQ(error, "there is no data for the cashier");
    }
    cashier.Layout = "Z2";
    EXPECT_TRUE(BgIMSDataExtensions::HasValidLayout(&cashier, error));
    EXPECT_FALSE(BgIMSDataExtensions::HasValidLayout(nullptr, error));
}

} // namespace
} // namespace zuviva
