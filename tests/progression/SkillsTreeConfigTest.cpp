/*
 * Two tests read the shared tree from Configs and hold it against the names in kSkillNames and
 * against limits on the values. The other three feed small JSON texts to
 * SkillsTreeConfig::FromJson and look at what is kept. A rejected entry does not stop the parse,
 * so those tests check both the remaining lists and the messages caught by a LogCapture, which has
 * to exist before FromJson runs. Find and ExpectLevelList serve the tests of the shared tree, and
 * TreeWith builds the input for the tests of single entries.
 */
#include "progression/SkillsTreeConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Localization.h"
#include "engine/LogCapture.h"
#include "progression/Configs.h"
#include "progression/SkillNames.h"

namespace game {
namespace {

// Scans the list in order and returns the first match, or nullptr when no skill has the name. The
// pointer is borrowed from the config and must not outlive it. Callers have to check the result,
// or know that the name exists, before they dereference it.
const SkillData* Find(const SkillsTreeConfig& config, std::string_view name) {
    for (const auto& skill : config.SkillsList) {
        if (skill->Name == name) {
            return skill.get();
        }
    }
    return nullptr;
}

// A template so that integer and fractional lists share one check, with zero compared in the
// list's own element type. A filled list needs exactly one value per level: two values for a skill
// of three levels fail on the size.
template <class T>
void ExpectLevelList(const SkillData& skill, const char* listName, const std::vector<T>& list) {
    // An empty list means the skill does not use this kind of value, so there is nothing to
    // compare with the level count.
    if (list.empty()) {
        return;
    }
    EXPECT_EQ(static_cast<int>(list.size()), skill.GetMaxLevel()) << skill.Name << " " << listName;
    for (const T value : list) {
        EXPECT_GT(value, T{0}) << skill.Name << " " << listName;
    }
}

TEST(SkillsTreeConfigTest, TheShippedTreeHoldsEveryNameOnceAndEveryEntryIsValid) {
    // A bad entry would be left out, so the count and the icons below catch it.
    const SkillsTreeConfig& config = Configs::GetSkillsTreeConfig();
    // Together with the count of exactly one per name below, equal sizes make the match complete
    // in both directions, as long as kSkillNames repeats no name. A skill added to the tree
    // therefore needs its entry in kSkillNames as well, and the other way round.
    ASSERT_EQ(config.SkillsList.size(), std::size(kSkillNames));

    const engine::Localization english;
    std::map<BallTypes, const SkillData*> roots;
    for (const NamedSkill& named : kSkillNames) {
        const auto count = std::count_if(config.SkillsList.begin(), config.SkillsList.end(),
                                         [&](const auto& skill) { return skill->Name == named.name; });
        // Fatal on purpose: the next line dereferences the result of Find, which is null for a
        // name that is not there.
        ASSERT_EQ(count, 1) << named.name;
        const SkillData& skill = *Find(config, named.name);
        EXPECT_EQ(skill.Type, named.kind) << named.name;
        // try_emplace leaves an existing entry alone, so each kind keeps the skill named first.
        // The order of kSkillNames thus matters: a root has to stand before the other skills of
        // its kind.
        roots.try_emplace(named.kind, &skill);

        const int levels = skill.GetMaxLevel();
        EXPECT_GT(levels, 0) << named.name;
        // Levels count from 0 and each has its own price, so a skill with three levels needs
        // prices at the indices 0, 1 and 2. A price of 0 fails in the loop below.
        EXPECT_EQ(static_cast<int>(skill.CostInPoints.size()), levels) << named.name;
        for (int level = 0; level < levels; ++level) {
            EXPECT_GT(skill.CostInPoints[static_cast<std::size_t>(level)], 0) << named.name;
        }
        // The lists are named one by one, so a new value list in SkillData goes unchecked until it
        // gets a call here.
        ExpectLevelList(skill, "DamageMultiplier", skill.DamageMultiplier);
        ExpectLevelList(skill, "SpeedMultiplier", skill.SpeedMultiplier);
        ExpectLevelList(skill, "SplashSizeMultiplier", skill.SplashSizeMultiplier);
        ExpectLevelList(skill, "BallCountOnSplit", skill.BallCountOnSplit);
        ExpectLevelList(skill, "CashMultiplier", skill.CashMultiplier);
        ExpectLevelList(skill, "EnrageMultiplier", skill.EnrageMultiplier);
        ExpectLevelList(skill, "PoisonDecay", skill.PoisonDecay);
        ExpectLevelList(skill, "LightningChainSize", skill.LightningChainSize);
        ExpectLevelList(skill, "EnrageStack", skill.EnrageStack);
        ExpectLevelList(skill, "Delay", skill.Delay);
        ExpectLevelList(skill, "Others", skill.Others);

        EXPECT_FALSE(skill.Title.empty()) << named.name;
        // The title is stored in the tree and again under TranslateID in the default localization.
        // Changing one without the other fails here.
        EXPECT_EQ(english.Get(skill.TranslateID), skill.Title) << named.name;
        // An empty name marks a skill without a prerequisite. Any other name must lead to a skill
        // of the same kind, so no tree depends on another one.
        if (!skill.NameOfPreviousSkill.empty()) {
            const SkillData* previous = Find(config, skill.NameOfPreviousSkill);
            ASSERT_NE(previous, nullptr) << named.name;
            EXPECT_EQ(previous->Type, skill.Type) << named.name;
        }
        const auto image =
            std::find_if(config.SkillsImages.begin(), config.SkillsImages.end(),
                         [&](const SkillImage& entry) { return entry.SkillName == named.name; });
        EXPECT_NE(image, config.SkillsImages.end()) << named.name << " has no icon";
    }
    // The first name of each kind is the root of its tree: first in the list, on row 0, without a
    // prerequisite.
    for (const auto& [kind, root] : roots) {
        // The init capture copies kind because a lambda could not capture a structured binding by
        // name before C++20.
        const auto first = std::find_if(config.SkillsList.begin(), config.SkillsList.end(),
                                        [kind = kind](const auto& skill) { return skill->Type == kind; });
        // Compares addresses, not names: the root has to be the very object that comes first among
        // the skills of its kind.
        EXPECT_EQ(first->get(), root) << root->Name;
        EXPECT_EQ(root->Row, 0) << root->Name;
        EXPECT_TRUE(root->NameOfPreviousSkill.empty()) << root->Name;
    }
}

// What the game does with each value it reads by name or by kind, as bounds on every level's value.
TEST(SkillsTreeConfigTest, EachSkillsValuesFitWhatTheGameDoesWithThem) {
    const SkillsTreeConfig& config = Configs::GetSkillsTreeConfig();
    struct Bound {
        std::string_view name;
        double above;   // every level's value is greater
        double atMost;  // and at most this
        const char* reason;
    };
    // The lower limit is exclusive and the upper one inclusive. Where a skill improves on a
    // default, the limit shuts that default out: kPierceBigFaster accepts 24 but neither the
    // default 25 nor 0, and kScatterSplitSkill1 rejects 2 and accepts 3.
    const Bound bounds[] = {
        {kBasicFriendBonus, 1.0, 10.0, "a damage factor for marked balls"},
        {kSplashTimeBomb, 0.0, 10.0, "the bomb's share of the ball's power"},
        {kSplashExplosionExpansion, 1.0, 3.0, "a larger bomb area"},
        {kSplashProgrammedTimeBomb, 0.0, 9.0, "fewer hits between bombs than the default 10"},
        {kSniperShieldSkill, 1.0, 10.0, "more damage on shields"},
        {kSniperCashSkill, 1.0, 10.0, "more cash"},
        {kSniperArcherSniperNinja, 0.0, 9.0, "shorter than the default 10 s"},
        {kSniperShuriken, 1.0, 4.0, "2 to 4 arrows"},
        {kPoisonPoisonSpread, 0.0, 60.0, "seconds between spreads"},
        {kDemoEnrageSkill, 1.0, 5.0, "an enrage factor"},
        {kPoisonEnrageSkill, 1.0, 5.0, "an enrage factor"},
        {kDemoEnrageFight, 1.0, 5.0, "a damage factor while enraged"},
        {kDemoCumulativeStrength, 1.0, 2.0, "a factor per stack"},
        {kScatterSplitSkill1, 2.0, 10.0, "more than the default 2 mini balls"},
        {kScatterFlyChildren, 0.4, 1.0, "more than the default 40 % share"},
        {kCashGenerationSkill1, 1.0, 10.0, "more cash"},
        {kCashDegenerationSkill, 0.0, 0.5, "a share of the hit points"},
        {kCashBuryingTreasures, 0.0, 10.0, "a treasure's payout factor"},
        {kCashBuryingManyTreasures, 0.0, 9.0, "fewer hits than the default 10"},
        {kPierceBigBall, 1.0, 3.0, "a larger ball"},
        {kPiercePersistentBigBall, 10.0, 60.0, "longer than the default 10 s"},
        {kPierceBigFaster, 0.0, 24.0, "fewer contacts than the default 25"},
        {kSwordSplashDamage, 1.0, 3.0, "a reach above 1, else it strips no shields"},
        {kBasicSplashDamage1, 1.0, 3.0, "a splash size above 1, else Basic balls do not splash"},
        {kFireSpreadSkill, 0.0, 30.0, "seconds between spreads"},
        {kFireWalkingOnEmbers, 0.0, 1.0, "the embers' share of the ball's power"},
        {kFireLastingFire, 1.0, 3.0, "larger embers"},
        {kFireIntenseEmber, 1.0, 5.0, "an ember damage factor"},
        {kLightningChainSize, 0.0, 10.0, "extra links"},
        {kProportionalBlueBricksDamage, 1.0, 10.0, "a damage factor"},
        {kProportionalInstantDestruction, 0.0, 100.0, "a chance out of 100"},
        {kDemoEnrageStackSkill, 1.0, 3.0, "stacks"},
    };
    for (const Bound& bound : bounds) {
        const SkillData* skill = Find(config, bound.name);
        ASSERT_NE(skill, nullptr) << bound.name;
        for (int level = 0; level < skill->GetMaxLevel(); ++level) {
            // A bound names no list, since GetSkillValue yields the level's number whichever list
            // the entry fills. The checks after this loop are needed where the choice of list
            // matters too.
            const double value = skill->GetSkillValue(level);
            EXPECT_GT(value, bound.above) << bound.name << " level " << level << ": " << bound.reason;
            EXPECT_LE(value, bound.atMost) << bound.name << " level " << level << ": " << bound.reason;
        }
    }

    // Values read through the aggregates and fixed rules.
    const SkillData& decay = *Find(config, kPoisonDecaySkill);
    EXPECT_EQ(decay.GetMaxLevel(), 5) << "the decay table covers the levels 0 to 4";
    EXPECT_EQ(Find(config, kDemoEnrageStackSkill)->GetMaxLevel(), 1) << "its level is set back to 0 at start";
    const SkillData& shield = *Find(config, kSniperShieldSkill);
    EXPECT_EQ(shield.BrickType, BrickType::Shield);
    EXPECT_TRUE(shield.DamageMultiplier.empty()) << "the hit applies its value itself";
    // The bounds above would also pass if the same numbers stood in another list, so these lines
    // pin the list itself.
    EXPECT_FALSE(Find(config, kSniperCashSkill)->CashMultiplier.empty());
    EXPECT_FALSE(Find(config, kLightningChainSize)->LightningChainSize.empty());
    EXPECT_FALSE(Find(config, kFireSpreadSkill)->Delay.empty()) << "a Fire delay of 0 never spreads";
    for (const auto& skill : config.SkillsList) {
        // Percent descriptions are shown times 100, so only shares below 1 may use them.
        if (skill->Description.find('%') != std::string::npos) {
            // Levels start at 0, which makes GetMaxLevel() - 1 the last one. A share of 0.25 reads
            // as 25 in the description, while a value of 1.0 already fails.
            EXPECT_LT(skill->GetSkillValue(skill->GetMaxLevel() - 1), 1.0) << skill->Name;
        }
    }
}

// One good skill, then the entry under test.
std::string TreeWith(const std::string& entry, const std::string& images = "[]") {
    // Joins plain text, so the entry may be a bare number or several objects separated by commas.
    // Root takes index 0 and the entry under test index 1, which the expected log messages rely
    // on. Root has two levels, 0 and 1, for entries that name it as their prerequisite.
    return R"({"SkillsList": [{"Name": "Root", "Type": "Splash", "CostInPoints": [1, 2],
                               "DamageMultiplier": [1.5, 2.0]}, )" +
           entry + R"(], "SkillsImages": )" + images + "}";
}

