// AdsClient: the advertising mediation service as the game calls it: rewarded video by placement name
// ("Cash_Boost", "Gem_Chance") and the video's events.
//
// The game's ads manager holds a reference to one client, which the scene's service owner owns, and keeps
// the Connections of its event handlers. Events are raised on the main thread at the start of a frame,
// never inside ShowRewardedVideo. OnApplicationPause passes on the game's pause and resume. No clock.
#pragma once

#include <functional>
#include <string>

#include "engine/Event.h"

namespace sdk {

class AdsClient {
public:
    virtual ~AdsClient() = default;

    // Rewarded video --------------------------------------------------------------------------------------
    virtual bool IsRewardedVideoAvailable(const std::string& placement) const = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;

    // Rewarded-video events -------------------------------------------------------------------------------
    [[nodiscard]] virtual engine::Connection OnRewardedVideoOpened(std::function<void()> handler) = 0;
    [[nodiscard]] virtual engine::Connection OnRewardedVideoClosed(std::function<void()> handler) = 0;
    // true: a video is ready to show; false: none is.
    [[nodiscard]] virtual engine::Connection OnRewardedVideoAvailabilityChanged(
        std::function<void(bool available)> handler) = 0;
    // The player watched the video to its end and earns the reward of this placement.
    [[nodiscard]] virtual engine::Connection OnRewardedVideoRewarded(
        std::function<void(const std::string& placement)> handler) = 0;
    // The video could not be shown; the service's error text.
    [[nodiscard]] virtual engine::Connection OnRewardedVideoShowFailed(
        std::function<void(const std::string& errorText)> handler) = 0;

    // Application state -----------------------------------------------------------------------------------
    virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace sdk
