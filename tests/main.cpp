#include <cstdlib>

#include <gmock/gmock.h>

#include "common/timers/Timer.h"
#include "core/app/Bg.h"
#include "engine/object/Object.h"
#include "engine/object/Service.h"
#include "engine/storage/StoredSettings.h"
#include "platform/PlatformServices.h"
#include "tests/support/Journey.h"

#if __has_feature(address_sanitizer)
// Mesa keeps memory in its own globals, which would be reported as leaked if the driver were unloaded.
extern "C" int dlclose(void*) {
    return 0;
}
#endif

namespace {

/// The app's root, the timers' manager, the phone's services and the stored settings are process-wide and made on
/// first use: a test that uses them leaves them behind, and the next test that drops them would count their objects
/// as its own, or read what an earlier test stored. Each test starts without them.
class DropProcessWideObjects : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        zuviva::Bg::Destroy();
        zuviva::Timer::ResetManager();
        engine::Services::Install<zuviva::PlatformServices>(nullptr);
        engine::Services::Install<engine::StoredSettings>(nullptr);
        engine::Object::DestroyPending();
    }
};

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new DropProcessWideObjects);
    engine::Journey::SetUnmetHandler([](std::string_view what) { ADD_FAILURE() << what; });
    return RUN_ALL_TESTS();
}
