// Tickets: the player's ticket inventory: consumable vouchers of nine kinds (TicketsType_Enum) that start
// an effect for free, spent from the tickets window through its confirmation panel, which checks each
// kind's requirement first. It owns the two timed kinds (3: no shield bricks, 7: doubled ad rewards) and
// the top-bar icons of the running boosts and timed tickets. AddTickets is the one grant of tickets. One
// scene instance.
//
// Clocks: a timed ticket counts whole minutes from 30 down in a routine that waits 60 s of game time
// between steps (time spent closed does not count; the minutes left are saved); the top-bar icons refresh
// every 1 s of game time.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class BallData;
class Boosts;
class Main;
class Perks;
class SelectBallsSkin;
class Sounds;
class Window;

class Tickets : public engine::ComponentOf<Tickets> {
public:
    static constexpr std::size_t kKindSlots = 20;
    static constexpr int kKindCount = 9;
    static constexpr std::size_t kKinds = static_cast<std::size_t>(kKindCount);
    static constexpr std::size_t kTimerSlots = 10;
    static constexpr std::size_t kBallOffers = 2;
    static constexpr std::size_t kPerkIcons = 3;
    // A timed ticket's minutes and its step; the icons' period.
    static constexpr float kTicketMinutes = 30.0f;
    static constexpr double kTicketStepSeconds = 60.0;
    static constexpr double kIconsSeconds = 1.0;
    // Requirements: the level of the no-shields ticket; the most candidates the new draw of the offered
    // ball kinds takes.
    static constexpr double kNoShieldsLevel = 600.0;
    static constexpr std::size_t kChangeOptionsCandidates = 5;
    // Localization terms of the windows.
    static constexpr int kTicketsTitleTerm = 731;
    static constexpr int kQuestionTerm = 733;
    static constexpr int kEmptyInventoryTerm = 746;
    static constexpr int kYesTerm = 322;
    static constexpr int kNoTerm = 321;
    static constexpr int kChangePerksRequirementTerm = 823;
    // The description term of each kind (kind 2 adds " $" and the Cash Windfall amount).
    static constexpr std::array<int, kKinds> kDescriptionTerm{676, 59, 61, 734, 740, 741, 742, 795, 824};

    // Adds Quantity tickets of one kind 0-8 and unlocks the tickets panel for good; any other kind adds
    // nothing but still unlocks the panel. A quantity of zero or less is refused with a log line and
    // changes nothing.
    void AddTickets(int TicketType, int Quantity);

    // Scene start: stops every routine, resumes each timed kind with minutes left (the others read not
    // running) and starts the top-bar icons.
    void Start() override;

    // The tickets window: click sound, open or close (opening refreshes it).
    void TicketsPanelOpen();
    void TicketsPanelClose();
    // Title, one button per kind with tickets left (its name and count, the buttons side by side with no
    // gaps), the empty-inventory line when there is none.
    void TicketsUpdate();
    // The nine kinds' buttons: each opens the confirmation panel for its kind.
    void ActiveTicket_0();
    void ActiveTicket_1();
    void ActiveTicket_2();
    void ActiveTicket_3();
    void ActiveTicket_4();
    void ActiveTicket_5();
    void ActiveTicket_6();
    void ActiveTicket_7();
    void ActiveTicket_8();
    // Opens the confirmation panel for a kind 0-8: its description, its requirement (yes disabled while
    // unmet) and its extra rows (the offered balls, the perk choices).
    void ActiveTicketConfirmationPanel_Open(int kind);
    // Whether the kind's requirement to be spent is met.
    bool RequirementMet(int kind) const;
    // The confirmation's yes button: spends one ticket of the remembered kind for its effect, greys a
    // timed kind's button, refreshes the window and closes the panel. No is the second.
    void ActiveTicket();
    void ActiveTicketConfirmationPanel_Close();

    // A timed kind's button while its time runs (disabled, inactive colours, the time text shown) and
    // when it is ready again; the boosts' countdowns write those of kinds 0 and 1.
    void ShowTicketRunning(int kind, const std::string& timeText);
    void ShowTicketReady(int kind);

    // Scene references.
    Main* main = nullptr;
    Sounds* sounds = nullptr;
    Boosts* boosts = nullptr;
    BallData* ballData = nullptr;
    SelectBallsSkin* selectBallsSkin = nullptr;
    Perks* perks = nullptr;

