#include "lobby/ingame/InMatchPopups.h"
#include "tests/zuviva/screen/hud/HudFixture.h"

namespace zuviva::testing {
namespace {

class HudContentTest : public HudTest {};

// The match panels' and popups' templates, clips and animators load strictly, with every sprite, style, clip and
// state they name.
TEST_F(HudContentTest, ThePanelsAndPopupsLoad) {
    RegisterInMatchPopups();
    EXPECT_NO_THROW(clips->CheckAll());
    int checked = 0;
    for (const auto& name : library.Templates()) {
        if (!name.starts_with("zuviva/screen/hud/") && !name.starts_with("lobby/ingame/"))
            continue;
        EXPECT_NO_THROW(library.Check(name)) << name;
        ++checked;
    }
    EXPECT_GE(checked, 10);
}

} // namespace
} // namespace zuviva::testing
