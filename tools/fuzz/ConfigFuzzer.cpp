// The remote configuration, as a server or the stored copy gives it, read the way the start-up reads it.
#include "common/data/XmlTools.h"
#include "core/config/ConfigController.h"
#include "core/config/ConfigData.h"
#include "tools/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuviva;
    const std::string_view text = fuzz::Text(data, size);
    // A key of each kind that the features add, as the built-in copy names them.
    static const ConfigKey keys[] = {
        {.name = "missionMinLevel", .defaultValue = 3},
        {.name = "minigameName", .kind = ConfigKey::Kind::Text, .defaultValue = std::string()}};
    // Only a usable text is taken; any other is replaced by the stored or the built-in copy.
    if (!ConfigController::IsUsable(text, keys))
        return 0;
    fuzz::AsTheAppDoes("Reading the configuration", [&] {
        auto document = XMLTools::CreateDoc(text);
        ConfigValues values;
        ConfigController::ProcessConfig(XMLTools::ParseXmlDoc<ConfigData::Config>(*document), keys, values);
    });
    return 0;
}
