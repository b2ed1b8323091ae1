// Main's brick sprite selection: which of the brick sprites shows a brick's kind and marks.
#include <array>
#include <string>
#include <vector>

#include "core/Main.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"

namespace game {
namespace {

// brickSprites holds 2 level looks x 13 states x 3 kinds, at 39 x look + 3 x state + kind.
constexpr int kStatesPerLook = 39;
// A kind must stay below this number, since a larger one would index into the next state's
// sprites.
constexpr int kKindsPerState = 3;
// StateOf skips this number, so a gem never shares a sprite with another state.
constexpr int kGemState = 1;

// The state of a brick that is neither a gem nor a treasure: by cash/bomb, burning and poisoned.
int StateOf(bool cash, bool bomb, bool burning, bool poisoned) {
    // A bomb wins over cash when a brick carries both marks.
    const int special = bomb ? 2 : (cash ? 1 : 0);  // none, cash, bomb
    if (!burning) {
        constexpr std::array<int, 3> kCold{0, 3, 5};
        // Poison normally adds 1, giving 4 for cash and 6 for a bomb. A plain brick goes from 0 to
        // 2 instead, because 1 belongs to gems.
        return kCold[static_cast<std::size_t>(special)] + (poisoned ? (special == 0 ? 2 : 1) : 0);
    }
    constexpr std::array<int, 3> kBurning{7, 9, 11};
    // Burning states run from 7 for a plain brick to 12 for a poisoned bomb, the last of the 13.
    return kBurning[static_cast<std::size_t>(special)] + (poisoned ? 1 : 0);
}

}  // namespace

// Picks the sprite by precedence: gem first, then treasure, then the marks. It reads the current
// flags, so call it after changing one, as SpreadToNearest does. A brick without a renderer is
// left alone.
void Main::BrickSpriteCheck(int brickInt) {
    if (brickInt < 0 || static_cast<std::size_t>(brickInt) >= brickSR.size() ||
        brickSR[brickInt] == nullptr) {
        return;
    }
    const std::size_t brick = static_cast<std::size_t>(brickInt);
    const int look = goldenLevel ? 1 : 0;
    const int kind = brickTypeInt[brick];
    if (kind < 0 || kind >= kKindsPerState) {
        engine::Log::Warning("Brick " + std::to_string(brickInt) + " has an unknown kind " +
                             std::to_string(kind));
        return;
    }
    const auto fromTable = [](const std::vector<std::string>& table,
                              std::size_t entry) -> const std::string* {
        // A table that is too short yields null, and the brick then keeps the sprite it has.
        return entry < table.size() ? &table[entry] : nullptr;
    };
    const std::string* sprite = nullptr;
    if (brickGemBool[brick]) {
        sprite = fromTable(brickSprites, kStatesPerLook * look + kKindsPerState * kGemState + kind);
    } else if (brickTreasureBool[brick]) {
        const std::array<std::array<const std::vector<std::string>*, 6>, 3> tables{{
            {&brick0_treasureNormal, &brick0_treasureCash, &brick0_treasureBomb, &brick0_treasureGoldenNormal,
             &brick0_treasureGoldenCash, &brick0_treasureGoldenBomb},
            {&brick1_treasureNormal, &brick1_treasureCash, &brick1_treasureBomb, &brick1_treasureGoldenNormal,
             &brick1_treasureGoldenCash, &brick1_treasureGoldenBomb},
            {&brick2_treasureNormal, &brick2_treasureCash, &brick2_treasureBomb, &brick2_treasureGoldenNormal,
             &brick2_treasureGoldenCash, &brick2_treasureGoldenBomb},
        }};
        const int mark = brickBombBool[brick] ? 2 : (brickCashBool[brick] ? 1 : 0);
        // Normal looks fill columns 0 to 2 and golden ones 3 to 5, so a golden cash treasure uses
        // column 4.
        const std::vector<std::string>& table = *tables[static_cast<std::size_t>(kind)][3 * look + mark];
        // Poison counts 1 and fire 2, so a treasure with both takes entry 3.
        sprite = fromTable(table, (brickPoisonBool[brick] ? 1 : 0) + (brickFireBool[brick] ? 2 : 0));
    } else {
        const int state =
            StateOf(brickCashBool[brick], brickBombBool[brick], brickFireBool[brick], brickPoisonBool[brick]);
        // A golden, burning, poisoned cash brick of kind 2 has state 10 and so entry 39 + 30 + 2 =
        // 71.
        sprite = fromTable(brickSprites, kStatesPerLook * look + kKindsPerState * state + kind);
    }
    if (sprite != nullptr) {
        brickSR[brick]->sprite = *sprite;
    }
}

}  // namespace game
