/*
 * Matches requests for sprite atlases with the atlases that scenes and templates register. An
 * AtlasRefCollection parses its content text when it is created and hands the references to the
 * listener in service, which keeps them in registration order. Requests look a reference up by tag
 * and either load it or park their callback, and Add later replays the parked callbacks for the
 * tags it brings in. LoadAtlases goes by template path instead of tag and parks nothing.
 */
#include "ui/assets/images/AtlasRegistrationListener.h"

#include "core/log/AppLog.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "ui/ContentLists.h"

#include <algorithm>
#include <filesystem>

namespace zuviva {
namespace {

std::weak_ptr<AtlasRegistrationListener>& InstanceSlot() {
    static std::weak_ptr<AtlasRegistrationListener> instance;
    return instance;
}

} // namespace

void AtlasRegistrationListener::Describe(engine::ComponentDescription<AtlasRegistrationListener>& description) {
    description.Field("notifyOnRequest", &AtlasRegistrationListener::_notifyOnRequest);
}

engine::Ref<AtlasRegistrationListener> AtlasRegistrationListener::Instance() {
    return engine::Ref<AtlasRegistrationListener>(InstanceSlot().lock());
}

void AtlasRegistrationListener::OnCreated() {
    // The slot is taken only when it is free, so a second listener stays out of service while the
    // first lives. The slot holds a weak pointer and does not keep the listener alive.
    if (!InstanceSlot().lock())
        InstanceSlot() = std::static_pointer_cast<AtlasRegistrationListener>(SharedFromThis());
}

void AtlasRegistrationListener::OnDestroyed() {
    // The address is compared so that destroying a listener that is not in service leaves the slot
    // to the one that is.
    if (InstanceSlot().lock().get() == this)
        InstanceSlot().reset();
}

std::string AtlasRegistrationListener::ResolveName(const SpriteAtlasRef& reference) {
    // "ui/atlases/Shop.atlas" gives "Shop". Folders do not count, so two atlases with the same
    // file name share a tag, and a request gets the one registered first.
    return std::filesystem::path(reference.Path()).stem().string();
}

void AtlasRegistrationListener::Add(std::vector<SpriteAtlasRef> references) {
    std::vector<std::string> added;
    for (auto& reference : references) {
        // The list checked here grows within the loop, so a path repeated inside one call is
        // dropped just like one registered earlier.
        if (reference.Path().empty() ||
            std::ranges::any_of(_atlasRefs, [&](const auto& known) { return known.Path() == reference.Path(); }))
            continue;
        added.push_back(ResolveName(reference));
        _atlasRefs.push_back(std::move(reference));
    }
    std::string tags;
    for (const auto& tag : added)
        tags += (tags.empty() ? "" : ";") + tag;
    engine::LogInfo("{} AtlasRegistration Added:{}", engine::Time::FrameCount(), tags);
    for (const auto& tag : added) {
        auto waiting = _missingAtlases.find(tag);
        if (waiting == _missingAtlases.end())
            continue;
        // The callbacks are taken out and their entry erased before any request is made, so no
        // iterator into the map is held while a callback could make new requests or register more
        // atlases.
        auto callbacks = std::move(waiting->second);
        _missingAtlases.erase(waiting);
        for (auto& callback : callbacks)
            RequestAtlasAsync(tag, std::move(callback));
    }
}

void AtlasRegistrationListener::RequestAtlasAsync(std::string tag, AtlasCallback callback) {
    auto found = std::ranges::find_if(_atlasRefs, [&](const auto& reference) { return ResolveName(reference) == tag; });
    if (_notifyOnRequest)
        engine::LogInfo("{} AtlasRegistrationListener Request Atlas. tag:{} ref:{}", engine::Time::FrameCount(), tag,
                        found != _atlasRefs.end() ? found->Path() : "");
    // The callback waits under its tag, in order of request, until Add brings in an atlas with
    // that tag; until then the caller hears nothing.
    if (found == _atlasRefs.end()) {
        _missingAtlases[tag].push_back(std::move(callback));
        return;
    }
    if (found->atlas.IsLoaded())
        engine::LogInfo("{} AtlasRegistrationListener Request Atlas Already Loaded. tag:{} ref:{} isLoaded:True",
                        engine::Time::FrameCount(), tag, found->Path());
    // The catalogue is asked even when the atlas is already loaded; the check above only logs. The
    // tag and callback are captured by value because the promise may outlive this call.
    found->atlas.Load()
        .Then([tag, callback](const AtlasAsset& atlas) {
            // Exceptions from the callback are logged here, so they do not reach the Catch below
            // and get reported as a failed load.
            try {
                callback(atlas);
            } catch (const std::exception& error) {
                engine::LogError("Atlas callback error {} e:{}", tag, error.what());
            }
        })
        .Catch([tag](std::exception_ptr error) {
            std::string text = "unknown";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& failure) {
                text = failure.what();
            } catch (...) {
            }
            engine::LogError("{} AtlasRegistrationListener Sprite Atlas Request error. tag:{} error:{}",
                             engine::Time::FrameCount(), tag, text);
        });
}

engine::Promise<> AtlasRegistrationListener::LoadAtlases(std::string_view templatePath) {
    std::vector<engine::Promise<>> loads;
    // The dependency must equal the template path in full: "shop" does not match "views/shop". The
    // empty Then drops the atlas value, because All takes promises without one.
    for (auto& reference : _atlasRefs)
        if (std::ranges::find(reference.dependencies, templatePath) != reference.dependencies.end())
            loads.push_back(reference.atlas.Load().Then([](const AtlasAsset&) {}));
    if (loads.empty())
        return engine::Promise<>::Resolved();
    return engine::Promise<>::All(std::move(loads));
}

void AtlasRefCollection::Describe(engine::ComponentDescription<AtlasRefCollection>& description) {
    description.Field("atlasRefs", &AtlasRefCollection::_atlasRefs);
}

std::vector<SpriteAtlasRef> AtlasRefCollection::Parse(std::string_view text) {
    std::vector<SpriteAtlasRef> references;
    for (const std::string& entry : ContentLists::Split(text, ';')) {
        // "art/Shop:views/shop,views/cart" gives the path "art/Shop" and two dependencies. Without
        // a colon the whole entry is the path, and with no dependencies LoadAtlases passes it
        // over, leaving it to requests by tag.
        const auto colon = entry.find(':');
        SpriteAtlasRef reference{ResourceRef<AtlasAsset>(ContentLists::Trim(std::string_view(entry).substr(0, colon))),
                                 {}};
        if (colon != std::string::npos)
            reference.dependencies = ContentLists::Split(std::string_view(entry).substr(colon + 1), ',');
        // An entry with nothing before its colon, such as ":views/shop", is dropped silently.
        if (!reference.Path().empty())
            references.push_back(std::move(reference));
    }
    return references;
}

void AtlasRefCollection::OnCreated() {
    // The listener has to be created before this component. Registration is tried only once, so a
    // listener that arrives later does not learn of these atlases.
    if (auto listener = AtlasRegistrationListener::Instance().Lock())
        listener->Add(Parse(_atlasRefs));
    else
        engine::LogError("AtlasRefCollection on {}: no atlas listener to register with", DebugName());
}

} // namespace zuviva
