/*
 * Talks to the hosted backend through callbacks and turns the game state held by Main, Ads and
 * PowerMap into statistics. A successful login requests the read-back statistics and the account;
 * the account answer requests the profile and starts the timed routine that calls SetStats.
 * SetStats settles the cheat flag first, then the score that depends on it, then builds the list
 * that reads both. Support codes pass through as a pair, the working field and the value read
 * back, and comparing the two decides what a push may clear. Requests capture a Ref to the object
 * and check it before touching members.
 */
#include "online/BackendMisc.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
#include <limits>
#include <span>
#include <utility>

#include "core/Main.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "online/TournamentManager.h"
#include "online/fairplayrules.h"
#include "progression/PowerMap.h"
#include "sdk/BackendClient.h"
#include "services/Ads.h"

namespace game {

namespace {

// A double balance as a 32-bit statistic: truncated toward zero, held to the 32-bit range, 0 when not a
// number.
int SaturatedInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Both int limits are exact as doubles, so the clamped value fits the cast, infinities
    // included: 3e9 becomes 2147483647 and -2.7 becomes -2. NaN has to be caught earlier, because
    // clamp would let it through to an undefined cast.
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(value), kLowest, kHighest));
}

// The first rule of the group that the balance breaks, if any.
const fair_play::Rule* FirstBroken(std::span<const fair_play::Rule> rules, double balance, double days,
                                   int passes) {
    for (const fair_play::Rule& rule : rules) {
        // All three limits are strict and must hold together, so a balance equal to `above` breaks
        // nothing. The order of the rules in the group decides which text is logged when several
        // match.
        if (balance > rule.above && days < rule.daysBelow && passes < rule.passesBelow) {
            return &rule;
        }
    }
    return nullptr;
}

}  // namespace

void BackendMisc::Login(std::function<void()> afterLogin) {
    assert(main != nullptr && "BackendMisc needs its main reference");
    if (backendClient == nullptr) {
        engine::Log::Error("Backend login skipped: no backend client");
        if (afterLogin) {
            afterLogin();
        }
        return;
    }
    const engine::Ref<BackendMisc> self(this);
    backendClient->LoginWithDeviceId(
        main->devideIdentifier, true,
        [self, afterLogin = std::move(afterLogin)](const sdk::LoginResult& result) {
            // Returning here also skips `afterLogin`, so a caller cannot count on it once this
            // object is gone.
            BackendMisc* backend = self.Get();
            if (backend == nullptr) {
                return;
            }
            if (result.success) {
                engine::Log::Info("Logged in to the backend");
                backend->loggedIn_ = true;
                backend->GetStatistics();
                // The routine waits for the account answer because its first step compares the
                // user name with MyBackendID, which that answer sets.
                backend->GetAccountInfo([self] {
                    if (BackendMisc* owner = self.Get()) {
                        owner->StartRoutine(kSetStatsRoutine, owner->SetStatsFunction());
                    }
                });
            } else {
                engine::Log::Error(result.errorText);
            }
            if (afterLogin) {
                afterLogin();
            }
        });
}

void BackendMisc::GetAccountInfo(std::function<void()> onSuccessCallback) {
    const engine::Ref<BackendMisc> self(this);
    // The client is used without a null check here and in the other requests for the profile and
    // the statistics; Login tests it before it starts this chain.
    backendClient->GetAccountInfo(
        [self, onSuccessCallback = std::move(onSuccessCallback)](const sdk::AccountInfoResult& result) {
            BackendMisc* backend = self.Get();
            if (backend == nullptr) {
                return;
            }
            if (!result.success) {
                engine::Log::Error(result.errorText);
                return;
            }
            backend->MyBackendID = result.accountId;
            backend->GetPlayerProfile();
            if (onSuccessCallback) {
                onSuccessCallback();
            }
        });
}

void BackendMisc::GetPlayerProfile() {
    const engine::Ref<BackendMisc> self(this);
    backendClient->GetPlayerProfile(
        sdk::ProfileOptions{.showTotalValueToDate = true}, [self](const sdk::PlayerProfileResult& result) {
            BackendMisc* backend = self.Get();
            if (backend == nullptr) {
                return;
            }
            if (!result.success) {
                engine::Log::Error(result.errorText);
                return;
            }
            backend->playerLTV = result.profile ? result.profile->totalValueToDateInUsd.value_or(0) : 0;
        });
}

