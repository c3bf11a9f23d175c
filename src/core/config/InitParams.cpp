/*
 * Reads the start-up settings into plain fields and assembles the text table that the app begins
 * with. LoadFromContent fetches the settings file and passes it to Parse, which fills the fields
 * area by area and replaces some file names with the text of those files. It then splices each
 * feature's own text table into the app's. The parsed document stays with the result, so Section
 * can hand out areas that have no field here.
 */
#include "core/config/InitParams.h"

#include "common/data/XmlTools.h"
#include "engine/object/Service.h"
#include "engine/storage/ContentFolder.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace zuviva {
namespace {

/// The file of a feature's own English texts, in its content folder.
constexpr std::string_view FEATURE_TEXTS = "texts_en.xml";

// An empty name means that nothing was named and gives an empty text without calling
// `readContent`. Only a name that cannot be read is an error.
std::string ReadNamed(const std::function<std::optional<std::string>(std::string_view)>& readContent,
                      std::string_view name) {
    if (name.empty())
        return {};
    auto text = readContent(name);
    if (!text)
        throw XmlError(fmt::format("The start-up settings name \"{}\", which the content lacks", name));
    return std::move(*text);
}

/// The keys of a feature's own text table, `features/NAME/texts_en.xml`, put at the end of the app's table: a table
/// of the same form, whose keys are read after the app's.
void AddFeatureTexts(std::string& table, std::string_view feature, std::string_view file) {
    const auto open = feature.find("<map>");
    const auto close = feature.rfind("</map>");
    const auto end = table.rfind("</map>");
    // Without the `close < open` test, a stray closing tag ahead of the opening one would make the
    // length below wrap around.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        throw XmlError(fmt::format("The text table {} holds no <map>", file));
    // An app table left empty, because no `defaultTextmap` was named, ends here as soon as one
    // feature brings texts.
    if (end == std::string::npos)
        throw XmlError(fmt::format("The app's text table holds no <map>, so {} has no place", file));
    // The 5 is the length of "<map>". For "<map><a/></map>", open is 0 and close is 9, so the four
    // characters from 5 on, "<a/>", are taken. The search is for the literal tag, so a `<map>`
    // written with attributes is not found.
    const auto keys = feature.substr(open + 5, close - open - 5);
    table.insert(end, keys);
}

} // namespace

