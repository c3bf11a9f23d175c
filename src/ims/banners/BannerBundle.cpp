/*
 * Fetches a banner's asset bundle, builds its template into a node tree and fills in the figures,
 * sound and countdown. The usual path is Load or LoadPath, then Build, then FillFigures on the
 * built content. The helpers find their parts through FindElement, so node names such as CoinsText
 * and SFX are a contract with whoever makes the bundles, and a missing node is skipped. Content
 * that cannot be loaded or built gives a null result, which Build also accepts as input.
 */
#include "ims/banners/BannerBundle.h"

#include "assets/RemoteAssetManager.h"
#include "assets/bundles/Hash128.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/log/AppLog.h"
#include "core/sound/SoundsController.h"
#include "engine/assets/Bundle.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/render/Atlas.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "engine/ui/text/Text.h"
#include "ims/banners/BannerContent.h"
#include "ims/views/BgIMSViewExtensions.h"
#include "zuviva/match/services/AudioController.h"

namespace zuviva {

// Declares no properties, so a template can place the component but the action has to be set from
// code. Until then a press does nothing.
void BannerPress::Describe(engine::ComponentDescription<BannerPress>&) {}

void BannerPress::OnPointerDown(engine::ui::PointerData&) {
    if (_action)
        _action();
}

void BannerSound::Describe(engine::ComponentDescription<BannerSound>& description) {
    description.Required("sound", &BannerSound::_sound);
}

void BannerSound::Play() const {
    // The player's effects switch has the last word, as for every other effect.
    if (!Bg::HasC() || !Bg::C().audio || !Bg::C().audio->IsSfxOn())
        return;
    // A banner is still usable without its sound, so a failure to play ends here as a warning and
    // does not reach the caller.
    try {
        engine::Service<engine::AudioMixer>().PlaySound(_sound);
    } catch (const std::exception& error) {
        engine::LogWarning("The banner's sound cannot play: {}", error.what());
    }
}

namespace BannerBundle {

engine::Task<std::shared_ptr<engine::Bundle>> Load(IMSInteractionZonePtr zone) {
    if (!zone)
        co_return nullptr;
    co_return co_await LoadPath(zone->source);
}

engine::Task<std::shared_ptr<engine::Bundle>> LoadPath(std::string source) {
    // An empty path means there is nothing to load and passes silently, while a refused one is
    // reported. Both tests come before localSource, so a local source is held to the same path
    // rules as a download.
    if (source.empty())
        co_return nullptr;
    if (!BgIMSViewExtensions::IsSafeAssetPath(source)) {
        AppLog::ReportError("Refused the in-app message bundle path " + source);
        co_return nullptr;
    }
    if (localSource)
        co_return co_await localSource(source);
    auto manager = RemoteAssetManager::Instance();
    if (!manager)
        co_return nullptr;
    // Turns the manager's callback into something to await: the lambda holds a copy of the source
    // and sets the result that the co_await below receives.
    engine::TaskCompletionSource<std::shared_ptr<engine::Bundle>> loaded;
    // Banner bundles are never versioned: one fixed version keeps the first download.
    manager->LoadAsset(
        BgIMSViewExtensions::ImsAssetBase(), source, Hash128::Compute("1").ToString(),
        [loaded](std::shared_ptr<engine::Bundle> bundle, std::string) mutable { loaded.SetResult(std::move(bundle)); });
    auto bundle = co_await loaded.GetTask();
    // The views keep what they built from it; the bundle itself is not needed again.
    manager->UnloadBundle(source);
    // The manager was told to let go by path, but this shared pointer still holds the bundle
    // object for the caller.
    co_return bundle;
}

std::shared_ptr<engine::Node> Build(const std::shared_ptr<engine::Bundle>& bundle) {
    if (!bundle)
        return nullptr;
    std::string first;
    // The first template in file order wins and sprites.xml is passed over. With sprites.xml and
    // promo.xml, the 9 characters of the second lose the 4 of ".xml" and leave "promo".
    for (const auto& file : bundle->Files())
        if (file.ends_with(".xml") && file != "sprites.xml") {
            first = file.substr(0, file.size() - 4);
            break;
        }
    if (first.empty()) {
        AppLog::ReportError("Didn't find any asset in asset bundle: " + bundle->Name());
        return nullptr;
    }
    // The bundle's template may use the app's own kit of templates, sprites and styles, and nothing else.
    engine::TemplateLibrary library;
    library.AddSource(std::make_shared<engine::BundleSource>(bundle));
    library.AddSource(std::make_shared<engine::FolderSource>());
    auto& ui = engine::Service<engine::ui::Ui>();
    // The checks hold ui by reference, which is enough because the library that owns them is local
    // to this function.
    library.SetAssetCheck("sprite", [&ui](std::string_view key) { return ui.GetAtlas() && ui.GetAtlas()->Has(key); });
    library.SetAssetCheck("style", [&ui](std::string_view name) { return ui.Styles().Has(name); });
    library.SetAssetCheck("clip", [](std::string_view) { return false; });
    try {
        return library.Build(first);
    } catch (const std::exception& error) {
        AppLog::ReportError("The banner bundle " + bundle->Name() + " cannot be shown: " + error.what());
        return nullptr;
    }
}

// Asks a node for a child of that name before searching below its children in order, so a match
// found there wins over one deeper in an earlier branch. An empty root gives an empty result,
// which ends the recursion.
engine::Ref<engine::Node> FindElement(const engine::Ref<engine::Node>& root, std::string_view name) {
    if (!root)
        return {};
    if (auto child = root->FindChild(name))
        return child;
    for (const auto& child : root->Children())
        if (auto found = FindElement(child, name))
            return found;
    return {};
}

void FillFigures(const engine::Ref<engine::Node>& content, const IMSInteractionZone& zone) {
    // Hidden first, so that a template's sample text does not show when the zone has no such
    // figure. The timer parts stay hidden until something else, such as Countdown, shows them.
    for (const char* name : {"CoinsText", "PriceText", "TimerBG", "TimerText"})
        if (auto element = FindElement(content, name))
            element->SetActive(false);
    const auto figures = BannerContent::FromZone(zone);
    const auto fill = [&content](const char* name, const std::optional<std::string>& text, bool show) {
        auto element = FindElement(content, name);
        if (!element || !text)
            return;
        if (auto label = element->GetComponentInChildren<engine::ui::Text>(true))
            label->SetText(*text);
        // The element is turned on only after its text is set, so the old text does not appear.
        if (show)
            element->SetActive(true);
    };
    fill("CoinsText", figures.coins, true);
    fill("PriceText", figures.price, true);
    // This element is not hidden above and is not turned on here: its text changes, but its
    // visibility stays as the template set it.
    fill("CoinsMoreText", figures.coinsMore, false);
}

namespace {

engine::Ref<engine::AudioSource> SoundSource(const engine::Ref<engine::Node>& content) {
    if (auto element = FindElement(content, "SFX"))
        return element->GetComponent<engine::AudioSource>();
    return {};
}

} // namespace

void RegisterSoundSource(const engine::Ref<engine::Node>& content) {
    if (auto channels = SoundsController::Instance())
        if (auto source = SoundSource(content))
            channels->AddIMSBannerAudioSource(source);
}

// The source is looked up again in the node tree, so this has to run while the content still has
// its SFX node.
void UnregisterSoundSource(const engine::Ref<engine::Node>& content) {
    if (auto channels = SoundsController::Instance())
        if (auto source = SoundSource(content))
            channels->RemoveIMSBannerAudioSource(source);
}

void PlaySound(const engine::Ref<engine::Node>& content) {
    if (auto element = FindElement(content, "SFX"))
        if (auto sound = element->GetComponent<BannerSound>())
            sound->Play();
}

// True means the time ran out while the text was still there and shown. False means there was no
// countdown to run or the view went away first, so a caller can tell expiry from leaving.
engine::Task<bool> Countdown(IMSInteractionZonePtr zone, engine::Ref<engine::Node> timer,
                             engine::Ref<engine::ui::Text> text, std::function<bool()> shown,
                             std::function<std::string(std::int64_t seconds)> format, engine::CancellationToken token,
                             bool needsVisibleMark) {
    if (!text || !zone)
        co_return false;
    // The captured references point at parameters, which live in the coroutine's frame for as long
    // as this lambda does.
    const auto show = [&timer, &text](bool visible) {
        if (timer)
            timer->SetActive(visible);
        text->GetNode()->SetActive(visible);
    };
    auto left = BannerSecondsLeft(*zone, engine::Time::UtcSeconds());
    if (!left) {
        show(false);
        co_return false;
    }
    // An offer that has already run out ends its countdown at once, as one that runs out while shown does.
    show(zone->viewLimit && (zone->viewLimit->isVisible || !needsVisibleMark));
    while (text && shown()) {
        // The time left is worked out afresh each round, so a late wake-up does not add up to
        // drift. From 3 seconds left the text shows 3, 2 and 1, and at 0 the loop ends.
        left = BannerSecondsLeft(*zone, engine::Time::UtcSeconds());
        if (!left || *left < 1)
            break;
        text->SetText(format(*left));
        co_await engine::DelayRealtime(engine::Seconds{1}, token);
    }
    // The loop also stops when the view goes away. In that case the nodes are left as they are and
    // no expiry is announced.
    if (!text || !shown())
        co_return false;
    show(false);
    co_return true;
}

} // namespace BannerBundle
} // namespace zuviva
