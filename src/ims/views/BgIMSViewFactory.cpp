/*
 * Reads the template ids out of a popup class's view template and checks zones and cashiers
 * against them. A check first settles whether its model is refused, then asks for the ids, which
 * come from the finished results, from a load already under way or from a new load, in that order.
 * Both maps are shared by all callers and take no lock. Failures reach the caller through the
 * returned task.
 */
#include "ims/views/BgIMSViewFactory.h"

#include "engine/app/Application.h"
#include "engine/async/ScopeGuard.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "ims/handler/BgIMSPopupType.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace zuviva {
namespace {

// Keyed by the popup class; both last as long as the process.
std::map<std::string, std::vector<std::string>>& Known() {
    static std::map<std::string, std::vector<std::string>> known;
    return known;
}

std::map<std::string, engine::Promise<std::vector<std::string>>>& Pending() {
    static std::map<std::string, engine::Promise<std::vector<std::string>>> pending;
    return pending;
}

engine::Task<std::shared_ptr<engine::Node>> BuildFromLibrary(TemplateRef goRef) {
    // The template has to be loaded before the library can build it. The application is looked up
    // only after that wait, so the pointer is not held across it.
    co_await goRef.Load(true);
    auto* app = engine::Application::Current();
    if (!app)
        throw std::runtime_error("no app to read the view template " + goRef.Path() + " in");
    co_return app->Library().Build(goRef.Path());
}

} // namespace

void BgIMSViewFactory::Forget() {
    Known().clear();
    Pending().clear();
}

engine::Promise<std::vector<std::string>> BgIMSViewFactory::GetTemplates(std::string key, TemplateRef goRef,
                                                                         Read read) {
    // Only the key decides: once a class is known, another `goRef` under the same key loads
    // nothing and gets the ids already read.
    if (const auto known = Known().find(key); known != Known().end()) {
        Pending().erase(key);
        return engine::Promise<std::vector<std::string>>::Resolved(known->second);
    }
    if (const auto pending = Pending().find(key); pending != Pending().end())
        return pending->second;
    engine::Promise<std::vector<std::string>> load = Load(key, std::move(goRef), std::move(read));
    // A load can finish before `Load` returns, and its guard has then already run. Storing it
    // regardless would leave a settled promise in the map, and a failed one would be handed to
    // every later caller instead of being tried again.
    if (load.Status() == engine::TaskStatus::Pending)
        Pending().emplace(std::move(key), load);
    return load;
}

engine::Task<std::vector<std::string>> BgIMSViewFactory::Load(std::string key, TemplateRef goRef, Read read) {
    // Settled either way, the load is no longer shared: a failed one is tried afresh by the next caller.
    engine::ScopeGuard settled([key] { Pending().erase(key); });
    auto root = co_await (build ? build(goRef) : BuildFromLibrary(goRef));
    if (!root)
        throw std::runtime_error("the view template " + goRef.Path() + " could not be built");
    // The template is built just to be read, so it is put to sleep first. The ids are returned as
    // values and do not depend on `root`.
    root->SetActive(false);
    auto ids = read(*root);
    // Reached only when building and reading both succeeded, so a failure leaves no entry behind
    // and an empty list is remembered like any other.
    Known()[key] = ids;
    co_return ids;
}

engine::Task<> BgIMSViewFactory::ValidateById(engine::Promise<std::vector<std::string>> templates, std::string id) {
    // A failed template load is thrown here as it is, before any id is compared.
    const auto ids = co_await templates.AsTask();
    if (std::ranges::find(ids, id) == ids.end())
        throw std::runtime_error(
            fmt::format("There is no Template View with id:{} existingViewTemplates:{}", id, fmt::join(ids, ",")));
}

engine::Task<> BgIMSViewFactory::ValidateModel(std::string key, TemplateRef goRef, Read read, std::string refusal,
                                               std::string id) {
    // Tested before `GetTemplates`, so a refused model starts no load.
    if (!refusal.empty())
        throw std::runtime_error(refusal);
    co_await ValidateById(GetTemplates(std::move(key), std::move(goRef), std::move(read)), std::move(id));
}

engine::Task<> BgIMSViewFactory::ValidateZone(std::string key, TemplateRef goRef, Read read, IMSInteractionZonePtr zone,
                                              bool validate) {
    std::string refusal;
    // The check reports through `refusal`, and text in it means failure. Without `validate` only a
    // null zone is refused; a zone with an empty template id goes on to the lookup and fails there
    // unless the template holds an empty id.
    if (validate)
        BgIMSDataExtensions::HasValidTemplateId(zone.get(), refusal);
    else if (!zone)
        refusal = "iZone == null";
    // The id is copied out now, and a null zone gives an empty one. That is harmless, because its
    // refusal is thrown before the id is looked at.
    return ValidateModel(std::move(key), std::move(goRef), std::move(read), refusal, zone ? zone->templateId : "");
}

engine::Task<> BgIMSViewFactory::ValidateCashier(std::string key, TemplateRef goRef, Read read, CashierPtr cashier,
                                                 bool validate) {
    std::string refusal;
    // Works as for a zone, with the layout as the id; a cashier without a layout is looked up as
    // an empty id when `validate` is off.
    if (validate)
        BgIMSDataExtensions::HasValidLayout(cashier.get(), refusal);
    else if (!cashier)
        refusal = "cashier == null";
    return ValidateModel(std::move(key), std::move(goRef), std::move(read), refusal,
                         cashier ? cashier->Layout.value_or("") : "");
}

} // namespace zuviva
