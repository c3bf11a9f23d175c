#pragma once

#include "core/config/URLConfig.h"
#include "core/text/BgLang.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace zuviva {

struct AppParams {
    std::pair<int, int> referenceResolution{1280, 720};
    int imsRefreshIntervalMinutes = 15;
};

/// How the remote configuration is fetched, and the copy that ships with the app.
struct ConfigXMLParams {
    int maxLoadAttempts = 30;
    /// Outside production: take the built-in copy and download nothing.
    bool useLocal = false;
    std::string localXMLPath;
    std::string LocalXmlConfig;
};

struct LangParams {
    std::string defaultTextmap;
    std::string remoteLangFolderPath = "platform/unity_assets/lang";
    std::string localLangFolderPath = "Assets/Exports/Data/Lang";
};

struct FacebookParams {
    std::string default_facebook_image;
    std::string FbURL;
    /// The public host that serves people's pictures.
    std::string graphHost;
};

struct PushNotificationParams {
    std::string fcmSenderId;
    std::string pushAppId;
};

struct TrackingParams {
    std::string appsflyer_dev_key;
    std::string ios_app_id;
};

/// The easing of the popups' scale-from-centre entry, by name.
struct AnimationParams {
    std::string popupScaleFromCenterAnimationCurve = "OutBack";
};

/// One font replacement for one system language.
struct GlobalFontOverride {
    SystemLanguage lang = SystemLanguage::English;
    std::string fontToReplace;
    std::string replacementFont;
};

struct GlobalFontOverrides {
    std::vector<GlobalFontOverride> overrides;
};

/// What the tiles of a match are made from: templates of the content.
struct TileAssets {
    /// Every domino of the gameplay screen is made from it.
    std::string GameplayTileViewTemplate;
    /// The material template that jokers wear instead of the tile skin.
    std::string SuperTileMaterial;
};

/// The values the app takes as they were set, grouped by area, read from a settings file of the content. Areas that
/// other parts of the app own stay in the document for them to read (`Section`). Nothing changes them while the app
/// runs.
class InitParams {
public:
    static constexpr std::string_view CONTENT_FILE = "core/init_params.xml";

    /// Reads the settings text; the text files it names (the built-in configuration and text table) are read through
    /// `readContent`. Throws XmlError for a text that is not such a document, or a named file that is missing.
    static InitParams Parse(std::string_view xml,
                            const std::function<std::optional<std::string>(std::string_view)>& readContent);
    /// The settings file of the built content. Throws XmlError.
    static InitParams LoadFromContent();

    /// The element of an area by name; an empty node when the file has none.
    pugi::xml_node Section(std::string_view name) const;

    AppParams app;
    ConfigXMLParams configXML;
    LangParams lang;
    URLParams urls;
    FacebookParams facebook;
    PushNotificationParams push;
    TrackingParams tracking;
    AnimationParams animation;
    ContactUs contactUs;
    GlobalFontOverrides globalFontOverrides;
    TileAssets tileAssets;
    /// The REST signing key, as text.
    std::string restSigningKey;

private:
    std::shared_ptr<pugi::xml_document> _document;
};

} // namespace zuviva
