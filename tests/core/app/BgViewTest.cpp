#include <gmock/gmock.h>

#include "core/app/Bg.h"
#include "core/app/BgInitParams.h"
#include "core/app/BgView.h"

namespace zuviva {
namespace {

TEST(BgViewTest, ABoardIdOutsideTheLooksFallsBackToTheFirstBoard) {
    struct Case {
        std::optional<int> boardId;
        int resolved;
    };
    for (const Case& c : {Case{std::nullopt, 1}, Case{1, 1}, Case{3, 3}, Case{0, 1}, Case{4, 1}, Case{99, 1}})
        EXPECT_EQ(BgView::ResolveBoardId(c.boardId, 3), c.resolved) << c.boardId.value_or(-1);
    Bg::Destroy();
}

TEST(BgInitParamsTest, ServicesMoveEveryAddressToTheGivenHostAndKeepTheirPaths) {
    InitParams params;
    params.urls.prod.xmlConfig = "http://127.0.0.1:9980/";
    params.urls.prod.imsApi = "http://127.0.0.1:9980/rest/";
    params.urls.qa.errorLogger = "https://old.example:1/rest/errorLog";
    params.contactUs._prod = "http://127.0.0.1:9980/support";
    params.urls.dev.CdnBase = "";
    RebaseServices(params, "http://localhost:4000");
    EXPECT_EQ(params.urls.prod.xmlConfig, "http://localhost:4000/");
    EXPECT_EQ(params.urls.prod.imsApi, "http://localhost:4000/rest/");
    EXPECT_EQ(params.urls.qa.errorLogger, "http://localhost:4000/rest/errorLog");
    EXPECT_EQ(params.contactUs._prod, "http://localhost:4000/support");
    EXPECT_EQ(params.urls.dev.CdnBase, "") << "an address left empty stays empty";
}

} // namespace
} // namespace zuviva
