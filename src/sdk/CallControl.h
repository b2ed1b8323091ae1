// CallControl: how a stand-in answers one kind of call (the database's reads and writes, or one server
// function), so tests and debug options can exercise the game's handling of each kind of bad answer.
//
// Succeed answers as the service would; Fail answers with a failure carrying the given error text;
// AnswerWrongType answers successfully with data of another type than the real answer (a string for any
// other value, a fractional number for a string); AnswerNull answers successfully with null data;
// NeverAnswer accepts the call and never answers. A delay, when set, replaces the service queue's own
// wait for these answers. Owned by the stand-in it controls; read when a call is made. No clock of its
// own: delays are in frames and unscaled seconds of the queue's deliveries.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "sdk/DbValue.h"
#include "sdk/ServiceQueue.h"

namespace sdk {

enum class CallMode { Succeed, Fail, WrongType, Null, NeverAnswer };

class CallControl {
public:
    struct Delay {
        std::int64_t frames = 0;
        double unscaledSeconds = 0.0;
    };

    static constexpr const char* kWrongTypeText = "not the expected type";
    static constexpr double kWrongTypeNumber = 1.5;

    // Switching behaviour -----------------------------------------------------------------------------
    void Succeed();
    void Fail(std::string errorText);  // an empty text becomes ServiceControl's default error text
    void AnswerWrongType();
    void AnswerNull();
    void NeverAnswer();
    // Negative parts are taken as 0.
    void SetDelay(std::int64_t frames, double unscaledSeconds);
    void ClearDelay() { delay_.reset(); }

    // Reading behaviour -------------------------------------------------------------------------------
    CallMode Mode() const { return mode_; }
    bool Answers() const { return mode_ != CallMode::NeverAnswer; }
    // The error text a call made now is answered with, none when it succeeds.
    std::optional<std::string> FailureText() const;
    const std::optional<Delay>& AnswerDelay() const { return delay_; }
    // The data a successful answer carries instead of `data`, by the mode.
    DbValue Shape(DbValue data) const;

    // Posts an answer with this control's delay (the queue's own when none is set); does nothing while
    // the control never answers.
    void Post(ServiceQueue& queue, std::weak_ptr<const void> owner, ServiceQueue::Answer answer) const;

private:
    CallMode mode_ = CallMode::Succeed;
    std::string errorText_;
    std::optional<Delay> delay_;
};

}  // namespace sdk
