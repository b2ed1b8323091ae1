// GameEventReportCheck: the check each goal sink (weekly missions, season pass, achievements) makes on a
// reported game event before it counts it. An amount counts when it is a finite number above 0; the event
// number must lie in the sink's range. A refused report is logged only the first time its fault shows for
// that number (an amount of 0 at info level, a negative or non-finite amount or an unknown number as a
// warning), so a reporter on the brick-hit path cannot flood the log. Owned by its sink, one per sink
// object; no clock. The check allocates nothing and builds no text on the counting path.
#pragma once

#include <bitset>
#include <cstddef>
#include <string_view>

namespace game {

class GameEventReportCheck {
public:
    // `sink` names the sink in the log lines; numbers from `first` to `last` are the sink's own.
    GameEventReportCheck(std::string_view sink, int first, int last);

    // True when the report is counted; false (logged once per number and fault) when it is refused.
    bool Accept(int number, double amount);

private:
    enum Fault : std::size_t { kZero, kNegative, kNotFinite, kUnknownNumber, kFaultCount };
    // Numbers at or above this share the last slot of the once-only record.
    static constexpr std::size_t kSlots = 128;

    void Refuse(int number, double amount, Fault fault);

    std::string_view sink_;
    int first_;
    int last_;
    std::bitset<kSlots> logged_[kFaultCount];
};

}  // namespace game
