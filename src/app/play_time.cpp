#include "app/play_time.h"

#include <cmath>
#include <string>

namespace app {

namespace {
// No scene object carries such names.
const std::string kDayKey = "playtime.day", kSecondsKey = "playtime.seconds";
}  // namespace

int day_number(const std::tm& t) { return (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday; }

PlayTime::PlayTime(engine::SystemServices& services, int today) : services_(services), today_(today) {
    const auto day = services_.get_int(kDayKey);
    const auto seconds = services_.get_int(kSecondsKey);
    if (day && *day == today_ && seconds && *seconds > 0) seconds_ = *seconds;
}

void PlayTime::count(double seconds) {
    if (seconds <= 0) return;
    const bool was_used_up = used_up();
    seconds_ += seconds;
    unsaved_ += seconds;
    // With no limit set the count stays in memory: nothing to keep across a restart, and no
    // settings write every few seconds of play.
    if (limit_minutes_ > 0 && (unsaved_ >= kSaveEvery || (used_up() && !was_used_up))) save();
}

void PlayTime::restart() {
    seconds_ = 0;
    save();
}

void PlayTime::save() {
    unsaved_ = 0;
    services_.set_int(kDayKey, today_);
    services_.set_int(kSecondsKey, static_cast<std::int32_t>(std::floor(seconds_)));
}

}  // namespace app
