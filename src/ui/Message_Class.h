// Message_Class: one message of the inbox (a saved record): its subject, its sections (fixes, new tools,
// other news, a new card, a new ticket, new achievements, notes) and its read mark. An index of 0 means the
// message has no such section. Plain data, owned by Email's lists.
#pragma once

#include <string>

namespace game {

class Message_Class {
public:
    std::string MessageTitle_Text;
    std::string BugsFixed_Text;
    std::string NewTools_Text;
    std::string Others_Text;
    std::string CardName_Text;
    std::string Effect_Text;
    std::string Mastery_Text;
    int NewCardIndex = 0;
    std::string TicketName_Text;
    std::string TicketEffect_Text;
    std::string ReleaseData_Text;
    int NewTicketIndex = 0;
    std::string NewAchievementsTitle_Text;
    std::string Achievement_0_NameDescription_Text;
    int NewAchievement_0_Index = 0;
    std::string Achievement_1_NameDescription_Text;
    int NewAchievement_1_Index = 0;
    std::string AdditionalNotes_Text;
    bool MessageRead = false;
};

}  // namespace game
