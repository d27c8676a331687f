/*
 * Turns a local date and time into one count of seconds by way of a day number, without any time
 * zone or daylight-saving correction.
 */
#include "ads/LocalTime.h"

#include "platform/device/DeviceServices.h"
#include "platform/engine/World.h"

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian calendar).
int64_t daysFromCivil(int64_t year, unsigned month, unsigned day) {
    // Years start in March here, so the leap day comes last and January belongs to the year
    // before. For 1970-01-01: year 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, and
    // 584388 + 135080 - 719468 = 0.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

} // namespace

int64_t localSeconds(const device::LocalDateTime& time) {
    const int64_t days =
        daysFromCivil(time.year, static_cast<unsigned>(time.month), static_cast<unsigned>(time.day));
    return days * 86400 + int64_t{time.hour} * 3600 + int64_t{time.minute} * 60 + time.second;
}

int64_t localSecondsNow(const eng::World& world) {
    const device::DeviceServices* services = world.service<device::DeviceServices>();
    return localSeconds(services != nullptr ? services->localNow() : device::systemLocalNow());
}