// Each bad entry must cost only itself: Root in front of it stays, and one warning names the
// skipped index.
TEST(SkillsTreeConfigTest, BadEntriesAreLoggedAndLeftOut) {
    struct Case {
        const char* what;
        const char* entry;
    };
    // Each text should break just the rule it is named for, or the skip could have another cause.
    // "DamageMultipler" is misspelt on purpose and must stay so. 4294967296 is 2 to the power of
    // 32, one more than 32 bits can hold. Row 2 leaves row 1 empty after Root, and the Fire entry
    // is the first of its kind, so Root's row does not count for it. LevelOfPrevSkill 2 fails
    // because Root's levels are 0 and 1.
    const Case cases[] = {
        {"not an object", R"(3)"},
        {"no name", R"({"Type": "Splash", "CostInPoints": [1], "Others": [1]})"},
        {"a name defined twice", R"({"Name": "Root", "Type": "Splash", "CostInPoints": [1], "Others": [1]})"},
        {"an unknown kind", R"({"Name": "B", "Type": "Laser", "CostInPoints": [1], "Others": [1]})"},
        {"a kind given as a number", R"({"Name": "B", "Type": 1, "CostInPoints": [1], "Others": [1]})"},
        {"an unknown brick class",
         R"({"Name": "B", "Type": "Splash", "BrickType": "Glass", "CostInPoints": [1], "Others": [1]})"},
        {"a misspelt field",
         R"({"Name": "B", "Type": "Splash", "CostInPoints": [1], "DamageMultipler": [2]})"},
        {"no levels", R"({"Name": "B", "Type": "Splash", "CostInPoints": []})"},
        {"a missing price", R"({"Name": "B", "Type": "Splash", "CostInPoints": [1], "Others": [1, 2]})"},
        {"a negative price", R"({"Name": "B", "Type": "Splash", "CostInPoints": [-1], "Others": [1]})"},
        {"a text among the values",
         R"({"Name": "B", "Type": "Splash", "CostInPoints": [1], "Others": ["x"]})"},
        {"a fraction in an integer list",
         R"({"Name": "B", "Type": "Splash", "CostInPoints": [1], "BallCountOnSplit": [2.5]})"},
        {"a price beyond 32 bits",
         R"({"Name": "B", "Type": "Splash", "CostInPoints": [4294967296], "Others": [1]})"},
        {"a row gap", R"({"Name": "B", "Type": "Splash", "Row": 2, "CostInPoints": [1], "Others": [1]})"},
        {"a first row other than 0",
         R"({"Name": "B", "Type": "Fire", "Row": 1, "CostInPoints": [1], "Others": [1]})"},
        {"an unknown prerequisite",
         R"({"Name": "B", "Type": "Splash", "Row": 1, "NameOfPreviousSkill": "Nope",
                                        "CostInPoints": [1], "Others": [1]})"},
        {"a prerequisite level it lacks", R"({"Name": "B", "Type": "Splash", "Row": 1, "NameOfPreviousSkill":
                                              "Root", "LevelOfPrevSkill": 2, "CostInPoints": [1], "Others": [1]})"},
        {"a title that is not text", R"({"Name": "B", "Type": "Splash", "Title": 5, "CostInPoints": [1],
                                         "Others": [1]})"},
    };
    for (const Case& c : cases) {
        // Made anew for every case and before the parse, so the count of one below cannot include
        // a warning from an earlier case.
        engine::LogCapture log;
        const SkillsTreeConfig config = SkillsTreeConfig::FromJson(TreeWith(c.entry), "test");
        // Fatal because front() on an empty list is undefined. A size of 2 would mean that the bad
        // entry got in.
        ASSERT_EQ(config.SkillsList.size(), 1u) << c.what;
        EXPECT_EQ(config.SkillsList.front()->Name, "Root") << c.what;
        // The number in the message is the zero-based place in the JSON list, where Root is 0.
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "Skill tree test: skipped skill 1"), 1)
            << c.what;
    }
}

