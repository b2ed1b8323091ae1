// The weekly mission catalogue as data: the 102 kinds a slot of the week can draw, in the order the
// catalogue build offers them. Each row gives the kind's number (the weekly event it counts), its English
// title around the goal and how the goal is written there, how the goal follows from the build's base
// values, when the kind is offered and the progress it starts with. Missions computes the base values
// from the player's progress at every build; no clock.
//
// The base values: s = cards bought x 0.1 + 1 (single precision), d = 10 s, V = 100000 s with the pack
// factors, D[t] the damage goal of ball kind t (V times the prestige and challenge-badge bracket, and the
// falling factor of kinds 5-11); U the world value past which the next ball kind may be asked for.
#pragma once

#include <array>
#include <cstddef>

namespace game::mission_catalogue {

// How a kind's goal is made: `factor` x the base value / `divisor`.
enum class Goal {
    Fixed,        // factor
    TimesD,       // factor x d
    TimesV,       // factor x V / divisor
    TimesDamage,  // D[param] / divisor
    SkipRounded,  // d / 5 + 10, rounded to a whole number (halves to even)
    Skip,         // d / 5 + 10
    SpeedBand,    // the speed-upgrade band of ball kind param
    PowerBand,    // the power-upgrade band of ball kind param
};

// When a kind is offered (besides not having been drawn since the history was cleared).
enum class Offer {
    Always,
    MondayOrTuesday,         // the trusted date's day of the week
    NoUnlockMissionOnBoard,  // no board entry asks to unlock ball kinds 5-10 (numbers 17-22)
    BadgeUnlocked,           // badge param is owned
    CardLevelsAtMost89,      // the levels of all cards add up to 89 or less
    CardUnlocked,            // card param is unlocked
    BallLocked,              // ball kind param is not unlocked
    BallUnlockOffered,       // kind param locked, one of the two kinds offered next, world value above U
    BallUnlocked,            // ball kind param is unlocked
    BandAboveZero,           // the kind's upgrade band is above 0
    BallUnlockedWithBand,    // ball kind param is unlocked and its upgrade band is above 0
    EarlyRun,                // world value below 5e6 and at most 19 prestiges
    FirstRuns,               // world value below 5e6 and at most 9 prestiges
};

// How the goal is written between the two title pieces.
enum class TitleNumber {
    None,         // the title has no goal in it: `titleBefore` is the whole title
    Formatted,    // the game's number formatter
    DefaultText,  // the default text form of a double
    Integer,      // a plain whole number
};

// The progress a fresh record starts with.
enum class Start {
    Zero,
    One,             // the day the kind is drawn counts
    OneWithoutGift,  // 1 when no daily gift can be claimed now (today's is taken)
};

struct MissionKind {
    int number;
    const char* titleBefore;
    const char* titleAfter;
    TitleNumber titleNumber;
    Goal goal;
    double factor;
    double divisor;
    int param;  // the ball kind, card or badge the goal and the offer look at
    Offer offer;
    Start start;
};

inline constexpr std::array<MissionKind, 102> kMissionKinds{{
    {1, "Log in online daily 5 times.", "", TitleNumber::None, Goal::Fixed, 5.0, 1.0, 0,
     Offer::MondayOrTuesday, Start::One},
    {2, "Claim 5 daily gifts.", "", TitleNumber::None, Goal::Fixed, 5.0, 1.0, 0, Offer::MondayOrTuesday,
     Start::OneWithoutGift},
    {3, "Claim 10 Ad Rewards.", "", TitleNumber::None, Goal::Fixed, 10.0, 1.0, 0, Offer::Always, Start::Zero},
    {4, "Prestige 2 times.", "", TitleNumber::None, Goal::Fixed, 2.0, 1.0, 0, Offer::NoUnlockMissionOnBoard,
     Start::Zero},
    {5, "Skip ", " levels.", TitleNumber::DefaultText, Goal::SkipRounded, 1.0, 1.0, 13, Offer::BadgeUnlocked,
     Start::Zero},
    {6, "Destroy ", " bricks.", TitleNumber::DefaultText, Goal::TimesD, 10.0, 1.0, 0, Offer::Always,
     Start::Zero},
    {7, "Advance ", " levels.", TitleNumber::DefaultText, Goal::TimesD, 1.0, 1.0, 0, Offer::Always,
     Start::Zero},
    {8, "Buy 2 cards.", "", TitleNumber::None, Goal::Fixed, 2.0, 1.0, 0, Offer::CardLevelsAtMost89,
     Start::Zero},
    {9, "Deal critical damage ", " times.", TitleNumber::DefaultText, Goal::TimesD, 1.0, 1.0, 18,
     Offer::CardUnlocked, Start::Zero},
    {10, "Buy speed upgrades for any ball 10 times.", "", TitleNumber::None, Goal::Fixed, 10.0, 1.0, 0,
     Offer::Always, Start::Zero},
    {11, "Buy power upgrades for any ball 10 times.", "", TitleNumber::None, Goal::Fixed, 10.0, 1.0, 0,
     Offer::Always, Start::Zero},
    {12, "Buy 10 new balls of any type.", "", TitleNumber::None, Goal::Fixed, 10.0, 1.0, 0, Offer::Always,
     Start::Zero},
    {13, "Unlock Splash Ball.", "", TitleNumber::None, Goal::Fixed, 1.0, 1.0, 1, Offer::BallLocked,
     Start::Zero},
    {14, "Unlock Sniper Ball.", "", TitleNumber::None, Goal::Fixed, 1.0, 1.0, 2, Offer::BallLocked,
     Start::Zero},
    {15, "Unlock Poison Ball.", "", TitleNumber::None, Goal::Fixed, 1.0, 1.0, 3, Offer::BallUnlockOffered,
     Start::Zero},
    {16, "Unlock Demo Ball.", "", TitleNumber::None, Goal::Fixed, 1.0, 1.0, 4, Offer::BallUnlockOffered,
     Start::Zero},
    {17, "Unlock Scatter Ball.", "", TitleNumber::None, Goal::Fixed, 1.0, 1.0, 5, Offer::BallUnlockOffered,
     Start::Zero},
    {18, "Unlock Cash Ball.", "", TitleNumber::None, Goal::Fixed, 1.0, 1.0, 6, Offer::BallUnlockOffered,
     Start::Zero},
    {19, "Unlock Pierce Ball.", "", TitleNumber::None, Goal::Fixed, 1.0, 1.0, 7, Offer::BallUnlockOffered,
     Start::Zero},
    {20, "Unlock Sword Ball.", "", TitleNumber::None, Goal::Fixed, 1.0, 1.0, 8, Offer::BallUnlockOffered,
     Start::Zero},
    {21, "Unlock Fire Ball.", "", TitleNumber::None, Goal::Fixed, 1.0, 1.0, 9, Offer::BallUnlockOffered,
     Start::Zero},
    {22, "Unlock Lightning Ball.", "", TitleNumber::None, Goal::Fixed, 1.0, 1.0, 10, Offer::BallUnlockOffered,
     Start::Zero},
    {97, "Unlock Proportional Ball.", "", TitleNumber::None, Goal::Fixed, 1.0, 1.0, 11,
     Offer::BallUnlockOffered, Start::Zero},
    {23, "Hit ", " bricks with the Basic Ball.", TitleNumber::DefaultText, Goal::TimesD, 20.0, 1.0, 0,
     Offer::Always, Start::Zero},
    {24, "Hit ", " bricks with the Splash Ball.", TitleNumber::DefaultText, Goal::TimesD, 19.0, 1.0, 1,
     Offer::BallUnlocked, Start::Zero},
    {25, "Hit ", " bricks with the Sniper Ball.", TitleNumber::DefaultText, Goal::TimesD, 18.0, 1.0, 2,
     Offer::BallUnlocked, Start::Zero},
    {26, "Hit ", " bricks with the Poison Ball.", TitleNumber::DefaultText, Goal::TimesD, 17.0, 1.0, 3,
     Offer::BallUnlocked, Start::Zero},
    {27, "Hit ", " bricks with the Demo Ball.", TitleNumber::DefaultText, Goal::TimesD, 16.0, 1.0, 4,
     Offer::BallUnlocked, Start::Zero},
    {28, "Hit ", " bricks with the Scatter Ball.", TitleNumber::DefaultText, Goal::TimesD, 15.0, 1.0, 5,
     Offer::BallUnlocked, Start::Zero},
    {29, "Hit ", " bricks with the Cash Ball.", TitleNumber::DefaultText, Goal::TimesD, 14.0, 1.0, 6,
     Offer::BallUnlocked, Start::Zero},
    {30, "Hit ", " bricks with the Pierce Ball.", TitleNumber::DefaultText, Goal::TimesD, 13.0, 1.0, 7,
     Offer::BallUnlocked, Start::Zero},
    {31, "Hit ", " bricks with the Sword Ball.", TitleNumber::DefaultText, Goal::TimesD, 12.0, 1.0, 8,
     Offer::BallUnlocked, Start::Zero},
    {32, "Hit ", " bricks with the Fire Ball.", TitleNumber::DefaultText, Goal::TimesD, 11.0, 1.0, 9,
     Offer::BallUnlocked, Start::Zero},
    {33, "Hit ", " bricks with the Lightning Ball.", TitleNumber::DefaultText, Goal::TimesD, 10.0, 1.0, 10,
     Offer::BallUnlocked, Start::Zero},
    {98, "Hit ", " bricks with the Proportional Ball.", TitleNumber::Formatted, Goal::TimesD, 9.0, 1.0, 11,
     Offer::BallUnlocked, Start::Zero},
    {99, "Hit ", " pink bricks with the Proportional Ball.", TitleNumber::Formatted, Goal::Fixed, 1000.0, 1.0,
     11, Offer::BallUnlocked, Start::Zero},
    {100, "Hit ", " blue bricks with the Proportional Ball.", TitleNumber::Formatted, Goal::Fixed, 1500.0,
     1.0, 11, Offer::BallUnlocked, Start::Zero},
    {34, "Deal ", " damage with Basic Ball.", TitleNumber::Formatted, Goal::TimesDamage, 1.0, 1.0, 0,
     Offer::Always, Start::Zero},
    {35, "Deal ", " damage with Splash Ball.", TitleNumber::Formatted, Goal::TimesDamage, 1.0, 1.0, 1,
     Offer::BallUnlocked, Start::Zero},
    {36, "Deal ", " damage with Sniper Ball.", TitleNumber::Formatted, Goal::TimesDamage, 1.0, 1.0, 2,
     Offer::BallUnlocked, Start::Zero},
    {38, "Deal ", " damage with Demo Ball.", TitleNumber::Formatted, Goal::TimesDamage, 1.0, 1.0, 4,
     Offer::BallUnlocked, Start::Zero},
    {39, "Deal ", " damage with Scatter Ball.", TitleNumber::Formatted, Goal::TimesDamage, 1.0, 1.0, 5,
     Offer::BallUnlocked, Start::Zero},
    {41, "Deal ", " damage with Pierce Ball.", TitleNumber::Formatted, Goal::TimesDamage, 1.0, 1.0, 7,
     Offer::BallUnlocked, Start::Zero},
    {42, "Deal ", " damage with Sword Ball.", TitleNumber::Formatted, Goal::TimesDamage, 1.0, 1.0, 8,
     Offer::BallUnlocked, Start::Zero},
    {43, "Deal ", " damage with Fire Ball.", TitleNumber::Formatted, Goal::TimesDamage, 1.0, 1.0, 9,
     Offer::BallUnlocked, Start::Zero},
    {44, "Deal ", " damage with Lightning Ball.", TitleNumber::Formatted, Goal::TimesDamage, 1.0, 1.0, 10,
     Offer::BallUnlocked, Start::Zero},
    {37, "Deal ", " poison bonus damage.", TitleNumber::Formatted, Goal::TimesDamage, 1.0, 1.0, 3,
     Offer::BallUnlocked, Start::Zero},
    {40, "Earn ", " cash with Cash Ball.", TitleNumber::Formatted, Goal::TimesDamage, 1.0, 1.0, 6,
     Offer::BallUnlocked, Start::Zero},
    {101, "Deal ", " damage with Proportional Ball.", TitleNumber::Formatted, Goal::TimesDamage, 1.0, 1.0, 11,
     Offer::BallUnlocked, Start::Zero},
    {45, "Buy ", " Basic Ball speed upgrades.", TitleNumber::Integer, Goal::SpeedBand, 1.0, 1.0, 0,
     Offer::BandAboveZero, Start::Zero},
    {46, "Buy ", " Splash Ball speed upgrades.", TitleNumber::Integer, Goal::SpeedBand, 1.0, 1.0, 1,
     Offer::BallUnlockedWithBand, Start::Zero},
    {47, "Buy ", " Sniper Ball speed upgrades.", TitleNumber::Integer, Goal::SpeedBand, 1.0, 1.0, 2,
     Offer::BallUnlockedWithBand, Start::Zero},
    {48, "Buy ", " Poison Ball speed upgrades.", TitleNumber::Integer, Goal::SpeedBand, 1.0, 1.0, 3,
     Offer::BallUnlockedWithBand, Start::Zero},
    {49, "Buy ", " Demo Ball speed upgrades.", TitleNumber::Integer, Goal::SpeedBand, 1.0, 1.0, 4,
     Offer::BallUnlockedWithBand, Start::Zero},
    {50, "Buy ", " Scatter Ball speed upgrades.", TitleNumber::Integer, Goal::SpeedBand, 1.0, 1.0, 5,
     Offer::BallUnlockedWithBand, Start::Zero},
    {51, "Buy ", " Cash Ball speed upgrades.", TitleNumber::Integer, Goal::SpeedBand, 1.0, 1.0, 6,
     Offer::BallUnlockedWithBand, Start::Zero},
    {52, "Buy ", " Pierce Ball speed upgrades.", TitleNumber::Integer, Goal::SpeedBand, 1.0, 1.0, 7,
     Offer::BallUnlockedWithBand, Start::Zero},
    {53, "Buy ", " Sword Ball speed upgrades.", TitleNumber::Integer, Goal::SpeedBand, 1.0, 1.0, 8,
     Offer::BallUnlockedWithBand, Start::Zero},
    {54, "Buy ", " Fire Ball speed upgrades.", TitleNumber::Integer, Goal::SpeedBand, 1.0, 1.0, 9,
     Offer::BallUnlockedWithBand, Start::Zero},
    {55, "Buy ", " Lightning Ball speed upgrades.", TitleNumber::Integer, Goal::SpeedBand, 1.0, 1.0, 10,
     Offer::BallUnlockedWithBand, Start::Zero},
    {102, "Buy ", " Proportional Ball speed upgrades.", TitleNumber::Integer, Goal::SpeedBand, 1.0, 1.0, 11,
     Offer::BallUnlockedWithBand, Start::Zero},
    {56, "Buy ", " Basic Ball power upgrades.", TitleNumber::Integer, Goal::PowerBand, 1.0, 1.0, 0,
     Offer::BandAboveZero, Start::Zero},
    {57, "Buy ", " Splash Ball power upgrades.", TitleNumber::Integer, Goal::PowerBand, 1.0, 1.0, 1,
     Offer::BallUnlockedWithBand, Start::Zero},
    {58, "Buy ", " Sniper Ball power upgrades.", TitleNumber::Integer, Goal::PowerBand, 1.0, 1.0, 2,
     Offer::BallUnlockedWithBand, Start::Zero},
    {59, "Buy ", " Poison Ball power upgrades.", TitleNumber::Integer, Goal::PowerBand, 1.0, 1.0, 3,
     Offer::BallUnlockedWithBand, Start::Zero},
    {60, "Buy ", " Demo Ball power upgrades.", TitleNumber::Integer, Goal::PowerBand, 1.0, 1.0, 4,
     Offer::BallUnlockedWithBand, Start::Zero},
    {61, "Buy ", " Scatter Ball power upgrades.", TitleNumber::Integer, Goal::PowerBand, 1.0, 1.0, 5,
     Offer::BallUnlockedWithBand, Start::Zero},
    {62, "Buy ", " Cash Ball power upgrades.", TitleNumber::Integer, Goal::PowerBand, 1.0, 1.0, 6,
     Offer::BallUnlockedWithBand, Start::Zero},
    {63, "Buy ", " Pierce Ball power upgrades.", TitleNumber::Integer, Goal::PowerBand, 1.0, 1.0, 7,
     Offer::BallUnlockedWithBand, Start::Zero},
    {64, "Buy ", " Sword Ball power upgrades.", TitleNumber::Integer, Goal::PowerBand, 1.0, 1.0, 8,
     Offer::BallUnlockedWithBand, Start::Zero},
    {65, "Buy ", " Fire Ball power upgrades.", TitleNumber::Integer, Goal::PowerBand, 1.0, 1.0, 9,
     Offer::BallUnlockedWithBand, Start::Zero},
    {66, "Buy ", " Lightning Ball power upgrades.", TitleNumber::Integer, Goal::PowerBand, 1.0, 1.0, 10,
     Offer::BallUnlockedWithBand, Start::Zero},
    {103, "Buy ", " Proportional Ball power upgrades.", TitleNumber::Integer, Goal::PowerBand, 1.0, 1.0, 11,
     Offer::BallUnlockedWithBand, Start::Zero},
    {67, "Deal ", " damage with splash area of Splash Ball.", TitleNumber::Formatted, Goal::TimesDamage, 1.0,
     3.0, 1, Offer::BallUnlocked, Start::Zero},
    {68, "Deal ", " damage with mini Scatter Balls.", TitleNumber::Formatted, Goal::TimesDamage, 1.0, 3.0, 5,
     Offer::BallUnlocked, Start::Zero},
    {70, "Deal ", " damage with fire.", TitleNumber::Formatted, Goal::TimesDamage, 1.0, 3.0, 9,
     Offer::BallUnlocked, Start::Zero},
    {71, "Deal ", " damage with lightning chain.", TitleNumber::Formatted, Goal::TimesDamage, 1.0, 3.0, 10,
     Offer::BallUnlocked, Start::Zero},
    {72, "Deal ", " critical damage.", TitleNumber::Formatted, Goal::TimesV, 1.0, 1.0, 18,
     Offer::CardUnlocked, Start::Zero},
    {73, "Destroy ", " bricks using the Ball Speed card.", TitleNumber::Formatted, Goal::TimesD, 100.0, 1.0,
     0, Offer::CardUnlocked, Start::Zero},
    {74, "Deal ", " damage using the Ball Power card.", TitleNumber::Formatted, Goal::TimesV, 20.0, 1.0, 1,
     Offer::CardUnlocked, Start::Zero},
    {75, "Receive ", " extra cash for the Brick Cash card bonus.", TitleNumber::Formatted, Goal::TimesV, 10.0,
     1.0, 2, Offer::CardUnlocked, Start::Zero},
    {76, "Receive ", " cash stage bonus using the Stage Bonus card.", TitleNumber::Formatted, Goal::TimesV,
     30.0, 1.0, 3, Offer::CardUnlocked, Start::Zero},
    {77, "Receive ", " extra cash stage bonus with the Stage Bonus card.", TitleNumber::Formatted,
     Goal::TimesV, 15.0, 1.0, 3, Offer::CardUnlocked, Start::Zero},
    {78, "Deal ", " damage using the Quality Control card.", TitleNumber::Formatted, Goal::TimesV, 30.0, 1.0,
     5, Offer::CardUnlocked, Start::Zero},
    {79, "Skip ", " levels using the Stage Skip card.", TitleNumber::Formatted, Goal::Skip, 1.0, 1.0, 10,
     Offer::CardUnlocked, Start::Zero},
    {80, "Receive ", " extra cash from the Passive Income card.", TitleNumber::Formatted, Goal::TimesV, 40.0,
     1.0, 12, Offer::CardUnlocked, Start::Zero},
    {81, "Destroy ", " bricks with the Assassin Ball.", TitleNumber::Formatted, Goal::Fixed, 1000.0, 1.0, 15,
     Offer::CardUnlocked, Start::Zero},
    {82, "Detonate 100 bombs.", "", TitleNumber::None, Goal::Fixed, 100.0, 1.0, 25, Offer::CardUnlocked,
     Start::Zero},
    {83, "Destroy ", " bricks with the Laser card.", TitleNumber::Formatted, Goal::Fixed, 1000.0, 1.0, 26,
     Offer::CardUnlocked, Start::Zero},
    {84, "Claim 10 gems from Ad Rewards.", "", TitleNumber::None, Goal::Fixed, 10.0, 1.0, 0, Offer::Always,
     Start::Zero},
    {85, "Claim ", " cash from Ad Rewards.", TitleNumber::Formatted, Goal::TimesV, 2.0, 1.0, 0, Offer::Always,
     Start::Zero},
    {86, "Destroy 50 cash bricks.", "", TitleNumber::None, Goal::Fixed, 50.0, 1.0, 0, Offer::Always,
     Start::Zero},
    {87, "Gain 100 levels idle.", "", TitleNumber::None, Goal::Fixed, 100.0, 1.0, 14, Offer::BadgeUnlocked,
     Start::Zero},
    {88, "Deal 100 tap in green bricks.", "", TitleNumber::None, Goal::Fixed, 100.0, 1.0, 0, Offer::EarlyRun,
     Start::Zero},
    {89, "Deal 100 tap in blue bricks.", "", TitleNumber::None, Goal::Fixed, 100.0, 1.0, 0, Offer::EarlyRun,
     Start::Zero},
    {90, "Deal 100 tap in pink bricks.", "", TitleNumber::None, Goal::Fixed, 100.0, 1.0, 0, Offer::EarlyRun,
     Start::Zero},
    {91, "Deal 200 tap damage.", "", TitleNumber::None, Goal::Fixed, 200.0, 1.0, 0, Offer::EarlyRun,
     Start::Zero},
    {92, "Tap 5 gem bricks.", "", TitleNumber::None, Goal::Fixed, 5.0, 1.0, 0, Offer::FirstRuns, Start::Zero},
    {93, "Use Power Hungry or Cash Windfall from the boost menu.", "", TitleNumber::None, Goal::Fixed, 1.0,
     1.0, 0, Offer::Always, Start::Zero},
    {94, "Deal ", " damage using the Rage Battery card with rage mode activated.", TitleNumber::Formatted,
     Goal::TimesV, 3.0, 1.0, 27, Offer::CardUnlocked, Start::Zero},
    {95, "Activate rage mode of Rage Battery card ", " times.", TitleNumber::Integer, Goal::Fixed, 50.0, 1.0,
     27, Offer::CardUnlocked, Start::Zero},
    {96, "Deal ", " splash damage using the Splash Damage card.", TitleNumber::Formatted, Goal::TimesV, 1.0,
     2.0, 13, Offer::CardUnlocked, Start::Zero},
}};

// Base values of a build.
inline constexpr float kCardStep = 0.1f;  // s per card bought
inline constexpr double kDPerS = 10.0;
inline constexpr double kVPerS = 100000.0;
inline constexpr float kAdRemoverFactor = 1.3f;  // applied twice
inline constexpr double kStarterPackFactor = 2.0;
inline constexpr double kEpicPackFactor = 3.0;
inline constexpr float kPrestigeStep = 0.05f;       // q per prestige
inline constexpr float kChallengeBadgeStep = 0.2f;  // bracket per challenge badge of the kind
inline constexpr int kFirstFallingKind = 5;         // D[5] to D[11] fall off by kind
inline constexpr float kFallingStart = 0.5f;
inline constexpr float kFallingStep = 0.05f;
inline constexpr double kSkipDivisor = 5.0;
inline constexpr double kSkipBase = 10.0;

// The world value past which a ball kind may be asked for, by the number of kinds 0-10 unlocked (3 to
// 10); any other number gives kUnlockThresholdOtherwise.
inline constexpr int kFirstThresholdKinds = 3;
inline constexpr std::array<double, 8> kUnlockThresholds{1.2e5, 1e7, 3e11, 9e15, 9e21, 9e28, 4e36, 7e43};
inline constexpr double kUnlockThresholdOtherwise = 100.0;
inline constexpr int kCountedKinds = 11;  // kinds 0-10; the Proportional kind is not counted

// The upgrade band: levels bought below `below` give `goal`; 96 levels or more give 0.
struct UpgradeBand {
    int below;
    int goal;
};
inline constexpr std::array<UpgradeBand, 7> kUpgradeBands{
    {{5, 15}, {10, 10}, {15, 5}, {20, 4}, {25, 3}, {30, 2}, {96, 1}}};

// Offer limits.
inline constexpr int kFirstUnlockMissionOnBoard = 17;  // unlock missions of kinds 5-10
inline constexpr int kLastUnlockMissionOnBoard = 22;
inline constexpr int kMaxCardLevelsForCardKind = 89;
inline constexpr double kEarlyRunWorldValue = 5e6;
inline constexpr int kEarlyRunPrestiges = 19;
inline constexpr int kFirstRunsPrestiges = 9;

// A build that finds this many kinds or fewer clears the history and builds again.
inline constexpr std::size_t kSmallestPool = 5;

}  // namespace game::mission_catalogue
