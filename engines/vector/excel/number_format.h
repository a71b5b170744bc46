#pragma once

#include <string>

namespace glancer::excel {

enum class DateSystem { From1900, From1904 };

/// The code of the built-in format that has this index in a file of BIFF 2, 3 or 4.
int formatCode(int version, int index);

/// A negative date or time, or a date beyond the year 9999, has no text.
std::string xlFormatNumber(int code, double value, DateSystem dates = DateSystem::From1900);

} // namespace glancer::excel
