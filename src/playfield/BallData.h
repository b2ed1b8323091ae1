// BallData: the table of ball kinds. Per kind its size, collider radius, base speed and power, name,
// description and colours; for the current world which kinds are unlocked, at which unlock slot, and which
// two kinds are offered next. A kind's base values and prices depend on the kind and on the slot it was
// unlocked at. A scene singleton, reached through Instance() or the `ballData` field of Main and the other
// managers. Per-kind arrays have 20 entries (0-11 the kinds, 17-19 the internal kinds), per-slot arrays 12.
// The constants come from BallKindTable.h. No clock; the offer draw uses the engine's random source.
//
// The saved unlock state (offered pair, kinds unlocked, slot picks) is checked by Initialization, which
// runs right after a load: a slot pick outside 0-11 becomes the nearest valid slot, a kinds-unlocked count
// that disagrees with the unlocked flags becomes their number, an offered kind outside 0-11 is drawn again;
// each repair logs a warning.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/BallTypes.h"
#include "core/SceneSingleton.h"
#include "engine/Color.h"

namespace game {

class Main;
class Prestige;

class BallData : public SceneSingleton<BallData> {
public:
    static constexpr std::string_view kTypeName = "BallData";
    static constexpr std::size_t kKindSlots = kBallKindSlots;
    static constexpr std::size_t kKinds = kBallKindCount;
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

    // Builds the whole table: factors, minimum slots, grids, texts in the current language, sizes, prices,
    // the kinds' base values; redraws the offers when one of them is already unlocked. After a load, after
    // the new-game and prestige reset, and on a change of language.
    void Initialization();
    // The three price arrays for the current prestige count (dearer slots 0-4 from the second prestige).
    void CalculateBallUnlockCosts();
    // baseSpeed and basePower of kinds 0-11 from their grid cells at their slot picks.
    void AssignBallArrayValues();
    // Basic unlocked; ballAvailableInPool = locked and minimum slot reached; then AssignBallArrayValues.
    void BallsAvailableFunction();
    // Draws the two offered kinds from the kinds that may be offered now. Nothing while every kind is
    // unlocked; only the first offer while one kind is left. When fewer kinds may be offered than there
    // are offers to draw, the offers that cannot be drawn keep their values.
    void PickNewBalls();
    // ballUnlocked[type], for a kind 0-11.
    bool IsBallUnlocked(int type) const;

private:
    // Brings the saved unlock state into range (see the header comment). True when an offered kind was
    // outside 0-11 and the offers must be drawn again.
    bool RepairSavedState();
    // A uniform draw from the kinds that may be offered now, other than `excluded`; -1 when there is none.
    int DrawAvailableKind(int excluded);
};

}  // namespace game
