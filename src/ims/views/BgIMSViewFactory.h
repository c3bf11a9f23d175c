#pragma once

#include "comms/models/store/Cashier.h"
#include "engine/async/Promise.h"
#include "engine/async/Task.h"
#include "ims/model/IMSInteractionZone.h"
#include "ui/assets/TemplateRef.h"

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {
class Node;
}

namespace zuviva {

/// Which template ids the view template of a popup class holds, and the checks of zones and cashiers against them.
/// The ids of a class are read once for the life of the process, across restarts; callers that ask while its template
/// loads share that one load, and a load that fails is tried again by the next caller.
class BgIMSViewFactory {
public:
    /// Builds a view template, detached and asleep; by default from the running application's library.
    static inline std::function<engine::Task<std::shared_ptr<engine::Node>>(TemplateRef goRef)> build;

    /// The template ids of T's view template, in the order T gives them.
    template <typename T>
    static engine::Promise<std::vector<std::string>> GetTemplates(TemplateRef goRef) {
        return GetTemplates(typeid(T).name(), std::move(goRef), Reader<T>());
    }
    /// Fails with "There is no Template View with id:" and the ids held when T's template holds no such id.
    template <typename T>
    static engine::Task<> ValidateTemplatesById(TemplateRef goRef, std::string id) {
        return ValidateById(GetTemplates<T>(std::move(goRef)), std::move(id));
    }
    /// The zone's template id; with `validateIzoneTemplateId`, the zone must first have content and a template id.
    template <typename T>
    static engine::Task<> ValidateTemplates(TemplateRef goRef, IMSInteractionZonePtr zone,
                                            bool validateIzoneTemplateId) {
        return ValidateZone(typeid(T).name(), std::move(goRef), Reader<T>(), std::move(zone), validateIzoneTemplateId);
    }
    /// The cashier's layout; with `validateCashierLayout`, the cashier must first name one.
    template <typename T>
    static engine::Task<> ValidateTemplates(TemplateRef goRef, CashierPtr cashier, bool validateCashierLayout) {
        return ValidateCashier(typeid(T).name(), std::move(goRef), Reader<T>(), std::move(cashier),
                               validateCashierLayout);
    }

    /// Forgets every id read, so that the next caller loads again.
    static void Forget();

private:
    using Read = std::function<std::vector<std::string>(engine::Node& root)>;

    template <typename T>
    static Read Reader() {
        return [](engine::Node& root) -> std::vector<std::string> {
            auto view = root.GetComponent<T>();
            if (!view)
                throw std::runtime_error(std::string("the view template holds no ") + typeid(T).name());
            return view->GetTemplates();
        };
    }

    static engine::Promise<std::vector<std::string>> GetTemplates(std::string key, TemplateRef goRef, Read read);
    static engine::Task<std::vector<std::string>> Load(std::string key, TemplateRef goRef, Read read);
    static engine::Task<> ValidateById(engine::Promise<std::vector<std::string>> templates, std::string id);
    /// Fails with `refusal` when there is one, else unless the template holds the id.
    static engine::Task<> ValidateModel(std::string key, TemplateRef goRef, Read read, std::string refusal,
                                        std::string id);
    static engine::Task<> ValidateZone(std::string key, TemplateRef goRef, Read read, IMSInteractionZonePtr zone,
                                       bool validate);
    static engine::Task<> ValidateCashier(std::string key, TemplateRef goRef, Read read, CashierPtr cashier,
                                          bool validate);
};

} // namespace zuviva
