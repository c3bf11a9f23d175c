/*
 * Turns amounts and fractions into display text for the feature screens. Most of the work is
 * handed to `amount_forms` or `FormatUtils`; only the two percentage helpers calculate here.
 */
#include "common/format/NumberFormat.h"

#include "common/format/AmountForms.h"
#include "common/format/Currency.h"
#include "common/format/FormatUtils.h"
#include "common/text/StringExtensions.h"

#include <cmath>

namespace zuviva {
namespace NumberFormat {

std::string Format(float value, std::string_view iso, FormatType format) {
    using amount_forms::Form;
    // Indexed by the value of `FormatType`, so the order must follow that enum: LONG_NO_DECIMAL is
    // 4 and finds `{Form::Long, 0}`. A style added or moved there needs the same change here.
    static constexpr Form forms[] = {{Form::Short},   {Form::ShortGroup}, {Form::Long, 1}, {Form::Long, 2},
                                     {Form::Long, 0}, {Form::Percentage}, {Form::Native}};
    return amount_forms::Format(value, iso, forms, static_cast<int32_t>(format), 0);
}

std::string FormatLong(double amount, int floatPoint) {
    return amount_forms::LongForm(amount_forms::LongAmount(amount), floatPoint, 0);
}

} // namespace NumberFormat

namespace FormatUtilsExtension {

std::string FormatAmount(int64_t price) {
    return amount_forms::ByRange(price, {{10'000, "#,#"}, {1'000'000, "#,#,K"}}, "#,#,,.##M");
}

std::string FormatBalance(int64_t price) {
    return FormatUtils::FormatBalance(price);
}

float FormatPercentage(float floatingNumber, int decimalDigits) {
    const float scale = std::pow(10.0f, static_cast<float>(decimalDigits));
    // Scaling up, rounding and scaling back keeps the wanted decimals: 0.1234 with one decimal
    // becomes 123.4, then 123, then 12.3.
    return std::nearbyint(floatingNumber * 100 * scale) / scale;
}

int32_t FormatRoundedPercentage(float floatingNumber) {
    // Rounds twice, first to two decimals and then to a whole number, which can differ from
    // rounding once: 0.13496 becomes 13.5 and then 14, not 13.
    return static_cast<int32_t>(std::nearbyint(std::nearbyint(floatingNumber * 100 * 100) / 100));
}

} // namespace FormatUtilsExtension
} // namespace zuviva