void BackendMisc::OnUpdatePlayerName() {
    if (tournamentManager == nullptr || backendClient == nullptr) {
        return;
    }
    // A missing user name and an empty one are treated alike, and neither is sent.
    const std::string name = tournamentManager->username.value_or(std::string());
    if (name.empty() || name == MyBackendID) {
        return;
    }
    // The callback holds its own copy of the name and touches no member, so it needs no Ref to
    // this object.
    backendClient->UpdateDisplayName(name, [name](const sdk::ServiceResult& result) {
        if (result.success) {
            engine::Log::Info("The player's display name is now: " + name);
        } else {
            engine::Log::Error(result.errorText);
        }
    });
}

engine::Routine BackendMisc::SetStatsFunction() {
    if (!displayNameChangeFirstTimeBool) {
        OnUpdatePlayerName();
        displayNameChangeFirstTimeBool = true;
    }
    // The count is a member, not a local, so a routine started again goes on from the pushes
    // already made instead of from zero.
    while (statsSetCount < kStatsPushesPerLogin) {
        co_await engine::Wait(kStatsFirstWaitSeconds);
        main->CalculateWorldValue();
        co_await engine::Wait(kStatsSecondWaitSeconds);
        co_await engine::Wait(kStatsThirdWaitSeconds);  // 65 s after the start or the last push
        SetStats();
        ++statsSetCount;
    }
}

double BackendMisc::GameAgeInDays() const {
    return (GetEngine().GetClock().Now() - main->gameStartedDate).TotalDays();
}

// Rules only raise the flag and exemptions only lower it. When neither applies, the flag keeps its
// earlier value, for example the one read from the backend, so an unbroken set of rules does not
// clear it.
void BackendMisc::ApplyFairPlayRules() {
    const double days = GameAgeInDays();
    // Without an Ads reference the count is 0, which meets the "at most" condition of the world
    // value rule.
    const int adsWatched = ads != nullptr ? ads->adsWatchedTotal : 0;
    std::vector<std::string_view> broken;
    if (main->highestWorldValue > fair_play::kWorldValueAbove &&
        adsWatched <= fair_play::kWorldValueMostAdsWatched && !main->disableAdsUnlockedBool &&
        days < fair_play::kWorldValueDaysBelow) {
        broken.push_back(fair_play::kWorldValueText);
    }
    const auto check = [&](std::span<const fair_play::Rule> rules, double balance, int passes) {
        // At most one text is added per group, since the search stops at the first broken rule.
        // Groups with no pass count hand in 0.
        if (const fair_play::Rule* rule = FirstBroken(rules, balance, days, passes)) {
            broken.push_back(rule->text);
        }
    };
    // Owning any one of these packs skips the whole gem group, whatever the balance.
    if (!main->starterPackUnlockedBool && !main->epicPackUnlockedBool &&
        !main->starterPackDiscountUnlockedBool) {
        check(fair_play::kGemRules, main->gems, 0);
    }
    if (main->SkillPointsPack1PurchaseCount < 1 && main->SkillPointsPack2PurchaseCount < 1) {
        check(fair_play::kSkillPointRules, main->SkillPointsDouble, 0);
    }
    if (!main->prestigePackUnlockedBool) {
        check(fair_play::kPrestigePointRules, main->PrestigeCurrencyDouble, 0);
    }
    check(fair_play::kPowerMapPointRules, powerMap != nullptr ? powerMap->PowerMapPoints : 0.0,
          main->PassPremiumPurchased);
    for (const std::string_view text : broken) {
        cheaterBool = 1;
        engine::Log::Info(text);
    }
    // The exemptions must follow the loop above, or a broken rule would set the flag again. While
    // playerLTV is still empty, this one does not apply.
    if (playerLTV && *playerLTV >= fair_play::kExemptFromValueToDate) {
        cheaterBool = 0;
    }
    if (cheaterBoolManual == 1) {
        cheaterBool = 0;
    }
}

int BackendMisc::LeaderboardScore() const {
    const double value = main->highestWorldValue;
    // The range test is negated as a whole so that NaN, which fails both comparisons, also scores
    // 0.
    if (cheaterBool != 0 || !(value >= kScoreFromWorldValue && value < kScoreBelowWorldValue)) {
        return 0;
    }
    // A world value of 1e6 gives ln = 13.8155, times 1000, cut to 13815. Values just under the
    // upper limit give about 709196, well inside an int.
    return SaturatedInt(std::log(value) * kScoreScale);
}

