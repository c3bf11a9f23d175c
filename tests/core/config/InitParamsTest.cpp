/*
 * Checks the settings the app starts with: what the shipped content holds, which set of addresses
 * an environment gets, and how support and store addresses are made. Apart from the test that
 * loads the shipped content, the inputs are small values written in the test, so a failure there
 * points at the rule and not at the content. The last test reads a text map by language.
 */
#include "core/config/InitParams.h"

#include "common/data/XmlTools.h"
#include "core/config/ConfigController.h"
#include "core/config/VersionController.h"
#include "dormant/core/BundleMap.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

TEST(InitParams, TheShippedSettingsPointEveryEnvironmentAtTheSandbox) {
    const InitParams params = InitParams::LoadFromContent();
    EXPECT_EQ(params.app.referenceResolution, std::make_pair(1280, 720));
    EXPECT_EQ(params.configXML.maxLoadAttempts, 3);
    EXPECT_TRUE(ConfigController::IsUsable(params.configXML.LocalXmlConfig));
    EXPECT_THAT(params.lang.defaultTextmap, testing::HasSubstr("<map>"));
    EXPECT_EQ(params.restSigningKey.size(), 16u);
    // Each of the three sets has to be complete, and its configuration address has to lie on the
    // loopback host.
    for (const URLConfig* urls : {&params.urls.dev, &params.urls.qa, &params.urls.prod}) {
        EXPECT_TRUE(urls->IsValid()) << urls->ToString();
        EXPECT_THAT(urls->xmlConfig, testing::StartsWith("http://127.0.0.1:"));
    }
    EXPECT_TRUE(params.Section("connection"));
}

TEST(InitParams, ChoosesTheAddressSetOfTheEnvironment) {
    URLParams urls;
    urls.dev.imsApi = "dev";
    urls.qa.imsApi = "qa";
    urls.prod.imsApi = "prod";
    urls.qaOverrides["local"].imsApi = "local";
    struct Case {
        EnvironmentType environment;
        std::string_view overrideIndex;
        std::string_view set;
    };
    // An override counts only for QA and only if its index exists: QA with local gets local, QA
    // with other falls back to qa, and Production passes over it. Staging uses the dev set.
    for (const Case& c :
         {Case{EnvironmentType::Production, "local", "prod"}, Case{EnvironmentType::QA, "local", "local"},
          Case{EnvironmentType::QA, "other", "qa"}, Case{EnvironmentType::Staging, "local", "dev"}}) {
        EXPECT_EQ(urls.Select(c.environment, c.overrideIndex).imsApi, c.set) << c.overrideIndex;
        EXPECT_EQ(urls.SelectedName(c.environment, c.overrideIndex), c.set) << "the debug panel names the set in use";
    }

    URLConfig partial;
    partial.imsApi = "a";
    partial.xmlConfig = "b";
    // With only two addresses filled the set is refused, and the error names the empty ones as
    // well.
    const auto result = partial.Validate();
    EXPECT_FALSE(result.isSuccess);
    EXPECT_THAT(ErrorText(result.error),
                testing::HasSubstr("not all paths are valid:imsApi:a xmlConfig:b purchaseValidation:"));

    ContactUs contact{"qa-page", "prod-page"};
    EXPECT_EQ(contact.ResolveContactUsUrl(EnvironmentType::Production), "prod-page");
    EXPECT_EQ(contact.ResolveContactUsUrl(EnvironmentType::QA), "qa-page");
    // 1 * 1000000 + 2 * 1000 + 3 gives 1002003; the fourth part does not enter the code.
    EXPECT_EQ(AppVersion("1.2.3.4").code, 1002003);
    EXPECT_THROW(AppVersion("1.x"), std::invalid_argument);

    // The reader passed in finds no file, so the second document fails on the text map it names,
    // while the first already fails on its root.
    EXPECT_THROW(InitParams::Parse("<Settings/>", [](std::string_view) { return std::nullopt; }), XmlError);
    EXPECT_THROW(InitParams::Parse(R"(<InitParams><lang defaultTextmap="gone.xml"/></InitParams>)",
                                   [](std::string_view) { return std::nullopt; }),
                 XmlError);
}

TEST(ContactUs, TheSupportPageKeepsItsOwnQueryAndEncodesEveryValueItCarries) {
    const ContactUs contact{"https://qa.example/", "https://example"};
    // The base may end in a slash or not, and one slash joins it to the page either way. In the
    // version, the characters &, =, space and # become %26, %3D, %20 and %23, since unencoded they
    // would start another parameter or end the query.
    const std::string url =
        contact.SupportPageUrl(EnvironmentType::Production, {"3f2c-9a", 42, "ANDROID", "en", "2&x=1 #"});
    EXPECT_EQ(url, "https://example/support_m.html?v=1?did=3f2c-9a&uid=42&plm=ANDROID&lae=en&v=2%26x%3D1%20%23");
    EXPECT_EQ(contact.SupportPageUrl(EnvironmentType::QA, {"d", 1, "ANDROID", "fr", "1"}),
              "https://qa.example/support_m.html?v=1?did=d&uid=1&plm=ANDROID&lae=fr&v=1");

    std::string opened;
    // The function that opens an address is passed in, so the test catches the address and no
    // store is opened.
    VersionController([&](const std::string& address) { opened = address; }).OpenAppStore();
    EXPECT_EQ(opened, BgConsts::PACKAGE_ID) << "the store's page of this app";
}

TEST(BundleMap, ReadsTheCallToActionOfEachLanguage) {
    const auto map = BundleMap::ParseBundleTextMap(
        R"(<BundleTextMap><CTA><key lang="en" text="PLAY"/><key lang="fr" text="JOUER"/></CTA></BundleTextMap>)");
    // A language without an entry gives an empty text and no error, whereas a document with
    // another root throws.
    EXPECT_EQ(BundleMap::TextFor(map, "fr"), "JOUER");
    EXPECT_EQ(BundleMap::TextFor(map, "de"), "");
    EXPECT_THROW(BundleMap::ParseBundleTextMap("<CTA/>"), XmlError);
}

} // namespace
} // namespace zuviva
