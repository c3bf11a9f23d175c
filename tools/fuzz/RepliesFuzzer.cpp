// The replies of one feature's server, run by the handlers that the app registers while a player of a level that
// opens every feature sits in the lobby against the in-process sandbox. Each program is built for the codes of one
// feature, which `ZUVIVA_FUZZ_CODES` lists; built with none listed, it takes every code the app registers.
#include "tools/fuzz/LobbyApp.h"

#define ZUVIVA_FUZZ_TEXT(...) #__VA_ARGS__
#define ZUVIVA_FUZZ_LIST(...) ZUVIVA_FUZZ_TEXT(__VA_ARGS__)

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zuviva::fuzz::StartInLobby(20);
    const auto& codes = zuviva::fuzz::ReplyCodes(ZUVIVA_FUZZ_LIST(ZUVIVA_FUZZ_CODES));
    if (codes.empty()) {
        std::fputs("No codes to fuzz\n", stderr);
        std::abort();
    }
    std::string listed;
    for (const auto& code : codes)
        listed += " " + code;
    std::fprintf(stderr, "Fuzzing %zu codes:%s\n", codes.size(), listed.c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zuviva::fuzz::RunReply(ZUVIVA_FUZZ_LIST(ZUVIVA_FUZZ_CODES), data, size);
    return 0;
}
