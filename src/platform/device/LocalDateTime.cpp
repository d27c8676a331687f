/*
 * Builds date-times from given fields, with the weekday derived from a day count, or from the
 * system clock.
 */
#include "platform/device/LocalDateTime.h"

#include <ctime>

namespace device {

namespace {
// Days since 1970-01-01 of a civil date (Howard Hinnant's days_from_civil).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Counting years from March puts the leap day last, so January and February belong to the year
    // before.
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
} // namespace

LocalDateTime makeLocalDateTime(int year, int month, int day, int hour, int minute, int second) {
    // The count is negative before 1970, and so is its remainder; adding 7 corrects that.
    // 1969-12-31 is day -1: (-1 + 7 + 4) % 7 = 3, a Wednesday.
    const long long days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // 1970-01-01 was a Thursday (4).
    const auto weekday = static_cast<int>(((days % 7) + 7 + 4) % 7);
    return LocalDateTime{year, month, day, hour, minute, second, weekday};
}

LocalDateTime systemLocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return LocalDateTime{};
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min,         local.tm_sec,     local.tm_wday};
}

} // namespace device
