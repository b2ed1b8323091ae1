// Ball kind table data: the constants BallData builds its table from. Per kind (0-11) the name and
// description terms, the speed and power factors and the lowest unlock slot at which the kind may be
// offered; per unlock slot (0-11) the speed and power factors and the prices; the fixed power values of
// the Poison and Cash rows; the base values of the internal kinds 17-19. Speed and power factors are
// single precision, prices are doubles. Constant data, no owner, no clock.
#pragma once

#include <array>
#include <cstddef>

#include "core/BallTypes.h"

namespace game::ball_kind_table {

inline constexpr std::size_t kKinds = kBallKindCount;
inline constexpr std::size_t kSlots = 12;

struct KindEntry {
    int nameTerm;
    int descriptionTerm;
    float speedFactor;
    float powerFactor;
    int minimumSlot;
};

inline constexpr std::array<KindEntry, kKinds> kKindEntries{{
    {35, 194, 1.0f, 1.0f, 0},    // Basic
    {319, 195, 0.75f, 1.0f, 1},  // Splash
    {36, 196, 1.25f, 1.05f, 1},  // Sniper
    {37, 197, 0.9f, 1.0f, 2},    // Poison
    {38, 198, 0.45f, 20.0f, 2},  // Demo
    {39, 199, 1.0f, 1.0f, 3},    // Scatter
    {40, 200, 1.1f, 1.0f, 4},    // Cash
    {41, 201, 1.0f, 1.0f, 4},    // Pierce
    {42, 202, 1.25f, 1.3f, 5},   // Sword
    {43, 203, 1.25f, 1.0f, 5},   // Fire
    {670, 672, 0.85f, 1.0f, 5},  // Lightning
    {671, 673, 0.85f, 1.0f, 6},  // Proportional
}};

// Every kind's size and collider radius (before the internal kinds' own values).
inline constexpr float kKindSize = 0.18f;
inline constexpr float kKindColliderRadius = 1.2f;
// A grid speed is kind factor x this x slot factor.
inline constexpr float kGridSpeedScale = 0.6f;

inline constexpr std::array<float, kSlots> kSlotSpeedFactor{1.0f,  1.1f, 1.2f,  1.3f, 1.4f,  1.55f,
                                                            1.75f, 1.9f, 2.05f, 2.2f, 2.35f, 2.5f};
inline constexpr std::array<float, kSlots> kSlotPowerFactor{1.0f,     4.0f,      15.0f,      60.0f,
                                                            200.0f,   900.0f,    2600.0f,    12000.0f,
                                                            80000.0f, 720000.0f, 5760000.0f, 15320000.0f};

// Fixed power-grid cells: the Poison row from slot 2 (its damage factor on poisoned bricks) and the Cash
// row from slot 4 (its share of a brick's hit points paid as cash). Earlier slots keep the computed cells.
inline constexpr std::size_t kPoisonKind = static_cast<std::size_t>(BallTypes::Poison);
inline constexpr std::size_t kPoisonFirstFixedSlot = 2;
inline constexpr std::array<float, kSlots - kPoisonFirstFixedSlot> kPoisonPower{
    1.5f, 1.65f, 1.85f, 2.1f, 2.35f, 2.7f, 3.1f, 3.25f, 3.4f, 3.55f};
inline constexpr std::size_t kCashKind = static_cast<std::size_t>(BallTypes::Cash);
inline constexpr std::size_t kCashFirstFixedSlot = 4;
inline constexpr std::array<float, kSlots - kCashFirstFixedSlot> kCashPower{0.35f, 0.39f, 0.43f, 0.5f,
                                                                            0.58f, 0.65f, 0.69f, 0.73f};

// Slot prices: new ball (unlock and base price of one more ball), speed level and power level. Slots 0-4
// have a dearer variant from the second prestige on; slots 5-11 cost the same in all three and both.
struct SlotPrices {
    double newBall;
    double speedLevel;
    double powerLevel;
};
inline constexpr std::size_t kVariantSlots = 5;
inline constexpr int kDearerPricesFromPrestige = 2;
inline constexpr std::array<SlotPrices, kVariantSlots> kEarlyPrices{{
    {3.0, 5.0, 10.0},
    {150.0, 150.0, 150.0},
    {6000.0, 6000.0, 6000.0},
    {125000.0, 125000.0, 125000.0},
    {1e7, 1e7, 1e7},
}};
inline constexpr std::array<SlotPrices, kVariantSlots> kLaterPrices{{
    {6.0, 6.0, 10.0},
    {175.0, 200.0, 200.0},
    {7500.0, 7500.0, 7500.0},
    {175000.0, 175000.0, 175000.0},
    {1.5e7, 1.5e7, 1.5e7},
}};
inline constexpr std::array<double, kSlots - kVariantSlots> kSharedPrices{4e11, 1e16, 1e22,  1e29,
                                                                          5e36, 8e43, 1.1e50};

// The internal kinds: mega cash ball (17), mini scatter ball (18), assassin ball (19). The mini scatter
// ball's collider radius is a scene value.
struct InternalKindEntry {
    std::size_t kind;
    int nameTerm;  // kNoTerm: empty name and description
    int descriptionTerm;
    float size;
    float speed;
    double power;
};
inline constexpr int kNoTerm = -1;
inline constexpr std::array<InternalKindEntry, 3> kInternalKinds{{
    {kMegaCashBall, 44, 204, 0.18f, 1.5f, 0.0},
    {kMiniScatterBall, kNoTerm, kNoTerm, 0.23f, 0.0f, 0.0},
    {kAssassinBall, 45, 205, 1.0f, 4.0f, 0.0},
}};
inline constexpr float kMegaCashColliderRadius = 0.85f;
inline constexpr float kAssassinColliderRadius = 0.25f;

}  // namespace game::ball_kind_table
