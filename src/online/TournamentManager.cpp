/*
 * Takes a scene from the loaded save to an accepted join: it sets the server clock, reads the
 * tournament schedule, decides every few seconds whether the button and joining are offered, and
 * runs the join call. Awake sets up two chains: the save's load leads to AfterLoad and its
 * routines, and the database start leads to UpdateServerTime, whose success callback loads the
 * leagues information. They meet in CheckTournamentButton, which reads the flags both leave behind
 * and hides the button while the schedule is missing, unless a prize waits. Clock and schedule
 * failures go to a retry routine; a failed join ends in JoinFailed.
 */
#include "online/TournamentManager.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

#include "core/Main.h"
#include "core/Utilities.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "goals/Challenge.h"
#include "online/BackendMisc.h"
#include "online/FunctionTask.h"
#include "online/PromotionBar.h"
#include "online/RealtimeDbManager.h"
#include "online/errortext.h"
#include "persistence/SaveLoad.h"
#include "progression/Prestige.h"
#include "ui/Sounds.h"

namespace game {

void TournamentManager::Awake() {
    instance = this;
    loadSubscription_ = SaveLoad::Instance()->OnLoad.Subscribe([this] { AfterLoad(); });
    realtimeDb = RealtimeDbManager::Instance();
    // Without a realtime-database manager nothing subscribes here, so OnRealtimeDbStart is not
    // called through this path and the schedule stays unloaded.
    if (realtimeDb) {
        startSubscription_ = realtimeDb->OnStart([this] { OnRealtimeDbStart(); });
    }
}

void TournamentManager::AfterLoad() {
    loadSubscription_.Disconnect();
    engine::Log::Info("initializing tournament");
    // A player still in a tournament loses only the saved rank. One who is not, and is past the
    // claim time, also loses the waiting prize. In the remaining case everything is kept, so
    // CheckTournamentButton can still raise the prize alert.
    if (tournamentPlay) {
        myRank = -1;
    } else if (!TournamentInTimeToClaim()) {
        prizeAvailableNotClaimed = false;
        highestRankThisTournament = -1;
        myRank = -1;
        myPrizeIndex = -1;
        engine::Log::Info("Cannot claim prize due to opening game too long after tournament ended");
    }
    InitTournamentPrizes();
    StartRoutine("CheckTournamentFinish", CheckTournamentFinish());
    // Ranks count from 1, so a stored 0 is no rank and is turned into -1, the value used for none.
    if (highestRankThisTournament == 0) {
        highestRankThisTournament = -1;
    }
    SetCurrentLeague(leagueID);
    StartRoutine("TournamentButtonChecker", TournamentButtonChecker());
}

void TournamentManager::Retire() {
    if (sounds != nullptr) {
        sounds->Sound0();
    }
    const std::string name = GetPlayerName();
    if (!tournamentPlay || name.empty() || !reference) {
        return;
    }
    if (retireConfirmPanel != nullptr) {
        retireConfirmPanel->SetActive(false);
    }
    if (tournamentProgressDescriptionText != nullptr) {
        tournamentProgressDescriptionText->text = GetEngine().GetLocalization().Get(kRetiredDescriptionTerm);
        tournamentProgressDescriptionText->color = engine::Color::Red();
    }
    // Retired() compares this id with currentGlobalID, so CheckTournamentButton refuses a new join
    // for as long as the same opening is current and allows it again once the id changes.
    retiredID = joinedGlobalID;
    if (retireButton != nullptr) {
        retireButton->interactable = false;
    }
}

std::string TournamentManager::GetPlayerName() const {
    // A name that is present but empty is returned as "" and does not fall through to the account
    // id; CheckTournamentButton replaces such a name at its next run.
    if (username.has_value() && !bannedFromChangingName) {
        return *username;
    }
    if (backendMisc == nullptr || backendMisc->MyBackendID.empty()) {
        return {};
    }
    return backendMisc->MyBackendID;
}

}  // namespace game