// The JSON list holds Root, Child, Broken and Orphan at the indices 0 to 3. Broken has a price but
// no value list, which shows that a price alone makes no level, while Child gets its single level
// from Delay. Orphan's row 2 follows Child's row 1, so its rows leave no gap and only the lost
// prerequisite can remove it.
TEST(SkillsTreeConfigTest, AGoodEntryKeepsEveryFieldAndASkippedPrerequisiteTakesItsDependantsAlong) {
    engine::LogCapture log;
    const SkillsTreeConfig config = SkillsTreeConfig::FromJson(
        TreeWith(R"({"Name": "Child", "Type": "Splash", "BrickType": "Shield", "Row": 1, "Col": 2,
                     "LineHeight": 120.5, "LineRotation": -35, "Title": "T", "Description": "D %",
                     "NameOfPreviousSkill": "Root", "LevelOfPrevSkill": 1, "TranslateID": 1200,
                     "CostInPoints": [3], "Delay": [4], "Show": true},
                    {"Name": "Broken", "Type": "Splash", "Row": 1, "CostInPoints": [1]},
                    {"Name": "Orphan", "Type": "Splash", "Row": 2, "NameOfPreviousSkill": "Broken",
                     "CostInPoints": [1], "Others": [1]})",
                 R"([{"SkillName": "Root", "SkillSprite": "ball/1/0"}, {"SkillName": "Root", "SkillSprite":
                     "icon/skill"}, {"SkillName": "Broken", "SkillSprite": "icon/skill"},
                     {"SkillName": "Child", "SkillSprite": "no/such/sprite"}, 7])"),
        "test");
    // Has to hold before the second element is read. Kept skills stay in the order of the JSON
    // list, so Child comes right after Root.
    ASSERT_EQ(config.SkillsList.size(), 2u);
    const SkillData& child = *config.SkillsList[1];
    EXPECT_EQ(child.Name, "Child");
    EXPECT_EQ(child.Type, BallTypes::Splash);
    EXPECT_EQ(child.BrickType, BrickType::Shield);
    EXPECT_EQ(child.Row, 1);
    EXPECT_EQ(child.Col, 2);
    EXPECT_FLOAT_EQ(child.LineHeight, 120.5f);
    EXPECT_FLOAT_EQ(child.LineRotation, -35.0f);
    EXPECT_EQ(child.Title, "T");
    EXPECT_EQ(child.Description, "D %");
    EXPECT_EQ(child.NameOfPreviousSkill, "Root");
    // Level 1 is the highest that Root has, so this is the last value accepted; the bad entries
    // above include level 2.
    EXPECT_EQ(child.LevelOfPrevSkill, 1);
    EXPECT_EQ(child.TranslateID, 1200);
    EXPECT_EQ(child.CostInPoints, std::vector<int>{3});
    EXPECT_EQ(child.Delay, std::vector<int>{4});
    EXPECT_TRUE(child.Show);

    // "Broken" has no levels; "Orphan" names it as its prerequisite and goes too.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "skipped skill 2 \"Broken\""), 1);
    // Orphan is reported as 3 although only two skills were kept: the number counts places in the
    // input, not in SkillsList.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "skipped skill 3 \"Orphan\""), 1);
    // Only the first icon of Root stays: a second one, one for a skipped skill, an unknown sprite, a
    // non-object.
    ASSERT_EQ(config.SkillsImages.size(), 1u);
    EXPECT_EQ(config.SkillsImages.front().SkillSprite, "ball/1/0");
    // Five icon entries go in and one stays, so each of the other four has to give its own
    // warning.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "skipped icon"), 4);
}

// The first two texts are not complete JSON, the third is not an object, the fourth lacks
// SkillsList and the fifth has an object where the list belongs. All of them end the same way: an
// empty config and a single error, where a bad entry gives only a warning.
TEST(SkillsTreeConfigTest, AnUnreadableDocumentDefinesNoSkills) {
    const char* documents[] = {"", "{", "[]", R"({"SkillsImages": []})", R"({"SkillsList": {}})"};
    for (const char* document : documents) {
        engine::LogCapture log;
        const SkillsTreeConfig config = SkillsTreeConfig::FromJson(document, "test");
        EXPECT_TRUE(config.SkillsList.empty()) << document;
        EXPECT_TRUE(config.SkillsImages.empty()) << document;
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Skill tree test: could not be read"), 1)
            << document;
    }
}

}  // namespace
}  // namespace game
