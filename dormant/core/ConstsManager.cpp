/*
 * Fetches a JSON object over HTTP and keeps its members as texts, which become numbers only when
 * asked for. The reply handler set up by `LoadConsts` empties the table, refills it and then tells
 * `loadCompleted`. Lookups before that find the earlier constants.
 */
#include "dormant/core/ConstsManager.h"

#include "common/text/StringExtensions.h"
#include "core/log/AppLog.h"
#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"

namespace zuviva {

int ConstsManager::Const::ToInt() const {
    try {
        return StringExtensions::ToInt(data);
    } catch (const std::exception&) {
        // A text that is no number thus looks the same as a real 0.
        return 0;
    }
}

double ConstsManager::Const::ToDouble() const {
    try {
        return StringExtensions::ToFloat(data);
    } catch (const std::exception&) {
        return 0;
    }
}

void ConstsManager::LoadConsts(std::string url, std::function<void(bool)> loadCompleted) {
    AppLog::Report("Trying to load consts from " + url);
    auto request = engine::HttpRequest::Get(url);
    request.headers = {{"Content-Type", "application/json"}, {"Cache-Control", "no-cache"}};
    // The reply may come after this object is gone; it is then ignored and `loadCompleted` is not
    // called. The object has to be owned by a shared_ptr for this pointer to work.
    std::weak_ptr<ConstsManager> weak = weak_from_this();
    _http.Send(std::move(request), [weak, loadCompleted = std::move(loadCompleted)](engine::HttpResponse response) {
        auto self = weak.lock();
        if (!self)
            return;
        // Clearing comes before the reply is checked, so a failed load leaves no constants.
        // Pointers from `operator[]` end here too.
        self->_consts.clear();
        const bool reached = response.result == engine::HttpResponse::Result::Success ||
                             response.result == engine::HttpResponse::Result::HttpError;
        std::optional<engine::Json> json = reached ? engine::Json::TryParse(response.body) : std::nullopt;
        if (!json || !json->IsObject()) {
            AppLog::ReportError("Cannot load consts: " + (reached ? "the reply is no JSON object" : response.error));
            if (loadCompleted)
                loadCompleted(false);
            return;
        }
        AppLog::Report("Const data received: " + json->Dump());
        // Texts are stored without their quotes and other values as their JSON form, so 5 becomes
        // "5".
        for (const auto& [name, value] : json->Members())
            self->_consts.insert_or_assign(name, Const{value.IsString() ? value.AsString() : value.Dump()});
        if (loadCompleted)
            loadCompleted(true);
    });
}

const ConstsManager::Const* ConstsManager::operator[](std::string_view name) const {
    const auto found = _consts.find(name);
    return found == _consts.end() ? nullptr : &found->second;
}

} // namespace zuviva
