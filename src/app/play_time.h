// Today's play time against the parent's daily limit. It counts the game seconds that pass
// while the game is in front (a paused or unfocused game's clock stands still), and keeps
// them in the settings store with the day they belong to, so that a restart on the same day
// goes on counting and a new day starts from nothing.
#pragma once
#include <ctime>

#include "platform/core/services.h"

namespace app {

// 20270101 for 1 January 2027.
int day_number(const std::tm& t);

class PlayTime {
public:
    static constexpr double kSaveEvery = 15;  // seconds of play between two saves

    // Reads what was played on `today` (a day_number) so far.
    PlayTime(engine::SystemServices& services, int today);

    // 0: no limit.
    void set_limit_minutes(int minutes) { limit_minutes_ = minutes; }
    int limit_minutes() const { return limit_minutes_; }
    // Adds seconds of play; saves now and then, and at the moment the limit is reached.
    void count(double seconds);
    bool used_up() const { return limit_minutes_ > 0 && seconds_ >= limit_minutes_ * 60.0; }
    double seconds() const { return seconds_; }
    // A grown-up let the child go on: today's count starts again from nothing.
    void restart();
    void save();

private:
    engine::SystemServices& services_;
    int today_;
    int limit_minutes_ = 0;
    double seconds_ = 0;
    double unsaved_ = 0;
};

}  // namespace app
