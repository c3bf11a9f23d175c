#include <cstdlib>

#include <gmock/gmock.h>

#if __has_feature(address_sanitizer)
// Mesa keeps memory in its own globals, which would be reported as leaked if the driver were unloaded.
extern "C" int dlclose(void*) {
    return 0;
}
#endif

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
