/*
 * Keeps one answer mode and an optional delay, and applies them to calls made afterwards. A caller
 * takes the error from FailureText or the data from Shape, then hands the finished answer to Post.
 * Mode and delay are set independently, so changing the mode keeps the delay.
 */
#include "sdk/CallControl.h"

#include <utility>

#include "sdk/ServiceControl.h"

namespace sdk {

void CallControl::Succeed() {
    mode_ = CallMode::Succeed;
}

void CallControl::Fail(std::string errorText) {
    mode_ = CallMode::Fail;
    errorText_ = errorText.empty() ? std::string(ServiceControl::kDefaultErrorText) : std::move(errorText);
}

void CallControl::AnswerWrongType() {
    mode_ = CallMode::WrongType;
}

void CallControl::AnswerNull() {
    mode_ = CallMode::Null;
}

void CallControl::NeverAnswer() {
    mode_ = CallMode::NeverAnswer;
}

void CallControl::SetDelay(std::int64_t frames, double unscaledSeconds) {
    // A NaN also fails the >= test and becomes 0. SetDelay(-3, 0.5) stores 0 frames and 0.5
    // seconds, which still replaces the queue's own wait.
    delay_ = Delay{frames < 0 ? 0 : frames, unscaledSeconds >= 0.0 ? unscaledSeconds : 0.0};
}

std::optional<std::string> CallControl::FailureText() const {
    if (mode_ == CallMode::Fail) {
        return errorText_;
    }
    return std::nullopt;
}

DbValue CallControl::Shape(DbValue data) const {
    switch (mode_) {
        case CallMode::WrongType:
            // The fraction in 1.5 matters: a whole number would be normalised to an integer.
            return data.Type() == DbType::String ? DbValue(kWrongTypeNumber) : DbValue(kWrongTypeText);
        case CallMode::Null:
            return {};
        case CallMode::Succeed:
        case CallMode::Fail:
        case CallMode::NeverAnswer:
            break;
    }
    return data;
}

void CallControl::Post(ServiceQueue& queue, std::weak_ptr<const void> owner,
                       ServiceQueue::Answer answer) const {
    if (!Answers()) {
        return;
    }
    if (delay_) {
        queue.Post(std::move(owner), delay_->frames, delay_->unscaledSeconds, std::move(answer));
    } else {
        queue.Post(std::move(owner), std::move(answer));
    }
}

}  // namespace sdk
