#include "tools/gallery/Gallery.h"

#include "app/GameComponents.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "ui/assets/MultiImage.h"
#include "ui/text/TextField.h"
#include "ui/widgets/DynamicLoader.h"

namespace zuviva::gallery {
namespace {

void Table(engine::Application& app) {
    app.Library().Instantiate("gallery/table_backdrop");
}

void UiKit(engine::Application& app) {
    RegisterGameComponents();
    Table(app);
    auto kit = app.Library().Instantiate("gallery/ui_kit");
    auto field = [&](std::string_view name) { return kit->FindDescendant(name)->GetComponent<TextField>(); };
    field("Amount")->SetText("<sprite=1>12,450");
    field("Hebrew")->SetName("שלום, דנה!");
    field("Arabic")->SetName("مرحبا بك");
    const std::pair<std::string_view, std::string_view> flags[] = {
        {"FlagFR", "FR"}, {"FlagIL", "IL"}, {"FlagUnknown", "XQ"}};
    for (const auto& [node, country] : flags)
        kit->FindDescendant(node)->GetComponent<MultiImage>()->SetFlagSprite(country);
    kit->FindDescendant("Bar")->GetComponent<DynamicLoader>()->UpdateWithAnim(0.6f);
}

} // namespace

std::vector<Entry> Entries() {
    return {
        {"example_popup",
         [](engine::Application& app) {
             Table(app);
             app.Library().Instantiate("ui/example_popup");
         }},
        {"ui_kit", UiKit},
    };
}

} // namespace zuviva::gallery
