// LocalAds: the rewarded-video stand-in that plays an ad instantly on this machine.
//
// Owned by the scene's service owner next to the ServiceQueue it answers through, which must outlive it.
// A video becomes available one delivery after construction (as a real mediation client reports its first
// loaded ad). ShowRewardedVideo "plays" the ad at once: opened, rewarded with the placement, and closed are
// raised in three successive deliveries. Its ServiceControl decides: Fail raises show-failed with the
// error text, Offline makes videos unavailable (and show-failed), TimeOut swallows the show. Pause notices
// are recorded for tests. Clock: the queue's deliveries.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "sdk/AdsClient.h"
#include "sdk/ServiceControl.h"
#include "sdk/ServiceQueue.h"

namespace sdk {

class LocalAds final : public AdsClient {
public:
    explicit LocalAds(ServiceQueue& queue);

    // AdsClient ---------------------------------------------------------------------------------------
    bool IsRewardedVideoAvailable(const std::string& placement) const override;
    void ShowRewardedVideo(const std::string& placement) override;
    engine::Connection OnRewardedVideoOpened(std::function<void()> handler) override;
    engine::Connection OnRewardedVideoClosed(std::function<void()> handler) override;
    engine::Connection OnRewardedVideoAvailabilityChanged(
        std::function<void(bool available)> handler) override;
    engine::Connection OnRewardedVideoRewarded(
        std::function<void(const std::string& placement)> handler) override;
    engine::Connection OnRewardedVideoShowFailed(
        std::function<void(const std::string& errorText)> handler) override;
    void OnApplicationPause(bool paused) override;

    // Stand-in controls and records -------------------------------------------------------------------
    ServiceControl& Control() { return control_; }
    bool Showing() const { return showing_; }
    // Every pause (true) and resume (false) notice, in order.
    const std::vector<bool>& PauseNotices() const { return pauseNotices_; }

private:
    void PostShowFailed(std::string errorText);
    void PostAvailability();

    ServiceQueue& queue_;
    ServiceControl control_;
    std::shared_ptr<char> lifeToken_ = std::make_shared<char>();

    bool available_ = false;  // as last reported to the game
    bool showing_ = false;
    std::vector<bool> pauseNotices_;

    engine::Event<> opened_;
    engine::Event<> closed_;
    engine::Event<bool> availabilityChanged_;
    engine::Event<const std::string&> rewarded_;
    engine::Event<const std::string&> showFailed_;
    engine::Connection controlChanged_;
};

}  // namespace sdk
