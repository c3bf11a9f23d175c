#pragma once

#include "common/data/HttpUtils.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace zuviva {

/// Reads the link that opened the app, or that a tapped notification carries, into its query items. `Instance` is
/// the first one created while it lives.
class ExternalParamsManager {
public:
    static constexpr std::string_view BONUS_CODE_PARAM = "bc";
    static constexpr std::string_view MESSENGER_ID_PARAM = "mesID";

    /// `launchLink` gives the link that started the app, or none.
    explicit ExternalParamsManager(std::function<std::optional<std::string>()> launchLink);
    virtual ~ExternalParamsManager() = default;

    static std::shared_ptr<ExternalParamsManager> Instance() { return _instance.lock(); }
    /// Makes a manager of the given kind, which becomes the instance when there is none.
    template <typename T, typename... Arguments>
    static std::shared_ptr<T> Create(Arguments&&... arguments) {
        auto manager = std::make_shared<T>(std::forward<Arguments>(arguments)...);
        if (!_instance.lock())
            _instance = manager;
        return manager;
    }

    /// Parses the launch link once: a link parsed before keeps the items it gave. Errors are logged.
    virtual void Init();
    /// The item of the last link, or none; `deleteAfterGet` removes it.
    std::optional<std::string> GetParam(std::string_view name, bool deleteAfterGet);
    void ClearParams();
    virtual void InitParamsWithPushUrl(std::optional<std::string> launchUrl);

    const std::optional<QueryParams>& QueryItems() const { return _queryParams; }

    /// Percent escapes and "+" as a space.
    static std::string UrlDecode(std::string_view text);
    /// The link's query items. Throws std::invalid_argument for a link that is not an absolute address.
    static QueryParams ParseLink(std::string_view link);

    /// Raised by the base push path; the app's subclass does not.
    std::function<void()> forceSessionTimeout;

protected:
    void Store(const std::string& link, QueryParams items);

    std::function<std::optional<std::string>()> _launchLink;
    std::optional<QueryParams> _queryParams;
    std::set<std::string> _processedAppUrls;

private:
    static inline std::weak_ptr<ExternalParamsManager> _instance;
};

} // namespace zuviva