namespace game {

// Server clock
// ------------------------------------------------------------------------------------------------

engine::DateTime TournamentManager::ServerTime() const {
    // With the device at 12:05 when the server said 12:00, the difference is 5 minutes, so a
    // device reading of 12:15 gives 12:10.
    return GetEngine().GetClock().UtcNow() - serverTimeDiff;
}

void TournamentManager::OnRealtimeDbStart() {
    if (const sdk::DatabaseReference* root = realtimeDb ? realtimeDb->Reference() : nullptr) {
        reference = *root;
    }
    // The leagues information is passed as the success callback, so it is read only after the
    // clock is set. The retry routine carries the callback along, so a late answer still leads to
    // it.
    UpdateServerTime([this] { LoadLeaguesInfo(); }, nullptr);
}

void TournamentManager::LoadLeaguesInfo() {
    if (!realtimeDb) {
        return;
    }
    // A failed read tries again as an unreadable one does: otherwise one lost answer would keep the
    // tournaments away for the whole scene.
    realtimeDb->GetValue(
        kLeaguesInfoPath, [this](const sdk::DataSnapshot& snapshot) { ApplyLeaguesInfo(snapshot.Value()); },
        [this] { StartRoutine("TryToLoadAgain", TryToLoadAgain()); });
}

// Reads the fields in order and throws at the first bad one, so that missing keys, wrong types and
// dates that do not convert share one handler and one retry. Fields read before the throw keep
// their new values; tournamentInfoLoaded is set only after all of them were read.
void TournamentManager::ApplyLeaguesInfo(const sdk::DbValue& info) {
    try {
        const auto child = [&info](const char* key) {
            sdk::DbValue value = info.Child(key);
            if (value.IsNull()) {
                throw std::invalid_argument(std::string("Leagues Info has no \"") + key + "\".");
            }
            return value;
        };
        const auto asBool = [](const sdk::DbValue& value, const char* key) {
            if (const bool* flag = value.AsBool()) {
                return *flag;
            }
            throw std::invalid_argument(std::string("\"") + key + "\" is " +
                                        sdk::DbValue::TypeName(value.Type()) + ", not a boolean.");
        };
        const auto asInteger = [](const sdk::DbValue& value, const char* key) {
            if (const std::int64_t* number = value.AsInteger()) {
                return *number;
            }
            throw std::invalid_argument(std::string("\"") + key + "\" is " +
                                        sdk::DbValue::TypeName(value.Type()) + ", not an integer.");
        };
        tournamentEnabled = asBool(child("enabled"), "enabled");
        // A version beyond 32 bits stays beyond every client rather than wrapping to a small one.
        const std::int64_t version = asInteger(child("versionMin"), "versionMin");
        // For example, 4294967297 would wrap to 1 in a plain cast and let this client in; clamped
        // to 2147483647 it stays above kClientVersion and joining is refused.
        versionMin = static_cast<int>(std::clamp<std::int64_t>(version, std::numeric_limits<int>::min(),
                                                               std::numeric_limits<int>::max()));
        // The only key that may be absent, so it bypasses the throwing helper. An empty
        // currentGlobalID equals no string, so neither Retired() nor the already-joined test can
        // match it.
        const sdk::DbValue global = info.Child("globalID");
        if (global.IsNull()) {
            currentGlobalID.reset();
        } else if (const std::string* text = global.AsString()) {
            currentGlobalID = *text;
        } else {
            throw std::invalid_argument("\"globalID\" is not text.");
        }
        tournamentOpenToJoin = asBool(child("open"), "open");
        lastOpenTime = Utilities::TimestampToDateTime(asInteger(child("openTime"), "openTime"));
        // The watch follows later changes of the open flag, so the whole node need not be polled.
        openWatch_ = realtimeDb->GetReference(std::string(kLeaguesInfoPath) + "/open")
                         .ValueChanged([this](const sdk::DataSnapshot& snapshot) {
                             OnTournamentOpenChanged(snapshot.Value());
                         });
        tournamentInfoLoaded = true;
        if (tournamentIDText != nullptr) {
            tournamentIDText->text = kTournamentIDPrefix + tournamentID;
        }
        // One standings routine at a time, however often the information is read again.
        StopRoutine("RefreshLeaderboardRoutine");
        StartRoutine("RefreshLeaderboardRoutine", RefreshLeaderboardRoutine());
    } catch (...) {
        engine::Log::Error("An error occured when trying to parse Leagues Info data. " + CurrentErrorText());
        StartRoutine("TryToLoadAgain", TryToLoadAgain());
    }
}

// LoadLeaguesInfo starts this routine again when it fails, so the two alternate until a read
// succeeds; there is no limit on attempts.
engine::Routine TournamentManager::TryToLoadAgain() {
    engine::Log::Info("Try to load leagues info again in 3 seconds");
    co_await engine::Wait(kLeaguesInfoRetrySeconds);
    LoadLeaguesInfo();
}

void TournamentManager::OnTournamentOpenChanged(const sdk::DbValue& value) {
    const bool* open = value.AsBool();
    // A value of the wrong type leaves the last known flag, id and time as they were.
    if (open == nullptr) {
        engine::Log::Warning("Leagues Info/open is not a boolean.");
        return;
    }
    tournamentOpenToJoin = *open;
    // The flag changes at once, while the id and opening time follow when their own answers
    // arrive. Neither read has a failure handler, so a failed one keeps the previous value.
    realtimeDb->GetValueAsString(
        std::string(kLeaguesInfoPath) + "/globalID",
        [this](const std::optional<std::string>& id) { currentGlobalID = id; }, nullptr);
    realtimeDb->GetValueAsInt64(
        std::string(kLeaguesInfoPath) + "/openTime",
        [this](std::int64_t ms) { lastOpenTime = Utilities::TimestampToDateTime(ms); }, nullptr);
}

bool TournamentManager::IsTournamentDay() const {
    const engine::DayOfWeek day = ServerTime().DayOfWeek();
    return day == engine::DayOfWeek::Wednesday || day == engine::DayOfWeek::Saturday;
}

// Openings fall on Wednesday and Saturday, so the gap is 4 or 3 days. On a Monday, a Saturday
// opening plus 4 gives Wednesday; on a Thursday, a Wednesday opening plus 3 gives Saturday.
engine::DateTime TournamentManager::NextTournamentTime() const {
    const bool beforeWednesday = static_cast<int>(ServerTime().DayOfWeek()) < 3;
    try {
        return lastOpenTime.AddDays(beforeWednesday ? 4.0 : 3.0);
    } catch (const std::out_of_range&) {
        // A date too late to add days to becomes the latest date there is, which
        // TournamentInTimeToWait does not count as near.
        return engine::DateTime::MaxValue;
    }
}

bool TournamentManager::TournamentFinishedTime() const {
    return GetEngine().GetClock().UtcNow() > tournamentEndTime;
}

bool TournamentManager::TournamentInTimeToClaim() const {
    const engine::DateTime now = GetEngine().GetClock().UtcNow();
    const engine::DateTime next = NextTournamentTime();
    // Claiming lasts until 12 hours after the end or 3 hours before the next opening, whichever is
    // later. With an end on Friday 10:00 and an opening on Saturday 12:00, that is Saturday 09:00.
    // The tick test keeps AddHours(-3.0) from reaching below the earliest date. Until the schedule
    // arrives, lastOpenTime is MinValue, so in practice only the 12-hour part can hold.
    return now <= tournamentEndTime.AddHours(12.0) ||
           (next.Ticks() >= engine::TimeSpan::kTicksPerHour * 3 && now <= next.AddHours(-3.0));
}

bool TournamentManager::TournamentInTimeToWait() const {
    const engine::DateTime now = ServerTime();
    const engine::DateTime next = NextTournamentTime();
    // The lower bound is strict and so is the upper: for an opening at 12:00 this holds after
    // 04:00 and stops at 12:00 itself.
    return next > now && (next - now).TotalHours() < 8.0;
}

bool TournamentManager::OpenToJoin() const {
    // For a whitelisted player the weekday replaces the server's open flag.
    if (backendMisc != nullptr && backendMisc->cheaterBoolManual == 1) {
        return IsTournamentDay();
    }
    return tournamentOpenToJoin;
}

std::string TournamentManager::GetLeaguePath(int league) {
    static constexpr const char* kPaths[] = {"Leagues/Copper", "Leagues/Silver", "Leagues/Gold",
                                             "Leagues/Platinum"};
    // A league outside 1 to 3, such as -1 or 7, falls back to index 0, Copper, so the array is
    // never read out of bounds.
    return kPaths[league >= 1 && league <= 3 ? league : 0];
}

std::string TournamentManager::GetLeagueName(int league) {
    return PromotionBar::GetLeagueName(league);
}

// Works in steps that override one another, so their order matters: the wish to show the button,
// the progress limits, the waiting prize, then the reasons against joining. It runs from the
// button routine and directly after a successful join.
void TournamentManager::CheckTournamentButton() {
    if (username.has_value() && username->empty() && backendMisc != nullptr) {
        username = backendMisc->MyBackendID;
    }
    const int prestigeCount = prestige != nullptr ? prestige->prestigeCount : 0;
    const double worldValue = main != nullptr ? main->worldValue : 0.0;
    const bool openToJoin = OpenToJoin();
    showTournamentButton = tournamentPlay || openToJoin || TournamentInTimeToWait();
    // Showing the button takes more than two prestiges, or exactly two with a world value of at
    // least 1e7. A missing prestige reference counts as zero and hides it.
    if (!tournamentInfoLoaded || prestigeCount < 2 || (prestigeCount == 2 && worldValue < 1e7)) {
        showTournamentButton = false;
    }
    const bool prizeWaits = prizeAvailableNotClaimed && myRank >= 1;
    if (alertImageObject != nullptr) {
        alertImageObject->SetActive(prizeWaits);
    }
    // Must come after the limits above, because a player with an unclaimed prize has to reach the
    // window even when the schedule is not loaded or progress is too low.
    if (prizeWaits) {
        showTournamentButton = true;
    }
    joinAvailability = openToJoin && tournamentInfoLoaded && !tournamentPlay;
    // Joining has a lower limit than the button: one prestige is enough with a world value of 1e7,
    // and two or more are enough alone.
    if (prestigeCount <= 0 || (prestigeCount == 1 && worldValue < 1e7)) {
        joinAvailability = false;
    }
    const bool whitelisted = backendMisc != nullptr && backendMisc->cheaterBoolManual == 1;
    const engine::Localization& terms = GetEngine().GetLocalization();
    // The reason is recomputed at each check, so a reason that no longer holds does not linger.
    joinTournamentErrorString.clear();
    // The first matching test wins. An engaged but empty reason still blocks joining, just without
    // a text to show, which is why this is an optional and not a plain string.
    std::optional<std::string> reason;
    if (!tournamentEnabled) {
        reason = terms.Get(248);
    } else if (!openToJoin) {
        reason = "";
    } else if (Retired()) {
        reason = terms.Get(249);
    } else if (versionMin > kClientVersion) {
        reason = terms.Get(246);
    } else if (challenge != nullptr && challenge->challengeActiveBool) {
        // The opening joined last is still the current one, so a second join of it is refused;
        // whitelisted players are exempt.
        reason = terms.Get(250);
    } else if (currentGlobalID == joinedGlobalID && !whitelisted) {
        reason = terms.Get(251);
    } else if (!deviceTimeCorrect && !whitelisted) {
        reason = terms.Get(252);
    }
    // A reason can only take joining away; its absence does not grant it when the checks above
    // have already denied it.
    if (reason) {
        joinAvailability = false;
        joinTournamentErrorString = *reason;
    }
    if (tournamentButton != nullptr) {
        tournamentButton->SetActive(showTournamentButton);
    }
    RefreshTournamentPanel();
}

engine::Routine TournamentManager::TournamentButtonChecker() {
    co_await engine::Wait(kButtonFirstCheckSeconds);
    for (;;) {
        CheckTournamentButton();
        co_await engine::Wait(kButtonCheckSeconds);
    }
}

void TournamentManager::JoinTournament(bool doublePrestige) {
    // One attempt at a time: a second press while a request is pending would otherwise send
    // another join and could run the prestige twice.
    if (joining_) {
        return;
    }
    StartRoutine("JoinRoutine", JoinRoutine(doublePrestige));
}

void TournamentManager::JoinFailed(const std::string& message) {
    joinMessage = message;
    // The flags are cleared before the panel refresh and the event, so handlers that ask Joining()
    // see a finished attempt.
    joining_ = false;
    doublePrestigeBool = false;
    RefreshTournamentPanel();
    OnJoinFinished.Raise();
}

// Runs in four stages: local checks, the server call, reading the answer, and applying it. Every
// early exit goes through JoinFailed; a bare co_return would leave joining_ set and block later
// joins.
engine::Routine TournamentManager::JoinRoutine(bool doublePrestige) {
    joining_ = true;
    joinMessage.clear();
    if (leagueID < 0 || leagueID > 3) {
        JoinFailed("Your league is not known, so you cannot join.");
        co_return;
    }
    const std::string name = GetPlayerName();
    if (name.empty() || name == "Uninitialized") {
        JoinFailed("Choose a user name before joining.");
        co_return;
    }
    // This only checks the gems. They are charged after the server has accepted, so a refused join
    // costs nothing.
    if (doublePrestige && (main == nullptr || main->gems < kDoublePrestigeGems)) {
        JoinFailed("A double prestige needs 50 gems.");
        co_return;
    }
    if (!realtimeDb) {
        JoinFailed("The tournament server cannot be reached. Try again later.");
        co_return;
    }
    const bool whitelisted = backendMisc != nullptr && backendMisc->cheaterBoolManual == 1;
    const sdk::DbValue::Map request{
        {"playerID", backendMisc != nullptr ? backendMisc->MyBackendID : std::string()},
        {"name", name},
        {"level", 1},
        {"league", leagueID},
        {"cheater", whitelisted},
        {"cheaterTime", Utilities::DateTimeToTimestamp(GetEngine().GetClock().UtcNow())}};
    std::shared_ptr<FunctionTask> task = realtimeDb->CallFunctionAsync(kJoinFunction, request);
    // The raw pointer in the wait condition stays valid because the shared pointer lives in this
    // routine until it ends.
    const FunctionTask* pending = task.get();
    co_await engine::WaitUntil([pending] { return pending->Done(); });
    if (task->Faulted()) {
        engine::Log::Warning("Join Tournament failed. " + task->ErrorText());
        JoinFailed("The tournament server cannot be reached. Try again later.");
        co_return;
    }
    const sdk::DbValue& data = task->Data();
    if (data.IsNull()) {
        engine::Log::Warning("Returned null from Join Tournament. Result data is null");
        JoinFailed("The tournament server did not answer. Try again later.");
        co_return;
    }
    // The whole answer is read before anything changes, so a broken answer leaves the player as before.
    const sdk::DbValue idValue = data.Child("tournamentID");
    const sdk::DbValue globalValue = data.Child("globalID");
    const sdk::DbValue endValue = data.Child("endTime");
    const sdk::DbValue joinedValue = data.Child("joinedTime");
    // These pointers refer into the values held in the locals above, which must therefore outlive
    // them.
    const std::string* id = idValue.AsString();
    // A missing or empty id counts as a refusal and is tested before the other keys, so a refusal
    // need not carry them and is not logged as a broken answer.
    if (id == nullptr || id->empty()) {
        engine::Log::Info("Join Tournament was refused");
        JoinFailed("The tournament could not take you in. Try again later.");
        co_return;
    }
    const std::string* global = globalValue.AsString();
    const std::int64_t* endMs = endValue.AsInteger();
    const std::int64_t* joinedMs = joinedValue.AsInteger();
    if (global == nullptr || endMs == nullptr || joinedMs == nullptr) {
        engine::Log::Error(
            "Error parsing new joined tournament. The answer lacks a key or has a wrong type.");
        JoinFailed("The tournament server answered in a way this game cannot read.");
        co_return;
    }
    // Conversion can throw, so the dates go into locals first and the members are touched only
    // once both have succeeded.
    engine::DateTime endTime;
    engine::DateTime joinedTime;
    try {
        endTime = Utilities::TimestampToDateTime(*endMs);
        joinedTime = Utilities::TimestampToDateTime(*joinedMs);
    } catch (...) {
        engine::Log::Error("Error parsing new joined tournament. " + CurrentErrorText());
        JoinFailed("The tournament server answered in a way this game cannot read.");
        co_return;
    }
    // From here on the join is applied without another wait, so no other routine of the scene runs
    // in between and sees it half done.
    tournamentID = *id;
    joinedGlobalID = *global;
    tournamentEndTime = endTime;
    tournamentsJoined += 1;
    if (prestige != nullptr) {
        // Comparing the gem count shows whether the double prestige was charged: if it is still
        // 120 after starting at 120, nothing was taken and the ordinary prestige runs instead.
        const int gemsBefore = main != nullptr ? main->gems : 0;
        if (doublePrestige) {
            prestige->SellGalaxyDouble();
        }
        // A double prestige refused at the charge (the gems went meanwhile) still restarts the run.
        if (!doublePrestige || (main != nullptr && main->gems == gemsBefore)) {
            prestige->PrestigeStart();
        }
    }
    if (main != nullptr) {
        main->clockNegativeCountThisTournament = 0;
    }
    highestRankThisTournament = -1;
    // Clearing the rank also ends the prize alert, which needs a rank of at least 1.
    myRank = -1;
    tournamentPlay = true;
    lastTimeJoinedDate = joinedTime;
    // Saved after the join's own fields are set, so the stored state has the ids, the end time and
    // tournamentPlay together.
    if (saveLoad != nullptr) {
        saveLoad->Save(false);
    }
    joining_ = false;
    doublePrestigeBool = false;
    // Updates the button at once instead of at the routine's next check, up to 4 seconds later.
    CheckTournamentButton();
    OnJoinFinished.Raise();
}

void TournamentManager::UpdateServerTime(std::function<void()> callback,
                                         std::function<void()> callbackIfFaulted) {
    if (!realtimeDb) {
        engine::Log::Info("Problem updating server time");
        ServerTimeFailed(callback, callbackIfFaulted);
        return;
    }
    realtimeDb->CallFunction(
        kServerTimeFunction,
        RealtimeDbManager::DataAction([this, callback, callbackIfFaulted](const sdk::DbValue& data) {
            OnServerTimeAnswer(data, callback, callbackIfFaulted);
        }),
        [this, callback, callbackIfFaulted] {
            engine::Log::Info("Problem updating server time");
            ServerTimeFailed(callback, callbackIfFaulted);
        });
}

void TournamentManager::OnServerTimeAnswer(const sdk::DbValue& data, const std::function<void()>& callback,
                                           const std::function<void()>& callbackIfFaulted) {
    try {
        const std::int64_t* milliseconds = data.AsInteger();
        if (milliseconds == nullptr) {
            throw std::invalid_argument(std::string("The server time is ") +
                                        sdk::DbValue::TypeName(data.Type()) + ", not a 64-bit integer.");
        }
        const engine::DateTime serverNow = Utilities::TimestampToDateTime(*milliseconds);
        const engine::DateTime deviceNow = GetEngine().GetClock().UtcNow();
        if (backendMisc != nullptr && backendMisc->cheaterBoolManual == 1) {
            serverTimeSnapshot = deviceNow;
            serverTimeDiff = engine::TimeSpan::Zero;
            deviceTimeCorrect = true;
        } else {
            serverTimeSnapshot = serverNow;
            // The snapshot has to be set before both the difference and IsDeviceTimeCorrect, which
            // read it. A device at 12:05 against a server at 12:00 gives +5 minutes; a device that
            // is behind gives a negative difference.
            serverTimeDiff = deviceNow - serverTimeSnapshot;
            engine::Log::Info("Server time diff: " + serverTimeDiff.ToString());
            deviceTimeCorrect = IsDeviceTimeCorrect();
        }
        serverTimeUpdated = true;
    } catch (...) {
        engine::Log::Error("Error updating server time. " + CurrentErrorText());
        ServerTimeFailed(callback, callbackIfFaulted);
        return;
    }
    // The clock stands; what follows it fails on its own, without a retry that would run it a second time.
    if (callback) {
        try {
            callback();
        } catch (...) {
            engine::Log::Error("Error after updating server time. " + CurrentErrorText());
        }
    }
}

// Falls back to the device clock: zero difference, and deviceTimeCorrect set so that a failed call
// does not by itself block joining. An offset from an earlier answer is dropped as well.
void TournamentManager::ServerTimeFailed(const std::function<void()>& callback,
                                         const std::function<void()>& callbackIfFaulted) {
    serverTimeUpdated = false;
    serverTimeSnapshot = GetEngine().GetClock().UtcNow();
    serverTimeDiff = engine::TimeSpan::Zero;
    deviceTimeCorrect = true;
    if (callbackIfFaulted) {
        // The guard keeps a throwing handler from skipping the retry started below.
        try {
            callbackIfFaulted();
        } catch (...) {
            engine::Log::Error("Error after failing to update server time. " + CurrentErrorText());
        }
    }
    // Only the success callback is passed on, so callbackIfFaulted runs for the first failure and
    // not for those of the retries.
    StartRoutine("TryAgainUpdateServerTime", TryAgainUpdateServerTime(callback));
}

// The callback is taken by value so that the routine owns its copy across the wait; a reference
// could refer to a function object that is already gone.
engine::Routine TournamentManager::TryAgainUpdateServerTime(std::function<void()> callback) {
    engine::Log::Info("Trying to update server time again in 3 seconds");
    co_await engine::Wait(kServerTimeRetrySeconds);
    UpdateServerTime(std::move(callback), nullptr);
}

bool TournamentManager::IsDeviceTimeCorrect() const {
    const engine::DateTime deviceNow = GetEngine().GetClock().UtcNow();
    // Subtracts the earlier time from the later, so fast and slow clocks are treated alike: 89
    // minutes either way passes and 90 does not. The snapshot does not advance, so time passed
    // since the answer counts as a difference too; OnServerTimeAnswer therefore calls this at once
    // and keeps the result.
    const engine::TimeSpan difference =
        deviceNow > serverTimeSnapshot ? deviceNow - serverTimeSnapshot : serverTimeSnapshot - deviceNow;
    return difference.TotalMinutes() < kDeviceTimeToleranceMinutes;
}

}  // namespace game
