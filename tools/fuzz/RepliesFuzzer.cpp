// The replies of one feature's server, run by the handlers that the app registers while a player of a level that
// opens every feature sits in the lobby against the in-process sandbox. Each program is built for the codes of one
// feature, which `ZUVIVA_FUZZ_CODES` lists.
#include "tools/fuzz/LobbyApp.h"

#define ZUVIVA_FUZZ_TEXT(...) #__VA_ARGS__
#define ZUVIVA_FUZZ_LIST(...) ZUVIVA_FUZZ_TEXT(__VA_ARGS__)

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zuviva::fuzz::StartInLobby(20);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zuviva::fuzz::RunReply(ZUVIVA_FUZZ_LIST(ZUVIVA_FUZZ_CODES), data, size);
    return 0;
}