// Reads mostValuableGalaxyInt and cheaterBool as they stand, so both must be brought up to date
// first, as SetStats does.
std::vector<sdk::StatisticUpdate> BackendMisc::StatisticsToPush() const {
    std::vector<sdk::StatisticUpdate> statistics{
        {std::string(kLeaderboardStatistic), mostValuableGalaxyInt},
        {"Gems", main->gems},
        {"PrestigeTokens", SaturatedInt(main->PrestigeCurrencyDouble)},
        {"AdsWatched", ads != nullptr ? ads->adsWatchedTotal : 0},
    };
    // A support code is only ever cleared, once applied, and only while the backend holds what was read.
    const auto clearIfApplied = [&](const SupportCode& code) {
        // A code of 500 is stored in both the field and `readBack`. While the field is not 0
        // nothing is sent; once it is 0, the entry asks for 0 on condition that the backend still
        // holds 500.
        if (code.readBack != 0 && this->*code.field == 0) {
            statistics.push_back({std::string(code.name), 0, code.readBack});
        }
    };
    // In the backend's order: the codes, the flag, then the flag's own code (the last one).
    for (std::size_t i = 0; i + 1 < supportCodes_.size(); ++i) {
        clearIfApplied(supportCodes_[i]);
    }
    statistics.push_back({"cheaterBool", cheaterBool});
    clearIfApplied(supportCodes_.back());
    return statistics;
}

void BackendMisc::SetStats() {
    assert(main != nullptr && "BackendMisc needs its main reference");
    ApplyFairPlayRules();
    // Must come after the rules, because a raised flag forces the score to 0. Both are updated
    // even when there is no client to push them.
    mostValuableGalaxyInt = LeaderboardScore();
    if (backendClient == nullptr) {
        engine::Log::Error("Statistics not pushed: no backend client");
        return;
    }
    std::vector<sdk::StatisticUpdate> statistics = StatisticsToPush();
    std::vector<sdk::StatisticUpdate> clears;
    // Only clears carry an expected value, so this picks them out. The copy travels with the
    // request, since the codes may have changed by the time the answer comes.
    std::copy_if(statistics.begin(), statistics.end(), std::back_inserter(clears),
                 [](const sdk::StatisticUpdate& statistic) { return statistic.expected.has_value(); });
    const engine::Ref<BackendMisc> self(this);
    backendClient->UpdatePlayerStatistics(
        statistics, [self, clears = std::move(clears)](const sdk::StatisticsUpdateResult& result) {
            if (!result.success) {
                engine::Log::Error(result.errorText);
                return;
            }
            engine::Log::Info("User statistics updated");
            for (const std::string& name : result.unchanged) {
                engine::Log::Info("The backend holds a newer \"" + name +
                                  "\" code; it is read at the next login");
            }
            BackendMisc* backend = self.Get();
            if (backend == nullptr) {
                return;
            }
            // Cleared, or replaced by a newer code that the next login reads: either way nothing is left
            // to clear. A failed request keeps the code, so the next push clears it.
            for (const sdk::StatisticUpdate& clear : clears) {
                for (SupportCode& code : backend->supportCodes_) {
                    // The value is compared as well as the name: if 500 was cleared but a later
                    // read has since stored 200, the 200 stays pending.
                    if (code.name == clear.name && code.readBack == clear.expected) {
                        code.readBack = 0;
                    }
                }
            }
        });
}

void BackendMisc::GetStatistics() {
    const engine::Ref<BackendMisc> self(this);
    backendClient->GetPlayerStatistics([self](const sdk::StatisticsResult& result) {
        if (BackendMisc* backend = self.Get()) {
            backend->OnGetStatistics(result);
        }
    });
}

void BackendMisc::OnGetStatistics(const sdk::StatisticsResult& result) {
    if (!result.success) {
        engine::Log::Error(result.errorText);
        return;
    }
    // A name absent from the answer leaves its field and `readBack` untouched. A present one
    // overwrites both with the same value, which marks the code as not yet applied unless it is 0.
    for (SupportCode& code : supportCodes_) {
        if (const auto found = result.statistics.find(std::string(code.name));
            found != result.statistics.end()) {
            this->*code.field = found->second;
            code.readBack = found->second;
        }
    }
    // The backend's flag replaces the local one in either direction; the next SetStats then runs
    // the rules and exemptions on top of it.
    if (const auto found = result.statistics.find("cheaterBool"); found != result.statistics.end()) {
        cheaterBool = found->second;
    }
}

}  // namespace game