InitParams InitParams::Parse(std::string_view xml,
                             const std::function<std::optional<std::string>(std::string_view)>& readContent) {
    InitParams params;
    params._document = XMLTools::CreateDoc(xml);
    const pugi::xml_node root = params._document->document_element();
    if (std::string_view(root.name()) != "InitParams")
        throw XmlError(fmt::format("The start-up settings begin with <{}> instead of <InitParams>", root.name()));

    // A missing area gives a null node, whose attributes are all missing in turn, so each read
    // below falls back to its default or to an empty text. No area is therefore mandatory.
    const auto app = root.child("app");
    params.app.referenceResolution = {app.attribute("referenceWidth").as_int(1280),
                                      app.attribute("referenceHeight").as_int(720)};
    params.app.imsRefreshIntervalMinutes = app.attribute("imsRefreshIntervalMinutes").as_int(15);

    const auto config = root.child("configXML");
    params.configXML.maxLoadAttempts = config.attribute("maxLoadAttempts").as_int(30);
    // pugixml judges a bool by its first character: 1, t, T, y and Y count as true, and other
    // texts as false.
    params.configXML.useLocal = config.attribute("useLocal").as_bool(false);
    params.configXML.localXMLPath = config.attribute("localXMLPath").as_string();
    // The attribute holds a file name, but the field receives that file's content, unlike
    // `localXMLPath`, which stays a path.
    params.configXML.LocalXmlConfig = ReadNamed(readContent, config.attribute("LocalXmlConfig").as_string());

    const auto lang = root.child("lang");
    params.lang.defaultTextmap = ReadNamed(readContent, lang.attribute("defaultTextmap").as_string());
    // The default stands in only for a missing attribute; one that is present but empty gives an
    // empty path.
    params.lang.remoteLangFolderPath = lang.attribute("remoteLangFolderPath").as_string("platform/unity_assets/lang");
    params.lang.localLangFolderPath = lang.attribute("localLangFolderPath").as_string("Assets/Exports/Data/Lang");

    params.urls = URLParams::FromXml(root.child("urls"));
    params.restSigningKey = root.child("rest").attribute("signingKey").as_string();

    const auto facebook = root.child("facebook");
    params.facebook = {facebook.attribute("default_facebook_image").as_string(),
                       facebook.attribute("FbURL").as_string(), facebook.attribute("graphHost").as_string()};
    const auto push = root.child("push");
    params.push = {push.attribute("fcmSenderId").as_string(), push.attribute("pushAppId").as_string()};
    const auto tracking = root.child("tracking");
    params.tracking = {tracking.attribute("appsflyer_dev_key").as_string(),
                       tracking.attribute("ios_app_id").as_string()};
    params.animation.popupScaleFromCenterAnimationCurve =
        root.child("animation").attribute("popupScaleFromCenterAnimationCurve").as_string("OutBack");

    const auto tiles = root.child("tileAssets");
    params.tileAssets = {tiles.attribute("GameplayTileViewTemplate").as_string(),
                         tiles.attribute("SuperTileMaterial").as_string()};

    const auto contact = root.child("contactUs");
    params.contactUs = {contact.attribute("qa").as_string(), contact.attribute("prod").as_string()};

    for (const auto& entry : root.child("globalFontOverrides").children("override")) {
        GlobalFontOverride fontOverride;
        // An override without `lang` keeps the struct's initial value, English.
        if (const auto language = entry.attribute("lang"))
            fontOverride.lang = SystemLanguageFromName(language.as_string());
        fontOverride.fontToReplace = entry.attribute("fontToReplace").as_string();
        fontOverride.replacementFont = entry.attribute("replacementFont").as_string();
        params.globalFontOverrides.overrides.push_back(std::move(fontOverride));
    }
    return params;
}

InitParams InitParams::LoadFromContent() {
    auto& content = engine::Services::Get<engine::ContentFolder>();
    const auto text = content.Read(CONTENT_FILE);
    if (!text)
        throw XmlError(fmt::format("The content has no {}", CONTENT_FILE));
    auto params = Parse(*text, [&content](std::string_view name) { return content.Read(name); });
    // Each feature's own texts join the table, in the order of the features' folders.
    std::error_code error;
    // Collected first and sorted before merging, because directory iteration has no specified
    // order and the merged table would otherwise differ between machines. The error code lets a
    // missing `features` folder count as no features.
    std::vector<std::string> tables;
    for (const auto& folder : std::filesystem::directory_iterator(content.Path() / "features", error))
        if (folder.is_directory() && std::filesystem::exists(folder.path() / FEATURE_TEXTS))
            tables.push_back("features/" + folder.path().filename().string() + "/" + std::string(FEATURE_TEXTS));
    std::ranges::sort(tables);
    // Each insertion goes before the table's last closing tag, so with features `a` and `b` the
    // result reads app keys, then those of `a`, then those of `b`.
    for (const auto& table : tables)
        AddFeatureTexts(params.lang.defaultTextmap,
                        ReadNamed([&content](std::string_view name) { return content.Read(name); }, table), table);
    return params;
}

// The returned node is a handle into the document, valid while some copy of these InitParams keeps
// it alive. A default-constructed object has no document and gives an empty node. The name is
// copied because pugixml needs a terminated string, which a string_view does not promise.
pugi::xml_node InitParams::Section(std::string_view name) const {
    return _document ? _document->document_element().child(std::string(name).c_str()) : pugi::xml_node();
}

} // namespace zuviva
