#pragma once

namespace device {

// A local calendar date and wall-clock time.
struct LocalDateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..60
    int weekday = 4; // 0 = Sunday .. 6 = Saturday

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// The date and time given, with its weekday worked out (proleptic Gregorian calendar).
LocalDateTime makeLocalDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// The system's local date and time now.
LocalDateTime systemLocalNow();

} // namespace device
