/*
 * Compares amounts with their expected text in each number format, then checks which format a
 * currency view picks for its template's type.
 */
#include "economy/goods/ZuvivaFormats.h"
#include "economy/goods/views/ZuvivaGoodsView.h"

#include <gtest/gtest.h>

namespace zuviva {
namespace {

struct FormatCase {
    int64_t number;
    std::string abbreviated;
    std::string shortened;
};

TEST(ZuvivaFormats, ShortensOnlyWhereNoDigitIsLost) {
    // 1,250 would need two decimals as thousands, so the abbreviated form keeps it in full while
    // the shortened form rounds it to 1.3K. The unit is chosen before rounding, so 999,960 becomes
    // 1000K and not 1M. A negative amount is written plainly, without separators or unit.
    const FormatCase cases[] = {
        {999, "999", "999"},
        {1'000, "1K", "1K"},
        {1'001, "1,001", "1K"},
        {1'250, "1,250", "1.3K"},
        {1'500, "1.5K", "1.5K"},
        {1'550, "1,550", "1.6K"},
        {10'050, "10,050", "10.1K"},
        {10'500, "10.5K", "10.5K"},
        {12'300, "12.3K", "12.3K"},
        {100'000, "100K", "100K"},
        {999'960, "999,960", "1000K"},
        {1'200'000, "1.2M", "1.2M"},
        {1'230'000, "1,230,000", "1.2M"},
        {2'500'000, "2.5M", "2.5M"},
        {-5'000, "-5000", "-5000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZuvivaFormats::FormatAbbreviated(c.number), c.abbreviated) << c.number;
        EXPECT_EQ(ZuvivaFormats::FormatShortened(c.number), c.shortened) << c.number;
    }
    EXPECT_EQ(ZuvivaFormats::FormatDetailed(1'234'567), "1,234,567");
    EXPECT_EQ(ZuvivaFormats::Format(1'500, ZuvivaFormats::ZuvivaFormatType::Detailed), "1,500");
}

TEST(ZuvivaFormats, AGoodsViewWritesItsAmountInTheFormOfItsTemplate) {
    using F = CurrencyGoodsView::FormatType;
    // Round drops the decimals of 12,300 and gives 12K. A value outside the enumeration gives an
    // empty text instead of a default format.
    const std::pair<F, std::string> cases[] = {
        {F::Regular, "12,300"},    {F::Short, "12.3K"},     {F::Round, "12K"},       {F::Mission, "12,300"},
        {F::Abbreviated, "12.3K"}, {F::Detailed, "12,300"}, {F::Shortened, "12.3K"}, {static_cast<F>(42), ""},
    };
    for (const auto& [format, text] : cases)
        EXPECT_EQ(CurrencyGoodsView::FormattedText(12'300, format), text) << static_cast<int>(format);
}

} // namespace
} // namespace zuviva
