// Bytes from the game server: cut into frames, decoded, and run by the handlers that the app registers, while the
// app sits in the lobby against the in-process sandbox. Each input goes on from the state the one before left.
#include "common/framing/BigEndianHeader.h"
#include "comms/transport/FrameReader.h"
#include "comms/transport/TCPClient.h"
#include "tools/fuzz/LobbyApp.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zuviva::fuzz::StartInLobby();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuviva;
    static const UShortHeader header;
    FrameReader reader(header, TCPClient::MaxMessageSize);
    reader.Append(fuzz::Text(data, size));
    while (true) {
        std::optional<std::string> frame;
        try {
            frame = reader.Next();
        } catch (const FrameError& error) {
            // The connection is dropped here; the app then reconnects.
            engine::LogError("Bad frame: {}", error.what());
            break;
        }
        if (!frame)
            break;
        fuzz::RunServerFrame(*frame);
    }
    // The frames of one read all run before the next frame, as the socket's poll hands them over.
    fuzz::EndInput();
    return 0;
}
