/*
 * Repairs loaded game state in place, through scene references that must be set beforehand.
 * BugsFixFunction runs both repairs in turn: the first works on the purchased skill lists and
 * Main's skill points, the second on the ball offers and the tickets. Values already in order stay
 * untouched, so a second run changes nothing and grants no further ticket.
 */
#include "core/BugsFix.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <string>

#include "collection/Tickets.h"
#include "core/Main.h"
#include "engine/Log.h"
#include "playfield/BallData.h"
#include "progression/PurchasedSkills.h"
#include "progression/SkillData.h"
#include "progression/SkillsManager.h"

namespace game {

void BugsFix::BugsFixFunction() {
    IOS_2_1_13();
    FixSameBallsSlot();
}

void BugsFix::IOS_2_1_13() {
    assert(skillsManager != nullptr && main != nullptr && "BugsFix needs its scene references");
    if (const auto& purchased = skillsManager->PurchasedSkills) {
        // The two lists are kept the same length; a save that broke that is walked as far as both go.
        const std::size_t count = std::min(purchased->List.size(), purchased->LevelsList.size());
        for (std::size_t index = 0; index < count; ++index) {
            const SkillData* skill = purchased->List[index].get();
            if (skill == nullptr) {  // a saved skill the tree no longer defines
                continue;
            }
            // Stored levels count from 0: with GetMaxLevel() of 5, a stored 7 becomes 4, while 4
            // or less stays.
            const int lastLevel = skill->GetMaxLevel() - 1;
            if (purchased->LevelsList[index] > lastLevel) {
                purchased->LevelsList[index] = lastLevel;
            }
        }
    }
    if (main->SkillPointsDouble < 0.0) {
        main->SkillPointsDouble = 0.0;
    }
}

void BugsFix::FixSameBallsSlot() {
    assert(ballData != nullptr && tickets != nullptr && "BugsFix needs its scene references");
    int coded = ballData->ballsCoded;
    if (coded < 0 || static_cast<std::size_t>(coded) > BallData::kKinds) {
        engine::Log::Warning("Coded ball kinds out of range: " + std::to_string(coded) + "; using " +
                             std::to_string(BallData::kKinds));
        coded = static_cast<int>(BallData::kKinds);
    }
    int locked = 0;
    for (int kind = 0; kind < coded; ++kind) {
        if (!ballData->ballUnlocked[static_cast<std::size_t>(kind)]) {
            ++locked;
        }
    }
    // At least two locked kinds are needed, so the search below surely finds one besides the first
    // offer. With kinds 3 and 7 locked and both offers at 3, it skips 3 and picks 7.
    if (locked <= 1 || ballData->ballCurrentlyAvailableInt1 != ballData->ballCurrentlyAvailableInt2) {
        return;
    }
    tickets->AddTickets(kChangeOptionsTicket, 1);
    for (int kind = 0; kind < coded; ++kind) {
        if (!ballData->ballUnlocked[static_cast<std::size_t>(kind)] &&
            kind != ballData->ballCurrentlyAvailableInt1) {
            ballData->ballCurrentlyAvailableInt2 = kind;
            return;
        }
    }
}

}  // namespace game