    // Per ticket kind: running (entry 3 no shields, entry 7 double ad rewards).
    std::array<bool, kTimerSlots> TicketActive{};
    // Per ticket kind: tickets owned; saved.
    std::array<int, kKindSlots> QuantityValue{};
    // Per ticket kind: remaining active minutes (entries 3 and 7 count down); saved.
    std::array<float, kKindSlots> ActiveDuration{};
    // The first tickets unlocked the tickets panel; saved.
    bool TicketsPanelUnlock = false;
    // The kind the confirmation panel shows.
    int ActualTicketInConfirmationPanel = 0;
    // Name term of each kind, requirement term of kinds 3, 4 and 6 (scene values).
    std::array<int, kKinds> TitleTranslateID{};
    std::array<int, kKinds> RequirementsTranslateID{};

    // The tickets window (scene): its title, the empty-inventory line, and per kind its button with the
    // name, the picture, the time left (kinds 0, 1, 3 and 7 only), the quantity's badge and count.
    Window* ticketsPanel = nullptr;
    engine::Text* ticketsPanelTitleText = nullptr;
    engine::Text* emptyInventoryText = nullptr;
    std::array<engine::Button*, kKinds> ticketButton{};
    std::array<engine::Text*, kKinds> ticketNameText{};
    std::array<engine::Image*, kKinds> ticketImage{};
    std::array<engine::Text*, kKinds> ticketRemainingTimeText{};
    std::array<engine::Image*, kKinds> ticketQuantityImage{};
    std::array<engine::Text*, kKinds> ticketQuantityText{};
    // The shown buttons stand in kind order on a grid of `ticketButtonColumns` columns from
    // `ticketButtonFirstPosition`, `ticketButtonPitch` apart (canvas units; rows go down).
    engine::Vector2 ticketButtonFirstPosition;
    engine::Vector2 ticketButtonPitch;
    int ticketButtonColumns = 3;
    // The confirmation panel (scene): description, question, the yes and no labels, the yes button with
    // its picture, the requirement line, the offered-ball rows and the row of the perk choices.
    Window* confirmationPanel = nullptr;
    engine::Text* confirmationDescriptionText = nullptr;
    engine::Text* confirmationQuestionText = nullptr;
    engine::Text* confirmationYesText = nullptr;
    engine::Text* confirmationNoText = nullptr;
    engine::Button* confirmationYesButton = nullptr;
    engine::Image* confirmationYesImage = nullptr;
    engine::Text* requirementText = nullptr;
    std::array<engine::GameObject*, kBallOffers> offerBallObject{};
    std::array<engine::Text*, kBallOffers> offerBallNameText{};
    std::array<engine::Image*, kBallOffers> offerBallImage{};
    engine::GameObject* perkChoicesObject = nullptr;
    std::array<engine::Image*, kPerkIcons> perkChoiceImage{};
    // Top-bar icons and their minutes: double ad rewards, Power Hungry, Leadership, no shields.
    engine::GameObject* adsX2IconObject = nullptr;
    engine::Text* adsX2IconText = nullptr;
    engine::GameObject* powerHungryIconObject = nullptr;
    engine::Text* powerHungryIconText = nullptr;
    engine::GameObject* leadershipIconObject = nullptr;
    engine::Text* leadershipIconText = nullptr;
    engine::GameObject* noShieldsIconObject = nullptr;
    engine::Text* noShieldsIconText = nullptr;
    // Colours of the buttons' names and pictures, ready and running.
    engine::Color titleActiveColor = engine::Color::White();
    engine::Color titleInactiveColor = engine::Color::White();
    engine::Color iconActiveColor = engine::Color::White();
    engine::Color iconInactiveColor = engine::Color::White();

private:
    void PlayClick();
    void TakeTicket(int kind);
    void SetButtonLook(std::size_t kind, bool running);
    void StartTimedTicket(std::size_t kind);
    void ChangeBallOptions();
    engine::Routine TimedTicketFunction(std::size_t kind);
    engine::Routine UpdateBoostsIcons();
    void ShowOfferRow(std::size_t row, int ballKind);

    // The running timer of each timed kind, kept to stop it when a new ticket starts the time again.
    std::array<engine::RoutineHandle, kTimerSlots> timedTicketRoutine_;
};

}  // namespace game
