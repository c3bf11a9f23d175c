#pragma once

#include <cstdint>
#include <string>

namespace zuviva {

/// The three amount forms of the goods views: grouped in full, cut to one decimal of K or M, and the short form only
/// where it loses no digit.
namespace ZuvivaFormats {

enum class ZuvivaFormatType { Abbreviated = 0, Detailed = 1, Shortened = 2 };

/// An unknown form is reported and gives the plain number.
std::string Format(int64_t number, ZuvivaFormatType formatType);
/// 1,234,567.
std::string FormatDetailed(int64_t number);
/// Below 1,000 the plain number, then thousands or millions rounded to one decimal: 1,250 gives 1.3K.
std::string FormatShortened(int64_t number);
/// The shortened form when it reads the same value as the detailed one (12,300 gives 12.3K), else the detailed one.
std::string FormatAbbreviated(int64_t number);

} // namespace ZuvivaFormats
} // namespace zuviva
