#include <cstdio>

#include "app/AppOptions.h"
#include "app/GameComponents.h"

int main(int argc, char** argv) {
    auto parsed = zuviva::ParseAppOptions(argc, argv, ZUVIVA_VERSION);
    if (auto* exit = std::get_if<zuviva::AppExit>(&parsed)) {
        std::fputs(exit->text.c_str(), exit->status == 0 ? stdout : stderr);
        return exit->status;
    }
    zuviva::RegisterGameComponents();
    return 0;
}
