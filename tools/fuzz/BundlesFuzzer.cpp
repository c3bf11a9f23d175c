// Downloaded bundles: the zip, then every picture, sound, template and text map in it, as a feature skin takes them.
#include "assets/bundles/AssetBundleController.h"
#include "engine/app/Application.h"
#include "engine/assets/Bundle.h"
#include "tools/fuzz/FuzzSupport.h"

#include <array>
#include <cstdlib>
#include <string>

#include <zlib.h>

namespace {

void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

/// A zip that stores the files as they are, so that the fuzzer reaches the readers of what is inside.
std::string StoredZip(const std::array<std::pair<const char*, std::string_view>, 4>& files) {
    std::string zip, directory;
    for (const auto& [name, data] : files) {
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
        const auto size = static_cast<std::uint32_t>(data.size());
        const auto nameSize = static_cast<std::uint32_t>(std::string_view(name).size());
        const auto offset = static_cast<std::uint32_t>(zip.size());
        Put(zip, 0x04034b50, 4);
        Put(zip, 20, 2), Put(zip, 0, 2), Put(zip, 0, 2), Put(zip, 0, 2), Put(zip, 0, 2);
        Put(zip, crc, 4), Put(zip, size, 4), Put(zip, size, 4), Put(zip, nameSize, 2), Put(zip, 0, 2);
        zip += name;
        zip += data;
        Put(directory, 0x02014b50, 4);
        Put(directory, 20, 2), Put(directory, 20, 2), Put(directory, 0, 2), Put(directory, 0, 2);
        Put(directory, 0, 2), Put(directory, 0, 2);
        Put(directory, crc, 4), Put(directory, size, 4), Put(directory, size, 4), Put(directory, nameSize, 2);
        Put(directory, 0, 2), Put(directory, 0, 2), Put(directory, 0, 2), Put(directory, 0, 2), Put(directory, 0, 4);
        Put(directory, offset, 4);
        directory += name;
    }
    const auto directoryOffset = static_cast<std::uint32_t>(zip.size());
    zip += directory;
    Put(zip, 0x06054b50, 4);
    Put(zip, 0, 2), Put(zip, 0, 2), Put(zip, static_cast<std::uint32_t>(files.size()), 2);
    Put(zip, static_cast<std::uint32_t>(files.size()), 2);
    Put(zip, static_cast<std::uint32_t>(directory.size()), 4), Put(zip, directoryOffset, 4), Put(zip, 0, 2);
    return zip;
}

/// The next part of `rest` up to a NUL, which it takes off.
std::string_view NextPart(std::string_view& rest) {
    const auto end = rest.find('\0');
    const auto part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return part;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Pictures become textures, which need the drawing context of an app.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Kept for the whole run and never taken down: the software renderer leaves a block behind when its context
    // goes at exit, which the leak check would blame on whatever input ran last.
    static auto* app = new engine::Application(engine::ApplicationOptions{
        .window = {.title = "fuzz", .size = {320, 240}, .hidden = true}, .headless = true, .simulated = true});
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuviva;
    if (size == 0)
        return 0;
    // An odd first byte: the rest is the files of a well-formed zip, cut at NULs. An even one: the rest is the zip.
    std::string_view rest = fuzz::Text(data + 1, size - 1);
    std::string zip;
    if (data[0] & 1) {
        const auto textMap = NextPart(rest), picture = NextPart(rest), view = NextPart(rest), sound = NextPart(rest);
        zip = StoredZip(
            {{{"BundleTextMap.txt", textMap}, {"icon.png", picture}, {"view.xml", view}, {"sound.wav", sound}}});
    } else {
        zip.assign(rest);
    }
    // Small limits, so that the fuzzer spends its time on what is inside rather than on large files.
    const engine::Bundle::Limits limits{.maxFiles = 64, .maxFileSize = 1 << 20, .maxTotalSize = 4 << 20};
    fuzz::AsTheAppDoes("Opening a bundle", [&] {
        const auto bundle = engine::Bundle::Open("fuzz", zip, limits);
        const auto skin = AssetBundleController::GetBundleAssets(bundle);
        (void)AssetBundleController::GetSpriteFromBundle(*bundle, "icon");
        (void)AssetBundleController::GetTemplateFromBundle(*bundle, "view");
    });
    return 0;
}
