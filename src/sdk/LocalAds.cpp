/*
 * Imitates a rewarded-video service by posting every event to the queue, so no handler runs inside
 * the call that caused it. A change of the control posts a check that brings the availability flag
 * up to date, and later shows are judged by that flag. An accepted show runs as a chain of posts,
 * each made by the one before.
 */
#include "sdk/LocalAds.h"

#include <utility>

namespace sdk {

LocalAds::LocalAds(ServiceQueue& queue) : queue_(queue) {
    controlChanged_ = control_.Changed().Subscribe([this] { PostAvailability(); });
    PostAvailability();
}

bool LocalAds::IsRewardedVideoAvailable(const std::string& placement) const {
    return available_ && !placement.empty();
}

void LocalAds::ShowRewardedVideo(const std::string& placement) {
    if (!control_.Answers()) {
        return;
    }
    // Checked before the placement and the availability, so the control's text wins when several
    // reasons apply.
    if (const std::optional<std::string> failure = control_.FailureText()) {
        PostShowFailed(*failure);
        return;
    }
    if (placement.empty()) {
        PostShowFailed("The placement name is empty.");
        return;
    }
    if (!available_) {
        PostShowFailed("No rewarded video is ready for the placement \"" + placement + "\".");
        return;
    }
    if (showing_) {
        PostShowFailed("A rewarded video is already showing.");
        return;
    }
    // Set at the call, not at the first delivery, so a second show in the same frame is already
    // refused.
    showing_ = true;
    queue_.Post(lifeToken_, [this, placement] {
        opened_.Raise();
        queue_.Post(lifeToken_, [this, placement] {
            rewarded_.Raise(placement);
            queue_.Post(lifeToken_, [this] {
                // Cleared before the event is raised, so a handler of it can start the next video.
                showing_ = false;
                closed_.Raise();
            });
        });
    });
}

engine::Connection LocalAds::OnRewardedVideoOpened(std::function<void()> handler) {
    return opened_.Subscribe(std::move(handler));
}

engine::Connection LocalAds::OnRewardedVideoClosed(std::function<void()> handler) {
    return closed_.Subscribe(std::move(handler));
}

engine::Connection LocalAds::OnRewardedVideoAvailabilityChanged(std::function<void(bool available)> handler) {
    return availabilityChanged_.Subscribe(std::move(handler));
}

engine::Connection LocalAds::OnRewardedVideoRewarded(
    std::function<void(const std::string& placement)> handler) {
    return rewarded_.Subscribe(std::move(handler));
}

engine::Connection LocalAds::OnRewardedVideoShowFailed(
    std::function<void(const std::string& errorText)> handler) {
    return showFailed_.Subscribe(std::move(handler));
}

void LocalAds::OnApplicationPause(bool paused) {
    pauseNotices_.push_back(paused);
}

void LocalAds::PostShowFailed(std::string errorText) {
    queue_.Post(lifeToken_, [this, errorText = std::move(errorText)] { showFailed_.Raise(errorText); });
}

void LocalAds::PostAvailability() {
    // Decided when it is delivered, so that several switches in one frame report only where they ended.
    queue_.Post(lifeToken_, [this] {
        const bool available = control_.Reachable();
        // Only a change is raised: switching off and on again within one frame posts two checks,
        // and both find nothing new.
        if (available != available_) {
            available_ = available;
            availabilityChanged_.Raise(available);
        }
    });
}

}  // namespace sdk
