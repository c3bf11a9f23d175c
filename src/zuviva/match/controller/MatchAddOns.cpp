/*
 * Supplies the default tasks of the add-on interfaces and the loop that calls the readers in the
 * order they were added, going on after one fails.
 */
#include "zuviva/match/controller/MatchAddOns.h"

#include "core/log/AppLog.h"

#include <exception>

#include <fmt/format.h>

namespace zuviva {

engine::Task<> IMatchMessageReader::AfterReturn() {
    // The lambda captures nothing, so its coroutine depends on neither the temporary lambda nor
    // this object after the return.
    return []() static -> engine::Task<> { co_return; }();
}

engine::Task<> IMatchScreenAddOn::OnTileLaid(std::shared_ptr<IMatchScreenPlaces>, std::string) {
    return []() static -> engine::Task<> { co_return; }();
}

void MatchAddOns::ForEachReader(std::string_view what, const std::function<void(IMatchMessageReader&)>& read) const {
    for (const auto& reader : _readers) {
        try {
            // Only exceptions derived from std::exception are caught; others leave the loop.
            read(*reader);
        } catch (const std::exception& error) {
            AppLog::ReportError(fmt::format("A feature's part of {} could not be read: {}", what, error.what()));
        }
    }
}

} // namespace zuviva
