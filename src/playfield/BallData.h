// BallData: the table of ball kinds. Per kind its size, collider radius, base speed and power, name,
// description and colours; for the current world which kinds are unlocked, at which unlock slot, and which
// two kinds are offered next. A kind's base values and prices depend on the kind and on the slot it was
// unlocked at. A scene singleton, reached through Instance() or the `ballData` field of Main and the other
// managers. Per-kind arrays have 20 entries (0-11 the kinds, 17-19 the internal kinds), per-slot arrays 12.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/SceneSingleton.h"
#include "engine/Color.h"

namespace game {

class Main;
class Prestige;

class BallData : public SceneSingleton<BallData> {
public:
    static constexpr std::string_view kTypeName = "BallData";
    static constexpr std::size_t kKindSlots = 20;
    static constexpr std::size_t kKinds = 12;
    static constexpr std::size_t kUnlockSlots = 12;

    template <class T>
    using PerKind = std::array<T, kKindSlots>;
    template <class T>
    using PerSlot = std::array<T, kUnlockSlots>;
    template <class T>
    using Grid = std::array<std::array<T, kUnlockSlots>, kKinds>;  // [kind][slot]

    Main* main = nullptr;          // scene reference
    Prestige* prestige = nullptr;  // its prestigeCount selects the price variant of the first five slots
    PerKind<float> baseSize{};     // uniform scale of a ball of the kind
    PerKind<float> baseSpeed{};
    PerKind<double> basePower{};
    PerKind<std::string> ballDescription;
    PerKind<std::string> ballName;
    PerKind<float> ballColliderRadius{};  // in the ball object's own units
    PerSlot<double> baseNewBallCost{};
    PerSlot<double> baseSpeedCost{};
    PerSlot<double> basePowerCost{};
    PerKind<engine::Color> ballColor;
    PerKind<engine::Color> gradientStartColor;
    engine::Color gradientEndColor;
    std::string assassinBallSprite;
    int ballCurrentlyAvailableInt1 = 0;       // saved
    int ballCurrentlyAvailableInt2 = 0;       // saved
    std::array<bool, kKinds> ballUnlocked{};  // saved
    std::array<bool, kKinds> ballAvailableInPool{};
    std::array<int, kKinds> ballAvailableMinimumInt{};
    int ballTypesUnlocked = 1;            // saved
    int ballTypesUnlockedHigestEver = 1;  // saved
    bool ball1PickedTemp = false;
    bool ball2PickedTemp = false;
    int ballsCoded = static_cast<int>(kKinds);
    std::array<int, kKinds> ballSlotPicked{};  // saved
    Grid<float> ballSpeedArray{};
    Grid<double> ballPowerArray{};
    std::array<float, kKinds> ballSpeedAdjuster{};
    std::array<float, kKinds> ballPowerAdjuster{};
    std::array<float, kUnlockSlots> slotSpeedAdjuster{};
    std::array<float, kUnlockSlots> slotPowerAdjuster{};
};

}  // namespace game
