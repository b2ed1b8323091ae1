/*
 * Checks which sprite name a brick ends up with for a given kind, level type and set of marks. A
 * helper writes the inputs into the live Main object, calls BrickSpriteCheck and reads the name
 * back from the brick's renderer. A second test passes an unknown kind and indexes outside the
 * bricks, while a log capture counts the warnings.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Main.h"
#include "engine/LogCapture.h"
#include "engine/SpriteRenderer.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

class MainBrickSpritesTest : public testsupport::GameSceneFixture {
protected:
    // The frame has to run first, so that whatever start-up does to this brick is overwritten by
    // the cleared marks.
    MainBrickSpritesTest() {
        RunFrames(1);
        Main& main = GetMain();
        main.brickGemBool[kBrick] = main.brickTreasureBool[kBrick] = main.brickCashBool[kBrick] = false;
        main.brickBombBool[kBrick] = main.brickPoisonBool[kBrick] = main.brickFireBool[kBrick] = false;
    }

    struct Marks {
        int kind = 0;
        bool golden = false;
        bool gem = false;
        bool treasure = false;
        bool cash = false;
        bool bomb = false;
        bool poisoned = false;
        bool burning = false;
    };

    std::string SpriteFor(const Marks& marks) {
        Main& main = GetMain();
        main.goldenLevel = marks.golden;
        main.brickTypeInt[kBrick] = marks.kind;
        main.brickGemBool[kBrick] = marks.gem;
        main.brickTreasureBool[kBrick] = marks.treasure;
        main.brickCashBool[kBrick] = marks.cash;
        main.brickBombBool[kBrick] = marks.bomb;
        main.brickPoisonBool[kBrick] = marks.poisoned;
        main.brickFireBool[kBrick] = marks.burning;
        // All eight inputs are written before this call, so no mark from the previous table row
        // can leak into the result.
        main.BrickSpriteCheck(kBrick);
        return main.brickSR[kBrick]->sprite;
    }

    static constexpr int kBrick = 5;
    engine::LogCapture log_;
};

TEST_F(MainBrickSpritesTest, EachKindAndMarkShowsItsSprite) {
    struct Case {
        Marks marks;
        const char* sprite;
    };
    // Treasure names are built from parts: kind, golden as 0 or 1, content, then a number counting
    // poison as 1 and fire as 2. Kind 1 with cash, poison and fire gives treasure/1/0/cash/3.
    const Case cases[] = {
        {{}, "brick/0"},
        {{.kind = 2, .golden = true}, "brick/41"},
        {{.kind = 1, .golden = true, .bomb = true, .poisoned = true, .burning = true}, "brick/76"},
        {{.kind = 1, .gem = true, .poisoned = true}, "brick/4"},
        {{.kind = 0, .golden = true, .gem = true, .cash = true}, "brick/42"},
        {{.kind = 0, .poisoned = true}, "brick/6"},
        {{.kind = 2, .cash = true}, "brick/11"},
        {{.kind = 0, .cash = true, .poisoned = true}, "brick/12"},
        {{.kind = 0, .bomb = true}, "brick/15"},
        {{.kind = 0, .burning = true}, "brick/21"},
        {{.kind = 0, .cash = true, .poisoned = true, .burning = true}, "brick/30"},
        {{.kind = 2, .treasure = true, .burning = true}, "brick/treasure/2/0/plain/2"},
        {{.kind = 2, .golden = true, .treasure = true, .burning = true}, "brick/treasure/2/1/plain/2"},
        {{.kind = 1, .treasure = true, .cash = true, .poisoned = true, .burning = true},
         "brick/treasure/1/0/cash/3"},
        {{.kind = 0, .treasure = true, .bomb = true, .poisoned = true}, "brick/treasure/0/0/bomb/1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpriteFor(c.marks), c.sprite);
    }
}

TEST_F(MainBrickSpritesTest, AnUnknownKindOrBrickChangesNothing) {
    const std::string before = SpriteFor({});
    EXPECT_EQ(SpriteFor({.kind = 7}), before);
    EXPECT_EQ(log_.CountContaining(engine::LogLevel::Warning, "unknown kind"), 1);
    // The warning was counted above; these two calls pass if they simply return.
    GetMain().BrickSpriteCheck(-1);
    GetMain().BrickSpriteCheck(100000);
}

}  // namespace
}  // namespace game
