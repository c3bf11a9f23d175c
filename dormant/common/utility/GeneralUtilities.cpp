/*
 * Small conversions: time to milliseconds, a blank test and a date lookup passed on to shared
 * helpers, and identifier names turned into term names.
 */
#include "dormant/common/utility/GeneralUtilities.h"

#include "common/text/StringExtensions.h"
#include "common/utility/ActionUtilities.h"
#include "engine/log/Log.h"

#include <cctype>

namespace zuviva {

void ActionUtilities::LogInvokeFailure(std::string_view what) {
    engine::LogError("Exception when invoking Action. Exception: {}", what);
}

namespace GeneralUtilities {

int32_t ToMilliseconds(float time) {
    return static_cast<int32_t>(time * 1000);
}

bool IsEmptyOrWhiteSpace(std::string_view value) {
    return StringExtensions::IsEmptyOrWhiteSpace(value);
}

LocalDateTime UnixTimestampToDate(int64_t unixTimestamp) {
    return DateUtils::UnixTimestampToDate(unixTimestamp);
}

// An underscore is dropped and only arms the next capital, so leading, doubled or trailing ones
// leave no trace: "__a_BC" gives "ABc".
std::string ToTermFormat(std::string_view text) {
    std::string term;
    bool upperNext = true;
    for (const char c : text) {
        if (c == '_') {
            upperNext = true;
            continue;
        }
        // std::toupper and std::tolower are undefined for negative values, which a plain char
        // above 127 can be.
        const auto byte = static_cast<unsigned char>(c);
        term.push_back(static_cast<char>(upperNext ? std::toupper(byte) : std::tolower(byte)));
        upperNext = false;
    }
    return term;
}

} // namespace GeneralUtilities
} // namespace zuviva
