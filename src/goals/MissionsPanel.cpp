// The missions window of Missions: opening and closing it, its refresh, the claims of completed missions,
// the weekly chests and their pop-up, the information window and the missions button with its dot.
#include <algorithm>
#include <cstddef>
#include <string>

#include "core/Converter.h"
#include "core/Main.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/TimeSpan.h"
#include "goals/GameEventNumbers.h"
#include "goals/Missions.h"
#include "progression/Prestige.h"
#include "progression/SkillsManager.h"
#include "ui/Sounds.h"
#include "ui/UIManager.h"
#include "ui/Window.h"
#include "ui/widgetstate.h"

namespace game {

namespace {

using widget_state::IsOpen;
using widget_state::SetActive;
using widget_state::SetText;

// Localization terms of the window; a mission's title is kMissionTitleTerms + its number.
constexpr int kMissionTitleTerms = 532;
constexpr int kNextMissionInTerm = 636;
constexpr int kNoMissionLeftTerm = 637;
constexpr int kOfflineTerm = 638;
constexpr int kCompletedTerm = 639;
constexpr int kMissionsTitleTerm = 640;
constexpr int kWeeklyChestsTitleTerm = 641;
constexpr int kInformationTerms[] = {642, 643, 644};

// A title with a goal below 2 shows the text with 1 in it; from 2 on, the goal by the number formatter.
constexpr double kSmallestWrittenGoal = 2.0;
// A next-slot span this long or longer is shown a year shorter.
constexpr int kYearDays = 365;
// The comparison uses whole days, so a span of 365 days still reads 365d, while one of 366 days
// reads 1d.
constexpr int kSpanCap = 366;

// These three messages are fixed English text; the window's titles go through localization terms
// instead.
constexpr const char* kChestNotReached = "Complete more missions to collect!";
constexpr const char* kChestTaken = "These rewards have already been collected!";
constexpr const char* kChestPaid = "Rewards received!";

// Without a converter the standard conversion is used, which writes six decimals, so 3 would read
// "3.000000".
std::string Number(double value) {
    const Converter* converter = Converter::Instance();
    return converter != nullptr ? converter->GetNumberIntoString(value, false, false) : std::to_string(value);
}

void ShowLabel(engine::Text* label, bool shown) {
    if (label != nullptr) {
        label->GetGameObject().SetActive(shown);
    }
}

// Seconds are dropped, not rounded: 1 day, 2 hours, 3 minutes and 59 seconds reads "1d 2h 3m".
std::string DaysHoursMinutes(engine::TimeSpan span) {
    return std::to_string(span.Days()) + "d " + std::to_string(span.Hours()) + "h " +
           std::to_string(span.Minutes()) + "m";
}

}  // namespace

void Missions::PlayClick() {
    if (sounds != nullptr) {
        sounds->Sound0();
    }
}

// Chests count from 0 and share one weekly counter: chest 0 needs kMissionsPerChest missions,
// chest 1 twice as many, and so on. Claiming a chest spends none of the count, so reaching a later
// chest means the earlier ones are reached too.
bool Missions::ChestReached(std::size_t chest) const {
    return MissionsCompleteThisWeek >= kMissionsPerChest * static_cast<int>(chest + 1);
}

// The button stays hidden until the first prestige, and also when the prestige reference is not
// set.
void Missions::ShowOpenPanelButton() {
    SetActive(OpenPanelButton, prestige != nullptr && prestige->prestigeCount > 0);
}

// Lights the dot while a completed mission or a reached chest is still unclaimed. It only reads
// the present state and does not bring the week up to date, so it has to run after whatever
// changed that state.
void Missions::SetNotificationImage() {
    // Only missions with a place on the board count, the same limit GetMissionReward applies, so
    // the dot does not announce a mission that cannot be claimed yet.
    const std::size_t entries = std::min(MissionsInPanel.size(), kBoardSize);
    bool waiting =
        std::any_of(MissionsInPanel.begin(), MissionsInPanel.begin() + static_cast<std::ptrdiff_t>(entries),
                    [](const Mission& mission) { return mission.Complete; });
    for (std::size_t chest = 0; chest < kChestRewards; ++chest) {
        waiting = waiting || (ChestReached(chest) && !SkillpointsRewardsColected[chest]);
    }
    SetActive(MissionsButtonNotification, waiting);
}

void Missions::OpenMissionsPanel() {
    PlayClick();
    // Read before CloseAll, which may close this very window. The saved answer makes the button a
    // toggle: pressed while the window is open, it closes it and does not open it again.
    const bool wasOpen = IsOpen(MissionsPanel);
    if (uiManager != nullptr) {
        uiManager->CloseAll();
    }
    if (!wasOpen) {
        if (MissionsPanel != nullptr) {
            MissionsPanel->Open();
        }
        // The day's visit is credited only on server time; until that is known, LastLoguin stays
        // as it is and a later opening can still earn the credit.
        if (ServerTimeKnown()) {
            const engine::DateTime today = RealDate().Date();
            // Whole dates are compared, so a second opening on the same date adds nothing, and
            // neither does a date earlier than the stored one.
            if (LastLoguin.Date() < today) {
                LastLoguin = today;
                AddMissionProgress(kMissionFirstVisitOfDay, 1.0);
            }
        }
        UpdateUI();
    }
    SetNotificationImage();
}

void Missions::CloseMissionsPanel() {
    PlayClick();
    if (uiManager != nullptr) {
        uiManager->CloseAll();
    }
    SetNotificationImage();
}

void Missions::UpdateUI() {
    // Must come first: it may start a new week, which clears the counter, the chest flags and the
    // board, and it may draw missions. Everything below displays those values.
    SetMissionsState();
    const engine::Localization& localization = GetEngine().GetLocalization();
    SetText(MissionsTitle, localization.Get(kMissionsTitleTerm));
    SetText(WeeklyChallangeTitle, localization.Get(kWeeklyChestsTitleTerm));
    RefreshChests();
    SetText(MissionsCompletedText,
            std::to_string(MissionsCompleteThisWeek) + " " + localization.Get(kCompletedTerm));
    RefreshTimes();
    RefreshBoard();
    // The offline notice appears only when there is nothing else to show; missions already on the
    // board stay visible without server time.
    ShowLabel(OfflineText, !ServerTimeKnown() && MissionsInPanel.empty());
}

void Missions::RefreshChests() {
    for (std::size_t chest = 0; chest < kChestRewards; ++chest) {
        const int threshold = kMissionsPerChest * static_cast<int>(chest + 1);
        // The count is capped at the chest's own threshold. If a chest took 5 missions, 7
        // completed would show "5/5" on the first chest and "7/10" on the second.
        SetText(RequiredMissionsText[chest], std::to_string(std::min(MissionsCompleteThisWeek, threshold)) +
                                                 "/" + std::to_string(threshold));
        const bool reached = ChestReached(chest);
        const bool taken = SkillpointsRewardsColected[chest];
        // At most one of the two images is on: the first for a chest ready to claim, the second
        // for one already claimed. Below the threshold both are off.
        SetActive(CompleteImage[chest], reached && !taken);
        SetActive(CollectedImage[chest], reached && taken);
    }
}

void Missions::RefreshTimes() {
    const engine::Localization& localization = GetEngine().GetLocalization();
    if (!ServerTimeKnown()) {
        SetText(ChestsResetTimeText, localization.Get(kOfflineTerm));
        SetText(NewMissionsTimeText, localization.Get(kOfflineTerm));
        return;
    }
    const engine::DateTime now = RealDate();
    // NextResetDate is the last day of the mission week, and SetMissionsState resets only once the
    // date has passed it, so the countdown runs to the midnight that ends that day. At 20:30 on
    // that day it reads "0d 3h 30m".
    const engine::TimeSpan toReset = NextResetDate.Date().AddDays(1) - now;
    SetText(ChestsResetTimeText, DaysHoursMinutes(toReset) + " ");

    engine::TimeSpan toNextSlot = engine::TimeSpan::Zero;
    // UpdateDates lays the slots out in ascending time, so the first one later than now is the
    // next to unlock and the search can stop there. If none is left, the span stays zero and the
    // no-mission text is chosen below.
    for (std::size_t slot = 0; slot < kUsedWeekSlots; ++slot) {
        if (TimeMissionsOfWeek[slot] > now) {
            toNextSlot = TimeMissionsOfWeek[slot] - now;
            break;
        }
    }
    if (toNextSlot.Days() >= kSpanCap) {
        toNextSlot = toNextSlot - engine::TimeSpan::FromDays(kYearDays);
    }
    SetText(NewMissionsTimeText, toNextSlot > engine::TimeSpan::Zero ? localization.Get(kNextMissionInTerm) +
                                                                           " " + DaysHoursMinutes(toNextSlot)
                                                                     : localization.Get(kNoMissionLeftTerm));
}

void Missions::RefreshBoard() {
    const engine::Localization& localization = GetEngine().GetLocalization();
    const std::size_t entries = std::min(MissionsInPanel.size(), kBoardSize);
    SetText(MissionLimitText, std::to_string(MissionsInPanel.size()) + "/" + std::to_string(kBoardSize));
    // Every place is visited, not just the filled ones, so a panel left over from a longer list is
    // hidden after a claim.
    for (std::size_t place = 0; place < kBoardSize; ++place) {
        SetActive(MissionsListPanel[place], place < entries);
        if (place >= entries) {
            continue;
        }
        const Mission& mission = MissionsInPanel[place];
        const int term = kMissionTitleTerms + mission.MissionNumber;
        SetText(TitleText[place], mission.RequirementValue < kSmallestWrittenGoal
                                      ? localization.Format(term, "1")
                                      : localization.Format(term, Number(mission.RequirementValue)));
        SetText(ProgressionText[place],
                Number(mission.ProgressValue) + "/" + Number(mission.RequirementValue));
        if (engine::Slider* slider = MissionProgressSlider[place]) {
            // The slider takes a fraction of the goal: progress 3 of 4 gives 0.75.
            slider->SetValue(static_cast<float>(1.0 / mission.RequirementValue * mission.ProgressValue));
            slider->interactable = false;
        }
        // The claim button and the progress text exclude each other: a completed mission shows the
        // button, an unfinished one its numbers.
        SetActive(GetRewardsButton[place], mission.Complete);
        ShowLabel(ProgressionText[place], !mission.Complete);
    }
}

// MissionIndex is a place on the board, not a mission number. The reward is a fixed number of
// gems, the same for each mission.
void Missions::GetMissionReward(int MissionIndex) {
    PlayClick();
    const std::size_t entries = std::min(MissionsInPanel.size(), kBoardSize);
    // The range is tested before the Complete flag, because the next condition indexes the list
    // with this value.
    if (MissionIndex < 0 || static_cast<std::size_t>(MissionIndex) >= entries) {
        engine::Log::Warning("There is no weekly mission in board place " + std::to_string(MissionIndex) +
                             " to claim; nothing was paid");
    } else if (!MissionsInPanel[static_cast<std::size_t>(MissionIndex)].Complete) {
        engine::Log::Warning("The weekly mission in board place " + std::to_string(MissionIndex) +
                             " is not complete; nothing was paid");
    } else if (Main* main = Main::Instance()) {
        main->gems += kMissionRewardGems;
        GemsEarnedFromMissions += kMissionRewardGems;
        if (uiManager != nullptr) {
            uiManager->GemUpdate();
        }
        // Erasing moves the later missions one place forward, so an index held from before now
        // means another mission. UpdateUI then redraws all places, and may fill the freed one.
        MissionsInPanel.erase(MissionsInPanel.begin() + MissionIndex);
        UpdateUI();
    }
    SetNotificationImage();
}

void Missions::GetSkillpointsReward(int RewardIndex) {
    if (RewardIndex < 0 || RewardIndex >= static_cast<int>(kChestRewards)) {
        engine::Log::Warning("There is no weekly chest " + std::to_string(RewardIndex));
        return;
    }
    const auto chest = static_cast<std::size_t>(RewardIndex);
    // Both amounts are read before the outcome is known, since the pop-up shows what the chest
    // holds even when it is refused.
    const int skillPoints = SkillpointsRewards[chest];
    const int gems = GemsRewards[chest];
    std::string message;
    if (!ChestReached(chest)) {
        message = kChestNotReached;
    } else if (SkillpointsRewardsColected[chest]) {
        message = kChestTaken;
    } else {
        // The flag is what makes a chest pay once a week; only the weekly reset in
        // SetMissionsState clears it.
        SkillpointsRewardsColected[chest] = true;
        if (Main* main = Main::Instance()) {
            // Has to be tested before the points are added, as it looks for a balance of exactly
            // zero. The arrow thus appears only when these are the first points to spend and no
            // skill has been bought.
            if (main->SkillPointsDouble == 0.0 && skillsManager != nullptr &&
                !skillsManager->FirstSkillAlreadyPurchased() && skillPoints > 0) {
                SetActive(main->prestigeArrow, true);
            }
            main->SkillPointsDouble += skillPoints;
            main->gems += gems;
        }
        SkillpointsEarnedFromMissions += skillPoints;
        GemsEarnedFromMissions += gems;
        if (uiManager != nullptr) {
            uiManager->GemUpdate();
        }
        message = kChestPaid;
    }
    PlayClick();
    if (SP_MissionsReward_Panel != nullptr) {
        SP_MissionsReward_Panel->Open();
    }
    SetText(SP_RewardQuantity_Text, std::to_string(skillPoints));
    SetText(Gems_RewardQuantity_Text, std::to_string(gems));
    SetText(Title, message);
    // A chest without skill points hides their number and image, leaving only the gems.
    ShowLabel(SP_RewardQuantity_Text, skillPoints > 0);
    SetActive(SkillpointsImage, skillPoints > 0);
    SetNotificationImage();
    UpdateUI();
}

void Missions::CloseSPRewardConfirm() {
    PlayClick();
    widget_state::CloseIfOpen(SP_MissionsReward_Panel);
}

void Missions::OpenInformationPanel() {
    PlayClick();
    const engine::Localization& localization = GetEngine().GetLocalization();
    SetText(InformationTitle, localization.Get(kMissionsTitleTerm));
    std::string description;
    for (int term : kInformationTerms) {
        // The separator goes before each term except the first, giving "* a", a blank line, "* b"
        // and so on, with nothing trailing.
        description += (description.empty() ? "* " : "\n\n* ") + localization.Get(term);
    }
    SetText(InformationDescription, description);
    if (InformationWindow != nullptr) {
        InformationWindow->Open();
    }
}

void Missions::CloseInformationPanel() {
    PlayClick();
    widget_state::CloseIfOpen(InformationWindow);
}

}  // namespace game
