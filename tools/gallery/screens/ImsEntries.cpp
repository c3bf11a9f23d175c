/*
 * Feeds hand-written event JSON to one shared message handler and builds popups from the zones it
 * parses. LoadEvents comes first in each entry: it points the picture and bundle loaders at files
 * on disk, then empties and refills the handler. The two popup entries go on to take their zone
 * from the handler, instantiate a template on a canvas of its own and fill it from a coroutine
 * that reads the picture. The handler outlives the entry that made it, until ForgetIms destroys
 * it.
 */
#include "tools/gallery/screens/ImsEntries.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "assets/images/DownloadedImage.h"
#include "assets/web/RemoteFetcher.h"
#include "engine/app/Application.h"
#include "engine/assets/Bundle.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/json/Json.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "ims/banners/BannerBundle.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/popups/IMSActionPopup.h"
#include "ims/popups/OpenTablePopup.h"
#include "ims/views/BgIMSViewExtensions.h"

namespace zuviva::gallery {
namespace {

// Found beside the running executable through Linux's /proc, so the working directory does not
// matter; read_symlink throws where that link does not exist.
std::filesystem::path SandboxContent() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "sandbox-content";
}

// A file that cannot be opened leaves the bytes empty, and bytes that do not decode come back as
// nullopt.
engine::Task<std::optional<engine::Sprite>> ReadPicture(std::string source) {
    std::ifstream file(SandboxContent() / source, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    const auto image = DecodeImage(bytes.str());
    if (!image)
        co_return std::nullopt;
    co_return image->Sprite();
}

engine::Task<std::shared_ptr<engine::Bundle>> ReadBundle(std::string source) {
    std::ifstream file(SandboxContent() / source, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    co_return engine::Bundle::Open(source, bytes.str());
}

// Returns the slot by reference, so that LoadEvents can fill it and ForgetIms can empty it.
std::shared_ptr<BgIMSHandler>& Handler() {
    static std::shared_ptr<BgIMSHandler> handler;
    return handler;
}

void LoadEvents(const char* events) {
    UseSandboxPictures();
    BannerBundle::localSource = [](std::string source) { return ReadBundle(std::move(source)); };
    if (!Handler())
        Handler() = engine::Object::Create<BgIMSHandler>(BgIMSHandler::Setup{});
    // The handler may be left from an earlier entry, so its events go before the new ones are
    // parsed.
    Handler()->ClearEvents();
    Handler()->ParseEvents(engine::Json::Parse(events), true);
}

engine::Ref<engine::Node> PopupCanvas() {
    auto node = engine::Node::Create("PopupCanvas");
    auto rect = node->AddComponent<engine::RectTransform>();
    // Corner anchors with a zero size delta stretch the rect over its whole parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    auto canvas = node->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(200);
    // As the app's popup layers: down to 4:3 the design's height stays and the width gives.
    canvas->SetNarrowestWidth(960);
    auto dim = engine::Node::Create("Dim", node);
    auto dimRect = dim->AddComponent<engine::RectTransform>();
    dimRect->SetAnchors({0, 0}, {1, 1});
    dimRect->SetSizeDelta({0, 0});
    dim->AddComponent<engine::ui::Image>()->SetColor({0.03f, 0.04f, 0.12f, 0.8f});
    return node;
}

// Needs LoadEvents to have run, as the handler is null until then. The id is the zone's key in the
// iZMp object, such as "welcome".
IMSInteractionZonePtr ZoneOf(const char* id) {
    return Handler()->InteractionZones().at(id);
}

} // namespace

void ForgetIms() {
    // The exchange empties the slot before Destroy runs, so a second call does nothing and the
    // next LoadEvents makes a new handler.
    if (auto handler = std::exchange(Handler(), nullptr))
        handler->Destroy();
}

void UseSandboxPictures() {
    BgIMSViewExtensions::localSource = [](std::string source) { return ReadPicture(std::move(source)); };
}

void ImsLobbyBanners(engine::Application&) {
    LoadEvents(R"({"1": {"des": [{"id": 2, "iZs": ["store", "rooms", "table"]}], "iZMp": {
        "table": {"mTe": "B", "lon": "L1", "orr": 1, "src": "ims/banner_table.png", "acn": {"id": 17}},
        "store": {"mTe": "B", "lon": "L1", "orr": 5, "src": "ims/banner_store.png", "acn": {"id": 1}},
        "rooms": {"mTe": "B", "lon": "L1", "orr": 3, "src": "ims/banner_rooms.png", "acn": {"id": 5}}}}})");
}

void ImsBundleBanners(engine::Application&) {
    // 18,729 seconds from now, so that a countdown starts at 5:12:09 whenever the entry is built.
    const auto expires = std::to_string(engine::Time::UtcSeconds() + 5 * 3600 + 12 * 60 + 9);
    LoadEvents((R"({"1": {"des": [{"id": 2, "iZs": ["offer", "store", "bonus"]}], "iZMp": {
        "offer": {"mTe": "B", "lon": "L1", "orr": 9, "tId": "S1", "iBe": 1, "src": "ims/coins_offer", "acn": {"id": 1},
                  "dCt": {"cot": [{"gds": 12500, "cot": 4.99, "pMe": 20}]}, "vLt": {"exs": )" +
                expires + R"(, "iVe": 1}},
        "store": {"mTe": "B", "lon": "L1", "orr": 5, "src": "ims/banner_store.png", "acn": {"id": 1}},
        "bonus": {"mTe": "B", "lon": "F1", "tId": "BBO", "iBe": 1, "src": "ims/bonus_banner", "acn": {"id": 18},
                  "dCt": {"cot": [{"gds": 1000}]}, "vLt": {"exs": )" +
                expires + R"(, "iVe": 1}}}}})")
                   .c_str());
}

void ImsActionPopup(engine::Application& app) {
    LoadEvents(R"({"1": {"des": [], "iZMp": {
        "welcome": {"mTe": "P", "tId": "", "src": "ims/popup_coins.png", "acn": {"id": 12}}}}})");
    auto popup = app.Library().Instantiate("ims/action_popup", PopupCanvas())->GetComponent<IMSActionPopup>();
    auto zone = ZoneOf("welcome");
    popup->Fill(zone, std::nullopt);
    // The lambda captures nothing and takes the popup and zone as parameters: a coroutine keeps
    // its parameters in its frame, while captures would die with this temporary lambda.
    std::ignore = [](engine::Ref<IMSActionPopup> popup, IMSInteractionZonePtr zone) static -> engine::Task<> {
        auto picture = co_await ReadPicture(zone->source);
        popup->Fill(zone, picture);
    }(popup, zone);
}

void ImsOpenTablePopup(engine::Application& app) {
    LoadEvents(R"({"4": {"des": [], "iZMp": {
        "tables": {"mTe": "P", "tId": "OT", "src": "ims/open_table_title.png", "acn": {"id": 12},
                   "dCt": {"pls": {}, "cot": [{"gTId": 14}, {"gTId": 15}]}}}}})");
    auto popup = app.Library().Instantiate("ims/open_table_popup", PopupCanvas())->GetComponent<OpenTablePopup>();
    auto zone = ZoneOf("tables");
    std::ignore = [](engine::Ref<OpenTablePopup> popup, IMSInteractionZonePtr zone) static -> engine::Task<> {
        auto picture = co_await ReadPicture(zone->source);
        // The ids repeat the two gTId values of the JSON above, and the tables are shown after
        // Fill has passed them on.
        popup->Fill(zone, {14, 15}, picture);
        popup->ShowTables();
    }(popup, zone);
}

} // namespace zuviva::gallery
