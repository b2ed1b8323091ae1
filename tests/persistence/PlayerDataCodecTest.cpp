/*
 * Checks the save record codec on two levels: the exact bytes it writes, and the record it gets
 * back from its own or hand-made streams. The expected bytes are spelled out with a separate byte
 * builder, so writer and test do not share a mistake. Visitors passed to PlayerData::VisitMembers
 * lay out, fill and describe the root's members in one common order, which means a new root member
 * reaches them without being listed here. The remaining tests build object graphs by hand to cover
 * binding by name, fitting of odd shapes, refusals and the limit on decoded size.
 */
#include "persistence/PlayerDataCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/BallTypes.h"
#include "core/BrickType.h"
#include "engine/DateTime.h"
#include "engine/LogCapture.h"
#include "goals/Achievement.h"
#include "goals/Mission.h"
#include "goals/PassMission.h"
#include "persistence/NrbfGraph.h"
#include "persistence/NrbfReader.h"
#include "persistence/NrbfWriter.h"
#include "persistence/PlayerData.h"
#include "progression/PurchasedSkills.h"
#include "progression/SkillData.h"
#include "support/StreamBytes.h"
#include "ui/Message_Class.h"

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::LogLevel;

const std::string kLib(PlayerDataCodec::kLibraryName);
const std::string kCorLib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The element's full name with its library stands in double brackets, so ListName("Mission", kLib)
// ends in [[Mission, ...]]. The library appears only inside this text, since the list itself is a
// system class.
std::string ListName(std::string_view element, std::string_view library) {
    return "System.Collections.Generic.List`1[[" + std::string(element) + ", " + std::string(library) + "]]";
}

// ---------------------------------------------------------------------------------------------------------
// A byte builder of the stream format, written from the format's description and independent of the
// writer: the golden streams below are spelled out with it.

using Bytes = testsupport::StreamBytes;

// A member of a class record: its type byte and the type's extra information.
struct MemberLayout {
    // Members with binaryType 1 (string) have empty info; the other kinds built here add a
    // primitive code, a class name, or a class name with a library id.
    std::string name;
    std::uint8_t binaryType = 0;
    Bytes info;
};

MemberLayout Prim(std::string name, std::uint8_t code) {
    MemberLayout layout{std::move(name), 0, {}};
    layout.info.U8(code);
    return layout;
}
MemberLayout Str(std::string name) {
    return {std::move(name), 1, {}};
}
MemberLayout SysClass(std::string name, std::string_view className) {
    MemberLayout layout{std::move(name), 3, {}};
    layout.info.Text(className);
    return layout;
}
// Unlike a system class, a class from a library needs the id of that library's record after its
// name, and that record has to come earlier in the stream.
MemberLayout Cls(std::string name, std::string_view className, std::int32_t libraryId) {
    MemberLayout layout{std::move(name), 4, {}};
    layout.info.Text(className).I32(libraryId);
    return layout;
}
MemberLayout PrimArray(std::string name, std::uint8_t code) {
    MemberLayout layout{std::move(name), 7, {}};
    layout.info.U8(code);
    return layout;
}

// A class record with member types: 0x05 with a library, 0x04 (system class) without.
Bytes ClassRecord(std::int32_t id, std::string_view name, const std::vector<MemberLayout>& members,
                  std::optional<std::int32_t> libraryId) {
    Bytes bytes;
    bytes.U8(libraryId ? 0x05 : 0x04).I32(id).Text(name).I32(static_cast<std::int32_t>(members.size()));
    // Three passes, because the format keeps names, type bytes and extra information as three
    // separate runs. For Mission that is five names, then 0 1 0 0 0, then 8 6 6 1, the string
    // adding nothing to the last run.
    for (const MemberLayout& member : members) {
        bytes.Text(member.name);
    }
    for (const MemberLayout& member : members) {
        bytes.U8(member.binaryType);
    }
    for (const MemberLayout& member : members) {
        bytes.Append(member.info);
    }
    if (libraryId) {
        bytes.I32(*libraryId);
    }
    return bytes;
}

// A list is stored as its backing array, its count and its change counter. The array can be longer
// than the count, so readers must go by _size.
std::vector<MemberLayout> ListMembers(MemberLayout items) {
    return {std::move(items), Prim("_size", 8), Prim("_version", 8)};
}

// Primitive type codes and raw values of the record's field types.
constexpr std::uint8_t Code(const int*) {
    return 8;
}
// The pointer only selects the overload and is never read, so callers pass null. Pointers to
// different number types do not convert into each other, so a field type without an overload fails
// to compile instead of taking a wrong code.
constexpr std::uint8_t Code(const float*) {
    return 11;
}
constexpr std::uint8_t Code(const double*) {
    return 6;
}
constexpr std::uint8_t Code(const bool*) {
    return 1;
}
constexpr std::uint8_t Code(const DateTime*) {
    return 13;
}

// Ticks fill the lower 62 bits and the kind the top two. A local date gets 2 << 62, which sets the
// highest bit; an unspecified one leaves its ticks unchanged.
std::uint64_t RawDate(const DateTime& date) {
    const std::uint64_t kind =
        date.Kind() == DateTimeKind::Utc ? 1 : (date.Kind() == DateTimeKind::Local ? 2 : 0);
    return static_cast<std::uint64_t>(date.Ticks()) | kind << 62;
}

void Put(Bytes& bytes, int value) {
    bytes.I32(value);
}
void Put(Bytes& bytes, float value) {
    bytes.F32(value);
}
void Put(Bytes& bytes, double value) {
    bytes.F64(value);
}
void Put(Bytes& bytes, bool value) {
    bytes.U8(value ? 1 : 0);
}
void Put(Bytes& bytes, const DateTime& value) {
    bytes.U64(RawDate(value));
}

// Chosen by pointer type like Code. The int list names the core library and the lists of game
// records name kLib, as the element's home decides which library is written.
std::string ListNameOf(const std::vector<int>*) {
    return ListName("System.Int32", kCorLib);
}
std::string ListNameOf(const std::vector<Mission>*) {
    return ListName("Mission", kLib);
}
std::string ListNameOf(const std::vector<Achievement>*) {
    return ListName("Achievement", kLib);
}
std::string ListNameOf(const std::vector<PassMission>*) {
    return ListName("PassMission", kLib);
}
std::string ListNameOf(const std::vector<Message_Class>*) {
    return ListName("Message_Class", kLib);
}

// The root class record's members, from the record's member list and the format's type rules.
class RootLayout {
public:
    // Filled in visiting order, which is also the order in which RootValues writes the values. The
    // stream pairs declarations with values by position alone, so both have to come from the same
    // visit.
    std::vector<MemberLayout> members;

    template <class T>
    void Value(std::string_view name, const T&) {
        members.push_back(Prim(std::string(name), Code(static_cast<const T*>(nullptr))));
    }
    // As a plain function this is preferred to the template above for optional strings, for which
    // Code has no overload.
    void Value(std::string_view name, const std::optional<std::string>&) {
        members.push_back(Str(std::string(name)));
    }
    template <class T>
    void Array(std::string_view name, const std::optional<std::vector<T>>&) {
        // A date array is declared by name as a system class, not as a primitive array, although
        // RootValues writes its contents with the same array record as the others, using code 13.
        if constexpr (std::is_same_v<T, DateTime>) {
            members.push_back(SysClass(std::string(name), "System.DateTime[]"));
        } else {
            members.push_back(PrimArray(std::string(name), Code(static_cast<const T*>(nullptr))));
        }
    }
    template <class T>
    void List(std::string_view name, const std::optional<T>&) {
        // Taken from the static type, never from the value, so a null list is declared just like a
        // filled one.
        members.push_back(SysClass(std::string(name), ListNameOf(static_cast<const T*>(nullptr))));
    }
    // The 2 is the library id that both golden streams give to kLib.
    void Record(std::string_view name, const std::shared_ptr<PurchasedSkills>&) {
        members.push_back(Cls(std::string(name), "PurchasedSkills", 2));
    }
};

// The root's member values for a record whose strings, lists and nested record are null (or named in
// `references`) and whose arrays, if any, are numbered from `nextId` and spelled out in `arrays` in the
// order they are met.
class RootValues {
public:
    // Writes to two buffers because an array's contents do not stand inside the root: the root
    // holds a reference and the array record follows after it. Both buffers belong to the caller
    // and must outlive this object.
    RootValues(Bytes& values, Bytes& arrays, std::int32_t nextId,
               std::map<std::string, std::int32_t> references)
        : values_(values), arrays_(arrays), nextId_(nextId), references_(std::move(references)) {}

    template <class T>
    void Value(std::string_view, const T& value) {
        Put(values_, value);
    }
    void Value(std::string_view name, const std::optional<std::string>& value) {
        // This visitor can write only null for a text, so a record with a string set would give a
        // wrong expectation; the check names the member that caused it.
        EXPECT_FALSE(value.has_value()) << name;
        values_.Null();
    }
    template <class T>
    void Array(std::string_view, const std::optional<std::vector<T>>& values) {
        if (!values) {
            values_.Null();
            return;
        }
        // Counting on the first meeting gives ids in member order: starting from 3, the first
        // non-null array becomes 3 and the next one 4. Null arrays use no id.
        const std::int32_t id = nextId_++;
        values_.Reference(id);
        // The array record holds its id, its length and the element code, followed directly by the
        // bare elements.
        arrays_.U8(0x0F)
            .I32(id)
            .I32(static_cast<std::int32_t>(values->size()))
            .U8(Code(static_cast<const T*>(nullptr)));
        for (const T value : *values) {
            Put(arrays_, value);
        }
    }
    template <class T>
    void List(std::string_view name, const T& list) {
        Reference(name, list.has_value());
    }
    void Record(std::string_view name, const std::shared_ptr<PurchasedSkills>& skills) {
        Reference(name, skills != nullptr);
    }

private:
    void Reference(std::string_view name, bool present) {
        const auto found = references_.find(std::string(name));
        // Checked in both directions: a list that is set without an id and an id given for a null
        // member each fail under the member's name. Null is then written, so the comparison can
        // still go on.
        EXPECT_EQ(present, found != references_.end()) << name;
        if (present && found != references_.end()) {
            values_.Reference(found->second);
        } else {
            values_.Null();
        }
    }

    Bytes& values_;
    Bytes& arrays_;
    std::int32_t nextId_;
    std::map<std::string, std::int32_t> references_;
};

// The layout depends only on member types, so a default record serves for any other. The root is
// object 1, in library 2.
Bytes RootClassRecord() {
    RootLayout layout;
    const PlayerData sample;
    PlayerData::VisitMembers(sample, layout);
    return ClassRecord(1, "SaveLoad+PlayerData", layout.members, 2);
}

// The four-iterator form of mismatch stops at the end of the shorter range, so a stream that is
// only a prefix of the other is reported too, with the offset at its end.
void ExpectSameBytes(const std::vector<std::uint8_t>& actual, const std::vector<std::uint8_t>& expected) {
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (a == actual.end() && e == expected.end()) {
        return;
    }
    const std::size_t offset = static_cast<std::size_t>(a - actual.begin());
    std::ostringstream context;
    // std::hex stays set on the stream once used, so the decimal offset and sizes are written
    // before the first hexadecimal byte.
    context << "first difference at offset " << offset << " (sizes " << actual.size() << " and "
            << expected.size() << "); actual from there:";
    for (std::size_t i = offset; i < actual.size() && i < offset + 16; ++i) {
        // Without the cast a byte would be printed as a character, not as a number.
        context << ' ' << std::hex << static_cast<int>(actual[i]);
    }
    context << "; expected:";
    for (std::size_t i = offset; i < expected.size() && i < offset + 16; ++i) {
        context << ' ' << std::hex << static_cast<int>(expected[i]);
    }
    ADD_FAILURE() << context.str();
}

// ---------------------------------------------------------------------------------------------------------
// A full description of a record, member by member, to compare records exactly (bit patterns of numbers,
// date kinds, null against empty).

std::string Describe(int value) {
    return std::to_string(value);
}
// The bit pattern tells 0.0 from -0.0 and lets two identical NaNs count as equal, neither of which
// a comparison of values would do.
std::string Describe(float value) {
    return "f" + std::to_string(std::bit_cast<std::uint32_t>(value));
}
std::string Describe(double value) {
    return "d" + std::to_string(std::bit_cast<std::uint64_t>(value));
}
std::string Describe(bool value) {
    return value ? "true" : "false";
}
// The kind stands beside the ticks, so two dates of the same instant but different kinds give
// different texts.
std::string Describe(const DateTime& value) {
    return "t" + std::to_string(value.Ticks()) + "k" + std::to_string(static_cast<int>(value.Kind()));
}
// The quotes keep an empty text, written as a pair of quotes, apart from a missing one, written as
// null, and also from a text that happens to read null.
std::string Describe(const std::string& value) {
    return "\"" + value + "\"";
}
std::string Describe(BallTypes value) {
    return "ball" + std::to_string(static_cast<int>(value));
}
std::string Describe(BrickType value) {
    return "brick" + std::to_string(static_cast<int>(value));
}
// Declared ahead because the records below hold arrays and call it before its definition, which in
// turn calls Describe for the elements.
template <class Range>
std::string DescribeRange(const Range& values);
// Nested records are listed field by field here, unlike the root, which is visited. A field added
// to one of them must be added to its Describe as well, or no comparison will notice it.
std::string Describe(const Mission& m) {
    return "{" + Describe(m.MissionNumber) + Describe(m.Title) + Describe(m.RequirementValue) +
           Describe(m.ProgressValue) + Describe(m.Complete) + "}";
}
std::string Describe(const Achievement& a) {
    return "{" + Describe(a.AchievementNumber) + Describe(a.CurrentLevel) + Describe(a.CurrentReward) +
           Describe(a.Unlocked) + Describe(a.Title) + DescribeRange(a.Complete) +
           DescribeRange(a.RewardCollected) + DescribeRange(a.Progress) + DescribeRange(a.Value) +
           Describe(a.Description) + "}";
}
std::string Describe(const PassMission& p) {
    return "{" + Describe(p.MissionNumber) + Describe(p.TranslationID) + DescribeRange(p.RewardClaimed) +
           DescribeRange(p.Progress) + DescribeRange(p.Value) + "}";
}
std::string Describe(const Message_Class& m) {
    return "{" + Describe(m.MessageTitle_Text) + Describe(m.BugsFixed_Text) + Describe(m.NewTools_Text) +
           Describe(m.Others_Text) + Describe(m.CardName_Text) + Describe(m.Effect_Text) +
           Describe(m.Mastery_Text) + Describe(m.NewCardIndex) + Describe(m.TicketName_Text) +
           Describe(m.TicketEffect_Text) + Describe(m.ReleaseData_Text) + Describe(m.NewTicketIndex) +
           Describe(m.NewAchievementsTitle_Text) + Describe(m.Achievement_0_NameDescription_Text) +
           Describe(m.NewAchievement_0_Index) + Describe(m.Achievement_1_NameDescription_Text) +
           Describe(m.NewAchievement_1_Index) + Describe(m.AdditionalNotes_Text) + Describe(m.MessageRead) +
           "}";
}
// Describes contents, not identity: one object held twice and two equal objects give the same
// text. Tests that care about sharing therefore compare the pointers as well.
std::string Describe(const std::shared_ptr<SkillData>& s) {
    if (!s) {
        return "null";
    }
    return "{" + Describe(s->Name) + Describe(s->Type) + Describe(s->BrickType) + Describe(s->Row) +
           Describe(s->Col) + Describe(s->LineHeight) + Describe(s->LineRotation) + Describe(s->Title) +
           Describe(s->Description) + Describe(s->NameOfPreviousSkill) + Describe(s->LevelOfPrevSkill) +
           Describe(s->TranslateID) + DescribeRange(s->CostInPoints) + DescribeRange(s->DamageMultiplier) +
           DescribeRange(s->SpeedMultiplier) + DescribeRange(s->SplashSizeMultiplier) +
           DescribeRange(s->BallCountOnSplit) + DescribeRange(s->CashMultiplier) +
           DescribeRange(s->EnrageMultiplier) + DescribeRange(s->PoisonDecay) +
           DescribeRange(s->LightningChainSize) + DescribeRange(s->EnrageStack) + DescribeRange(s->Delay) +
           DescribeRange(s->Others) + Describe(s->Show) + "}";
}
std::string Describe(const std::shared_ptr<PurchasedSkills>& p) {
    return p ? "{" + DescribeRange(p->List) + DescribeRange(p->LevelsList) + "}" : "null";
}
template <class T>
std::string Describe(const std::optional<T>& value) {
    if (!value) {
        return "null";
    }
    // A string is a range of characters too, so it is handled first and quoted as a whole.
    if constexpr (std::is_same_v<T, std::string>) {
        return Describe(*value);
    } else {
        return DescribeRange(*value);
    }
}
template <class Range>
std::string DescribeRange(const Range& values) {
    std::string text = "[";
    for (const auto& value : values) {
        // The comma after each entry keeps the borders visible: 1 and 23 give [1,23,] while 12 and
        // 3 give [12,3,].
        text += Describe(value) + ",";
    }
    return text + "]";
}

// The four visiting methods can all forward to Describe, because overloads already tell the types
// apart. One line arises for each member, for example "PassPoints = null" for a fresh record.
class Describer {
public:
    std::vector<std::string> lines;

    template <class T>
    void Value(std::string_view name, const T& value) {
        Add(name, Describe(value));
    }
    template <class T>
    void Array(std::string_view name, const T& value) {
        Add(name, Describe(value));
    }
    template <class T>
    void List(std::string_view name, const T& value) {
        Add(name, Describe(value));
    }
    template <class T>
    void Record(std::string_view name, const T& value) {
        Add(name, Describe(value));
    }

private:
    void Add(std::string_view name, const std::string& text) {
        lines.push_back(std::string(name) + " = " + text);
    }
};

std::vector<std::string> DescribeRecord(const PlayerData& record) {
    Describer describer;
    PlayerData::VisitMembers(record, describer);
    return describer.lines;
}

void ExpectSameRecord(const PlayerData& actual, const PlayerData& expected) {
    const std::vector<std::string> a = DescribeRecord(actual);
    const std::vector<std::string> e = DescribeRecord(expected);
    // The loop indexes both vectors with one counter, so the sizes have to agree first. After that
    // each differing member fails on a line of its own, with its name on both sides.
    ASSERT_EQ(a.size(), e.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i], e[i]);
    }
}

// ---------------------------------------------------------------------------------------------------------
// A late-game record: every member set to a value of its own, every list with entries and slack.

std::shared_ptr<SkillData> MakeSkill(int seed) {
    auto skill = std::make_shared<SkillData>();
    skill->Name = "Skill " + std::to_string(seed);
    // Seeds 0, 1 and 3 give -2, -1 and 1 here and -1, 0 and 2 for the brick type, so negative
    // enumeration values pass through the stream too.
    skill->Type = static_cast<BallTypes>(seed % 14 - 2);
    skill->BrickType = static_cast<BrickType>(seed % 4 - 1);
    skill->Row = seed;
    skill->Col = seed + 1;
    skill->LineHeight = static_cast<float>(seed) + 0.5f;
    skill->LineRotation = -static_cast<float>(seed);
    skill->Title = "Title " + std::to_string(seed);
    skill->Description = "Description {0} " + std::to_string(seed);
    // The first skill has no predecessor and gets an empty text, not a missing one; seed 3 names
    // "Skill 2".
    skill->NameOfPreviousSkill = seed > 0 ? "Skill " + std::to_string(seed - 1) : "";
    skill->LevelOfPrevSkill = seed % 3;
    skill->TranslateID = 1100 + seed;
    // The lists in this skill range from none to nine entries, so empty backing arrays, partly
    // filled ones and ones grown past the first capacity of 4 are all written.
    skill->CostInPoints = {seed, seed + 1, seed + 2, seed + 3, seed + 4};
    skill->DamageMultiplier = {1.2 + seed, 1.4};
    skill->SpeedMultiplier = {};
    skill->SplashSizeMultiplier = {1.5};
    skill->BallCountOnSplit = {2, 3, 4, 5, 6, 7, 8, 9, 10};
    skill->CashMultiplier = {3.0};
    skill->EnrageMultiplier = {};
    skill->PoisonDecay = {0.1, 0.2, 0.3};
    skill->LightningChainSize = {4};
    skill->EnrageStack = {};
    skill->Delay = {5, 4};
    skill->Others = {0.5};
    skill->Show = seed % 2 == 0;
    return skill;
}

// Gives members values derived from a running ordinal, so two numbers, dates or texts that were
// swapped while coding would show up in the comparison.
class Filler {
public:
    void Value(std::string_view, int& value) { value = 1000 + ordinal_++; }
    // A quarter has an exact binary value, so it survives the conversion unrounded; the double
    // below is exact for the same reason, and from the first ordinal on it lies beyond the range
    // of a 32-bit integer.
    void Value(std::string_view, float& value) { value = static_cast<float>(ordinal_++) + 0.25f; }
    void Value(std::string_view, double& value) { value = static_cast<double>(ordinal_++) * 1.0e10 + 0.125; }
    void Value(std::string_view, bool& value) {
        value = true;
        // Moves on although the value does not use it, so the ordinal counts members of every
        // kind.
        ++ordinal_;
    }
    void Value(std::string_view, DateTime& value) { value = Date(ordinal_++); }
    void Value(std::string_view name, std::optional<std::string>& value) {
        // The last character takes three bytes in UTF-8, so a length counted in characters instead
        // of bytes would break the stream.
        value = "text of " + std::string(name) + " \xE2\x9C\x93";
        ++ordinal_;
    }
    template <class T>
    void Array(std::string_view, std::optional<std::vector<T>>& values) {
        // Read before emplace() below, which replaces the array by an empty one. Arrays made by
        // the constructor keep their length, so cardLevel stays at 30, and a null array gets 7
        // entries.
        const std::size_t size = values ? values->size() : 7;
        values.emplace();
        for (std::size_t i = 0; i < size; ++i) {
            values->push_back(Element<T>(i));
        }
        ++ordinal_;
    }
    void List(std::string_view, std::optional<std::vector<int>>& values) {
        // Five entries exceed the first capacity of 4, and one of them is negative to cover the
        // sign.
        values = std::vector<int>{ordinal_, ordinal_ + 1, -ordinal_, 7, 8};
        ++ordinal_;
    }
    void List(std::string_view, std::optional<std::vector<Mission>>& values) {
        values.emplace();
        for (int i = 0; i < 20; ++i) {
            values->push_back({i + 1, "Mission " + std::to_string(i), 100.0 * i, 12.5 * i, i % 3 == 0});
        }
        ++ordinal_;
    }
    void List(std::string_view, std::optional<std::vector<Achievement>>& values) {
        values.emplace();
        for (int i = 0; i < 10; ++i) {
            Achievement achievement;
            achievement.AchievementNumber = i;
            achievement.CurrentLevel = i % 10;
            achievement.CurrentReward = i % 7;
            achievement.Unlocked = i % 2 == 1;
            achievement.Title = "Achievement " + std::to_string(i);
            for (std::size_t level = 0; level < Achievement::kLevels; ++level) {
                // Achievement i has completed the levels below i and collected one reward fewer:
                // for i = 3, levels 0 to 2 are complete and the rewards of 0 and 1 are taken.
                achievement.Complete[level] = level < static_cast<std::size_t>(i);
                // Adding 1 on the left avoids i - 1, which would wrap around to a huge unsigned
                // number for i = 0.
                achievement.RewardCollected[level] = level + 1 < static_cast<std::size_t>(i);
                achievement.Progress[level] = 10.0 * static_cast<double>(level) + i;
                achievement.Value[level] = 100.0 * static_cast<double>(level + 1);
            }
            achievement.Description = "Reach {0} " + std::to_string(i);
            values->push_back(achievement);
        }
        ++ordinal_;
    }
    void List(std::string_view, std::optional<std::vector<PassMission>>& values) {
        values.emplace();
        // Between 3 and 6 entries, depending on the member's ordinal, so lists of this type can
        // differ in length as well as in content. The ordinal changes only after the loop, which
        // keeps the bound fixed.
        for (int i = 0; i < 3 + ordinal_ % 4; ++i) {
            PassMission mission;
            mission.MissionNumber = ordinal_ + i;
            mission.TranslationID = 5000 + i;
            mission.RewardClaimed = {true, i % 2 == 0, false};
            mission.Progress = {1.0 * i, 2.0 * i, 3.5};
            mission.Value = {10.0, 20.0, 30.0 + i};
            values->push_back(mission);
        }
        ++ordinal_;
    }
    void List(std::string_view, std::optional<std::vector<Message_Class>>& values) {
        values.emplace();
        for (int i = 0; i < 3; ++i) {
            Message_Class message;
            message.MessageTitle_Text = "Update " + std::to_string(ordinal_) + "." + std::to_string(i);
            message.BugsFixed_Text = "Fixes";
            message.NewTools_Text = "Tools";
            // An empty text inside a nested record, which must come back as empty.
            message.Others_Text = "";
            message.CardName_Text = "Card";
            message.Effect_Text = "Effect";
            message.Mastery_Text = "Mastery";
            message.NewCardIndex = i + 1;
            message.TicketName_Text = "Ticket";
            message.TicketEffect_Text = "Ticket effect";
            message.ReleaseData_Text = "2024-05-01";
            message.NewTicketIndex = i + 2;
            message.NewAchievementsTitle_Text = "New achievements";
            message.Achievement_0_NameDescription_Text = "First";
            message.NewAchievement_0_Index = i + 3;
            message.Achievement_1_NameDescription_Text = "Second";
            message.NewAchievement_1_Index = i + 4;
            message.AdditionalNotes_Text = "Notes";
            message.MessageRead = i == 1;
            values->push_back(message);
        }
        ++ordinal_;
    }
    void Record(std::string_view, std::shared_ptr<PurchasedSkills>& skills) {
        skills = std::make_shared<PurchasedSkills>();
        // Kept in a variable because the same object goes into the list twice, at positions 1 and
        // 4, with a null entry between them.
        const std::shared_ptr<SkillData> shared = MakeSkill(3);
        skills->List = {MakeSkill(0), shared, nullptr, MakeSkill(1), shared};
        // Must have as many entries as the skill list, since decoding cuts both to the shorter one
        // and the round trip would then lose data.
        skills->LevelsList = {0, 4, 1, 2, 3};
        ++ordinal_;
    }

    // The kind cycles with the seed: 3 gives a local date, 4 a UTC one and 5 an unspecified one.
    // The step between seeds is no round number, so low digits of the tick count matter too.
    static DateTime Date(int seed) {
        constexpr std::array kKinds{DateTimeKind::Local, DateTimeKind::Utc, DateTimeKind::Unspecified};
        return DateTime(638'000'000'000'000'000 + static_cast<std::int64_t>(seed) * 123'456'789,
                        kKinds[static_cast<std::size_t>(seed) % kKinds.size()]);
    }

private:
    template <class T>
    T Element(std::size_t index) const {
        // The member's ordinal fills the hundreds and the index the rest: ordinal 2 and index 5
        // give 205, so both a wrong member and a wrong position can be seen.
        const int seed = ordinal_ * 100 + static_cast<int>(index);
        if constexpr (std::is_same_v<T, bool>) {
            // Leaves out every third seed, so the array mixes both values: 204 gives true and 205
            // gives false.
            return (seed % 3) != 1;
        } else if constexpr (std::is_same_v<T, DateTime>) {
            return Date(seed);
        } else {
            // Odd positions get an added quarter in floating-point arrays, 205.25 for seed 205.
            // For ints the division 1 / 4 yields 0, so the same expression leaves 205.
            return static_cast<T>(seed) + static_cast<T>(index % 2 == 0 ? 0 : 1) / static_cast<T>(4);
        }
    }

    int ordinal_ = 1;
};

// Starts from a default record, which is how Filler learns the lengths of the constructor's
// arrays.
PlayerData LateGameRecord() {
    PlayerData record;
    Filler filler;
    PlayerData::VisitMembers(record, filler);
    return record;
}

std::unique_ptr<PlayerData> Decode(const std::vector<std::uint8_t>& bytes, std::string& error) {
    NrbfReadResult stream = NrbfReader::Read(bytes);
    if (!stream.graph) {
        // The prefix tells a stream that could not be read from a readable one whose contents the
        // codec refused; errors of the second kind are passed on without it.
        error = "stream: " + stream.error;
        return nullptr;
    }
    return PlayerDataCodec::FromGraph(*stream.graph, error);
}

// Graph-building helpers for hand-made streams.
NrbfMember PrimitiveMember(std::string name, NrbfPrimitive value) {
    // Copied out first, because the statement below moves the value away.
    const NrbfPrimitiveType type = value.type;
    return {std::move(name), NrbfMemberType::Primitive(type), std::move(value)};
}

const NrbfObject* AddString(NrbfGraph& graph, std::string text) {
    // Adds a new object on each call, even for a text already present, whereas the codec's own
    // ToGraph shares equal texts.
    return graph.Add(NrbfObject{NrbfStringObject{std::move(text)}});
}

const NrbfObject* AddClass(NrbfGraph& graph, std::string className, std::vector<NrbfMember> members) {
    NrbfClassObject object;
    object.className = std::move(className);
    // Suits the game's classes only. Lists are system classes, so they are put together separately
    // and marked as such.
    object.libraryName = kLib;
    object.members = std::move(members);
    return graph.Add(NrbfObject{std::move(object)});
}

// T has to be named in the call: it cannot be deduced through std::function from a function such
// as NrbfPrimitive::Double.
template <class T>
const NrbfObject* AddArray(NrbfGraph& graph, NrbfPrimitiveType type, const std::vector<T>& values,
                           std::function<NrbfPrimitive(T)> make) {
    NrbfPrimitiveArray array;
    array.elementType = type;
    for (const T& value : values) {
        array.items.push_back(make(value));
    }
    return graph.Add(NrbfObject{std::move(array)});
}

// A standard list of game-class objects with `size` entries counted of `entries`.
const NrbfObject* AddRecordList(NrbfGraph& graph, const std::string& element, std::vector<NrbfValue> entries,
                                std::int32_t size) {
    // The count and the entries are independent, so a caller can leave slack (3 counted of 4) or
    // count too far (2 counted of 1) to provoke an error.
    NrbfObjectArray items;
    items.elementType = NrbfMemberType::Class(element, kLib);
    items.items = std::move(entries);
    const NrbfObject* itemsObject = graph.Add(NrbfObject{std::move(items)});
    NrbfClassObject list;
    list.className = ListName(element, kLib);
    list.systemClass = true;
    list.members.push_back({"_items", NrbfMemberType::Class(element + "[]", kLib), itemsObject});
    list.members.push_back(PrimitiveMember("_size", NrbfPrimitive::Int32(size)));
    list.members.push_back(PrimitiveMember("_version", NrbfPrimitive::Int32(size)));
    return graph.Add(NrbfObject{std::move(list)});
}

// The bytes of a hand-made graph with this root, through the writer and back through the reader.
std::unique_ptr<PlayerData> WriteAndDecode(const NrbfGraph& graph, std::string& error) {
    // Going through bytes also proves that the hand-made graph is something the writer can express
    // and the reader accepts.
    return Decode(NrbfWriter::Write(graph), error);
}

// ---------------------------------------------------------------------------------------------------------

TEST(PlayerDataCodecTest, FreshRecordIsTheStandardStreamOfItsArrays) {
    const PlayerData fresh;
    Bytes values;
    Bytes arrays;
    // Root 1, library 2; each array is met once, so they are numbered 3, 4, ... in member order.
    RootValues rootValues(values, arrays, 3, {});
    // No references are given to the visitor, so it also demands that a fresh record has no list
    // and no purchased skills.
    PlayerData::VisitMembers(fresh, rootValues);
    Bytes expected;
    // Objects follow the record that refers to them: the root's values hold the ids, and the
    // arrays come afterwards in the order of those ids.
    expected.Header().Library(2, kLib).Append(RootClassRecord()).Append(values).Append(arrays).End();

    ExpectSameBytes(PlayerDataCodec::Encode(fresh), expected.bytes);
}

TEST(PlayerDataCodecTest, FreshRecordDecodesToTheConstructorsArraysAndNullsElsewhere) {
    const PlayerData fresh;
    std::string error;
    const std::unique_ptr<PlayerData> decoded = Decode(PlayerDataCodec::Encode(fresh), error);
    ASSERT_NE(decoded, nullptr) << error;

    ExpectSameRecord(*decoded, fresh);
    ASSERT_TRUE(decoded->cardLevel.has_value());
    // Thirty zeros, as opposed to the null arrays checked further down; a decoder that mixed up
    // null and empty would fail on one side or the other.
    EXPECT_EQ(*decoded->cardLevel, std::vector<int>(30));
    ASSERT_TRUE(decoded->TimeMissionsOfWeek.has_value());
    EXPECT_EQ(decoded->TimeMissionsOfWeek->size(), 53u);
    EXPECT_FALSE(decoded->PassPoints.has_value());
    EXPECT_FALSE(decoded->FreeRewardsClaimed.has_value());
    EXPECT_FALSE(decoded->PremiumRewardsClaimed.has_value());
    EXPECT_FALSE(decoded->BallsPowerLevel.has_value());
    EXPECT_EQ(decoded->purchasedSkills, nullptr);
    EXPECT_FALSE(decoded->MissionsInPanel.has_value());
    EXPECT_FALSE(decoded->ReceivedMissions.has_value());
    EXPECT_FALSE(decoded->username.has_value());
}

// Two purchased-skill entries that are one object, and a mission list with a free slot: the stream spelled
// out record by record, with the standard writer's ids (a lookup of the object just looked up uses no id,
// any other lookup uses one; enumeration values take negative ids) and layout reuse.
TEST(PlayerDataCodecTest, NestedRecordsAreTheStandardStream) {
    // Starts without the constructor's arrays, so the root refers to just two objects and the ids
    // stay few enough to write out by hand.
    PlayerData record = PlayerDataCodec::AllNullRecord();
    auto skill = std::make_shared<SkillData>();
    skill->Name = "Splash time bomb";
    skill->Type = BallTypes::Splash;
    skill->BrickType = BrickType::All;
    skill->Row = 2;
    skill->Col = 1;
    skill->LineHeight = 1.5f;
    skill->LineRotation = -30.0f;
    skill->Title = "Bomb";
    skill->Description = "Bomb";
    skill->NameOfPreviousSkill = "";
    skill->TranslateID = 1201;
    skill->CostInPoints = {3};
    skill->Show = true;
    record.purchasedSkills = std::make_shared<PurchasedSkills>();
    // The same pointer twice, so the stream must hold one skill record and two references to it.
    record.purchasedSkills->List = {skill, skill};
    record.purchasedSkills->LevelsList = {1, 2};
    // The first and third titles are equal on purpose: the third mission must refer to the text
    // stored with the first.
    record.MissionsInPanel = std::vector<Mission>{
        {11, "Break 100 bricks", 100.0, 40.0, false},
        {12, "Earn cash", 1e6, 1e6, true},
        {13, "Break 100 bricks", 5.0, 0.0, false},
    };

    Bytes values;
    Bytes unused;
    // The start id of 5 is never used, because no array is set and the second buffer therefore
    // stays empty. The two ids given by name are the ones the root hands out in member order.
    RootValues rootValues(values, unused, 5, {{"purchasedSkills", 3}, {"MissionsInPanel", 4}});
    PlayerData::VisitMembers(record, rootValues);

    const std::string intList = ListName("System.Int32", kCorLib);
    const std::string doubleList = ListName("System.Double", kCorLib);
    Bytes expected;
    expected.Header().Library(2, kLib).Append(RootClassRecord()).Append(values);
    // 3: the purchased skills; its two lists are 5 and 6.
    expected.Append(
        ClassRecord(3, "PurchasedSkills",
                    {SysClass("List", ListName("SkillData", kLib)), SysClass("LevelsList", intList)}, 2));
    // Objects are written in the order of their ids, level by level, so these two lists come after
    // the mission list 4 and not directly behind their owner.
    expected.Reference(5).Reference(6);
    // 4: the mission list, capacity 4 for 3 missions; its items are 7.
    expected.Append(
        ClassRecord(4, ListName("Mission", kLib), ListMembers(Cls("_items", "Mission[]", 2)), {}));
    // The values follow the declared members: the reference to the items, then _size 3 and
    // _version 3.
    expected.Reference(7).I32(3).I32(3);
    // 5: the skill list (items 8); 6: the level list (items 9).
    expected.Append(
        ClassRecord(5, ListName("SkillData", kLib), ListMembers(Cls("_items", "SkillData[]", 2)), {}));
    expected.Reference(8).I32(2).I32(2);
    expected.Append(ClassRecord(6, intList, ListMembers(PrimArray("_items", 8)), {}));
    expected.Reference(9).I32(2).I32(2);
    // 7: the missions 10, 11, 12 and one null slot.
    expected.U8(0x07).I32(7).U8(0).I32(1).I32(4).U8(4).Text("Mission").I32(2);
    // The header above gives a one-dimensional array (kind 0, rank 1) of length 4, whose items
    // have type byte 4, a class name and library 2. Exactly four entries have to follow.
    expected.Reference(10).Reference(11).Reference(12).Null();
    // 8: the one skill object twice, then two null slots.
    expected.U8(0x07).I32(8).U8(0).I32(1).I32(4).U8(4).Text("SkillData").I32(2);
    // Two nulls in a row are packed into one record with a count, whereas the single free slot of
    // the mission array was a plain null.
    expected.Reference(13).Reference(13).U8(0x0D).U8(2);
    // 9: the levels.
    expected.U8(0x0F).I32(9).I32(4).U8(8).I32(1).I32(2).I32(0).I32(0);
    // 10-12: the missions; the third one's title is the first one's text (14), looked up again (16 used up).
    expected.Append(ClassRecord(10, "Mission",
                                {Prim("MissionNumber", 8), Str("Title"), Prim("RequirementValue", 6),
                                 Prim("ProgressValue", 6), Prim("Complete", 1)},
                                2));
    // A text is written in place where it first occurs and takes its id there, so 14 and 15 appear
    // in the midst of the mission values.
    expected.I32(11).String(14, "Break 100 bricks").F64(100.0).F64(40.0).U8(0);
    // Repeats no names or types: object 11 takes over the layout given with object 10 and supplies
    // only its values.
    expected.ClassWithId(11, 10).I32(12).String(15, "Earn cash").F64(1e6).F64(1e6).U8(1);
    expected.ClassWithId(12, 10).I32(13).Reference(14).F64(5.0).F64(0.0).U8(0);
    // 13: the skill. Name 17, enumeration values -18 and -19, title 20 (the description is the same text,
    // looked up right after it), 21 the empty text, then its twelve lists 22-33.
    std::vector<MemberLayout> skillMembers{Str("Name"),
                                           Cls("Type", "BallTypes", 2),
                                           Cls("BrickType", "BrickType", 2),
                                           Prim("Row", 8),
                                           Prim("Col", 8),
                                           Prim("LineHeight", 11),
                                           Prim("LineRotation", 11),
                                           Str("Title"),
                                           Str("Description"),
                                           Str("NameOfPreviousSkill"),
                                           Prim("LevelOfPrevSkill", 8),
                                           Prim("TranslateID", 8)};
    for (const char* name : {"CostInPoints", "DamageMultiplier", "SpeedMultiplier", "SplashSizeMultiplier",
                             "BallCountOnSplit", "CashMultiplier", "EnrageMultiplier", "PoisonDecay",
                             "LightningChainSize", "EnrageStack", "Delay", "Others"}) {
        // Five of the twelve lists hold ints and the other seven doubles; the declared list type
        // has to match each field.
        const bool ints = std::string_view(name) == "CostInPoints" ||
                          std::string_view(name) == "BallCountOnSplit" ||
                          std::string_view(name) == "LightningChainSize" ||
                          std::string_view(name) == "EnrageStack" || std::string_view(name) == "Delay";
        skillMembers.push_back(SysClass(name, ints ? intList : doubleList));
    }
    skillMembers.push_back(Prim("Show", 1));
    expected.Append(ClassRecord(13, "SkillData", skillMembers, 2));
    expected.String(17, "Splash time bomb");
    // An enumeration value is a record of its own with the single member value__. Here 1 is stored
    // for BallTypes::Splash and 0 for BrickType::All.
    expected.Append(ClassRecord(-18, "BallTypes", {Prim("value__", 8)}, 2)).I32(1);
    expected.Append(ClassRecord(-19, "BrickType", {Prim("value__", 8)}, 2)).I32(0);
    expected.I32(2).I32(1).F32(1.5f).F32(-30.0f);
    // The description needs no id of its own because its text was the last one looked up. The two
    // numbers are LevelOfPrevSkill, left at 0, and TranslateID.
    expected.String(20, "Bomb").Reference(20).String(21, "").I32(0).I32(1201);
    for (std::int32_t id = 22; id <= 33; ++id) {
        expected.Reference(id);
    }
    expected.U8(1);
    // 22-33: the lists. CostInPoints reuses the int-list layout of 6 and has items 34; the empty lists share
    // one empty double array (35) and one empty int array (36); a run of lookups of the same array uses no
    // ids, each switch between them uses one (37, 38, 39).
    expected.ClassWithId(22, 6).Reference(34).I32(1).I32(1);
    // The first list of doubles in the stream, so it spells out its layout; the later ones point
    // back to 23.
    expected.Append(ClassRecord(23, doubleList, ListMembers(PrimArray("_items", 6)), {}));
    expected.Reference(35).I32(0).I32(0);
    // Pairs of a list's id and the id whose layout it repeats, 6 for ints and 23 for doubles, in
    // the field order from SpeedMultiplier to Others.
    const std::vector<std::pair<std::int32_t, std::int32_t>> emptyLists{
        {24, 23}, {25, 23}, {26, 6}, {27, 23}, {28, 23}, {29, 23}, {30, 6}, {31, 6}, {32, 6}, {33, 23}};
    for (const auto& [id, layout] : emptyLists) {
        // The layout also decides which shared empty array is meant. Count and version are both 0.
        expected.ClassWithId(id, layout).Reference(layout == 6 ? 36 : 35).I32(0).I32(0);
    }
    // One cost of 3 in a backing array of 4, the capacity a list takes with its first entry; the
    // free slots are zeros.
    expected.U8(0x0F).I32(34).I32(4).U8(8).I32(3).I32(0).I32(0).I32(0);
    expected.U8(0x0F).I32(35).I32(0).U8(6);
    expected.U8(0x0F).I32(36).I32(0).U8(8);
    expected.End();

    const std::vector<std::uint8_t> bytes = PlayerDataCodec::Encode(record);
    ExpectSameBytes(bytes, expected.bytes);

    std::string error;
    const std::unique_ptr<PlayerData> decoded = Decode(bytes, error);
    ASSERT_NE(decoded, nullptr) << error;
    ExpectSameRecord(*decoded, record);
    ASSERT_EQ(decoded->purchasedSkills->List.size(), 2u);
    // ExpectSameRecord cannot see sharing, so the pointers are compared to show that the skill
    // came back as one object.
    EXPECT_EQ(decoded->purchasedSkills->List[0], decoded->purchasedSkills->List[1]);
}

TEST(PlayerDataCodecTest, LateGameRecordRoundTripsEveryMember) {
    const PlayerData record = LateGameRecord();
    std::string error;
    const std::unique_ptr<PlayerData> decoded = Decode(PlayerDataCodec::Encode(record), error);
    ASSERT_NE(decoded, nullptr) << error;

    ExpectSameRecord(*decoded, record);
    // The entry held twice is one object again; the null entry stays null.
    const std::vector<std::shared_ptr<SkillData>>& skills = decoded->purchasedSkills->List;
    ASSERT_EQ(skills.size(), 5u);
    EXPECT_EQ(skills[1], skills[4]);
    // The counterpart to the check above: skills that were separate objects must not be merged.
    EXPECT_NE(skills[0], skills[3]);
    EXPECT_EQ(skills[2], nullptr);
    // Date kinds survive.
    EXPECT_EQ(decoded->oldDate.Kind(), record.oldDate.Kind());
    EXPECT_EQ(decoded->gemBrickLastDate.Kind(), record.gemBrickLastDate.Kind());
}

TEST(PlayerDataCodecTest, EqualTextsAreOneStringObject) {
    PlayerData record = PlayerDataCodec::AllNullRecord();
    record.tournamentID = "";
    record.joinedGlobalID = "";
    record.retiredID = "";
    record.username = "";
    record.CurrentEventName = "";
    const NrbfGraph graph = PlayerDataCodec::ToGraph(record);
    const NrbfClassObject* root = graph.root->AsClass();
    ASSERT_NE(root, nullptr);
    const NrbfValue& first = root->Find("tournamentID")->value;
    // Needed because five null values would also be equal to one another; the first must really
    // refer to an object.
    ASSERT_TRUE(std::holds_alternative<const NrbfObject*>(first));
    for (const char* name : {"joinedGlobalID", "retiredID", "username", "CurrentEventName"}) {
        // Compares the object pointers held in the values, so equal texts in separate string
        // objects would fail.
        EXPECT_EQ(root->Find(name)->value, first) << name;
    }
}

// Streams of other writers and other versions: members the stream lacks keep their defaults, unknown
// members are skipped, the order of members does not matter.
TEST(PlayerDataCodecTest, BindsMembersByName) {
    struct Case {
        std::string label;
        // Edits the root's member list before it is written, and expect applies the matching
        // change to the record that should come back.
        std::function<void(NrbfGraph&, std::vector<NrbfMember>&)> change;
        std::function<void(PlayerData&)> expect;
    };
    const std::vector<std::string> newerMembers{"AchievementsList",
                                                "GemsEarnedFromAchievements",
                                                "BallsSelectedSkin",
                                                "BasicBallSkillsUnlocked",
                                                "SplashBallSkillsUnlocked",
                                                "ProportionalBallSkillsUnlocked",
                                                "purchasedSkills",
                                                "cardLevel",
                                                "oldDate"};
    const std::vector<Case> cases{
        {"older writer without later members",
         [&](NrbfGraph&, std::vector<NrbfMember>& members) {
             std::erase_if(members, [&](const NrbfMember& member) {
                 return std::find(newerMembers.begin(), newerMembers.end(), member.name) !=
                        newerMembers.end();
             });
         },
         [](PlayerData& expected) {
             expected.AchievementsList.reset();
             expected.GemsEarnedFromAchievements = 0;
             expected.BallsSelectedSkin.reset();
             expected.BasicBallSkillsUnlocked.reset();
             expected.SplashBallSkillsUnlocked.reset();
             expected.ProportionalBallSkillsUnlocked.reset();
             expected.purchasedSkills.reset();
             // A missing array ends as null, not as the 30 zeros a fresh record has, so decoding
             // does not start from the constructor's arrays.
             expected.cardLevel.reset();
             expected.oldDate = DateTime();
         }},
        {"members in reverse order",
         [](NrbfGraph&, std::vector<NrbfMember>& members) { std::reverse(members.begin(), members.end()); },
         [](PlayerData&) {}},
        {"unknown members of every kind",
         [](NrbfGraph& graph, std::vector<NrbfMember>& members) {
             // Placed in the middle, so the members after it are shifted; binding by position
             // would put them into the wrong fields.
             members.insert(members.begin() + 3, PrimitiveMember("futureCounter", NrbfPrimitive::Int32(42)));
             members.push_back({"futureText", NrbfMemberType::String(), AddString(graph, "later")});
             // The unknown record has a member called cash, just like the root. Its value of 1
             // must be skipped with the record and not reach the root's field.
             members.push_back(
                 {"futureRecord", NrbfMemberType::Class("FutureRecord", kLib),
                  AddClass(graph, "FutureRecord", {PrimitiveMember("cash", NrbfPrimitive::Int32(1))})});
             members.push_back(
                 {"futureArray", NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::Double),
                  AddArray<double>(graph, NrbfPrimitiveType::Double, {1.0, 2.0}, NrbfPrimitive::Double)});
         },
         [](PlayerData&) {}},
    };
    const PlayerData original = LateGameRecord();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        NrbfGraph graph = PlayerDataCodec::ToGraph(original);
        // A copy, because the graph gives out its objects as const. The changed copy is added as a
        // new object and becomes the root.
        NrbfClassObject root = *graph.root->AsClass();
        c.change(graph, root.members);
        graph.root = graph.Add(NrbfObject{std::move(root)});

        std::string error;
        const std::unique_ptr<PlayerData> decoded = WriteAndDecode(graph, error);
        ASSERT_NE(decoded, nullptr) << error;
        // The filler is deterministic, so a second call yields the same values as the original,
        // ready to be adjusted for the case.
        PlayerData expected = LateGameRecord();
        c.expect(expected);
        ExpectSameRecord(*decoded, expected);
    }
}

// Nested records from another writer: a lacking member keeps its default, fixed-size arrays of another
// length are fitted with a warning, a null entry of a record list becomes an empty entry, and a purchased-
// skills record whose lists differ in length is cut to the shorter one.
TEST(PlayerDataCodecTest, NestedRecordsAreFittedToTheirShape) {
    NrbfGraph graph;
    const auto boolArray = [&](std::vector<bool> values) {
        return AddArray<bool>(graph, NrbfPrimitiveType::Boolean, values, NrbfPrimitive::Boolean);
    };
    const auto doubleArray = [&](std::vector<double> values) {
        return AddArray<double>(graph, NrbfPrimitiveType::Double, values, NrbfPrimitive::Double);
    };
    std::vector<NrbfMember> achievementMembers{
        PrimitiveMember("AchievementNumber", NrbfPrimitive::Int32(4)),
        {"Complete", NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::Boolean),
         boolArray({true, true, true, true, true, true, true, true, true, true, true, true})},
        {"Progress", NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::Double), doubleArray({1.5, 2.5})},
        {"Value", NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::Double), std::monostate{}},
    };
    const NrbfObject* achievement = AddClass(graph, "Achievement", std::move(achievementMembers));
    // Both entries are counted, so the null one is a real entry and must give an empty
    // achievement; it is not slack.
    const NrbfObject* achievements = AddRecordList(graph, "Achievement", {achievement, std::monostate{}}, 2);

    const NrbfObject* skill =
        AddClass(graph, "SkillData", {{"Name", NrbfMemberType::String(), AddString(graph, "Kept")}});
    // The fourth slot lies past the count of 3, so its null is free space and causes no warning.
    const NrbfObject* skillList =
        AddRecordList(graph, "SkillData", {skill, skill, skill, std::monostate{}}, 3);
    // Built by hand, since AddRecordList makes arrays of class objects while ints need a primitive
    // array.
    NrbfClassObject levels;
    levels.className = ListName("System.Int32", kCorLib);
    levels.systemClass = true;
    // The version of 9 differs from the size of 2, so a decoder that took the wrong one for the
    // count would go past the two items.
    levels.members = {
        {"_items", NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::Int32),
         AddArray<int>(graph, NrbfPrimitiveType::Int32, {5, 6}, NrbfPrimitive::Int32)},
        PrimitiveMember("_size", NrbfPrimitive::Int32(2)),
        PrimitiveMember("_version", NrbfPrimitive::Int32(9)),
    };
    const NrbfObject* levelList = graph.Add(NrbfObject{std::move(levels)});
    const NrbfObject* skills =
        AddClass(graph, "PurchasedSkills",
                 {{"List", NrbfMemberType::SystemClass(ListName("SkillData", kLib)), skillList},
                  {"LevelsList", NrbfMemberType::SystemClass(ListName("System.Int32", kCorLib)), levelList}});
    graph.root = AddClass(
        graph, "SaveLoad+PlayerData",
        {{"AchievementsList", NrbfMemberType::SystemClass(ListName("Achievement", kLib)), achievements},
         {"purchasedSkills", NrbfMemberType::Class("PurchasedSkills", kLib), skills}});

    // Has to start before decoding, as the warnings are logged during it.
    engine::LogCapture log;
    std::string error;
    const std::unique_ptr<PlayerData> decoded = WriteAndDecode(graph, error);
    ASSERT_NE(decoded, nullptr) << error;

    ASSERT_TRUE(decoded->AchievementsList.has_value());
    ASSERT_EQ(decoded->AchievementsList->size(), 2u);
    const Achievement& first = (*decoded->AchievementsList)[0];
    EXPECT_EQ(first.AchievementNumber, 4);
    EXPECT_EQ(first.Title, "");
    EXPECT_EQ(first.Complete,
              (std::array<bool, 10>{true, true, true, true, true, true, true, true, true, true}));
    // The two stored numbers stay in front and the other eight are filled with zeros. In Complete
    // the surplus goes the other way: the last two of twelve are dropped.
    EXPECT_EQ(first.Progress, (std::array<double, 10>{1.5, 2.5}));
    EXPECT_EQ(first.Value, (std::array<double, 10>{}));
    EXPECT_EQ(first.RewardCollected, (std::array<bool, 10>{}));
    // Compared through the description with a default achievement, which covers its fields and
    // arrays in one check.
    EXPECT_EQ(Describe((*decoded->AchievementsList)[1]), Describe(Achievement{}));
    EXPECT_EQ(
        log.CountContaining(LogLevel::Warning, "member Complete of Achievement has 12 entries; fitted to 10"),
        1);
    EXPECT_EQ(
        log.CountContaining(LogLevel::Warning, "member Progress of Achievement has 2 entries; fitted to 10"),
        1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "member Value of Achievement is null"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning,
                                  "member AchievementsList of SaveLoad+PlayerData has a null entry"),
              1);

    ASSERT_NE(decoded->purchasedSkills, nullptr);
    // Three skills against two levels leaves two of each, the smaller number, so the lists stay
    // parallel.
    ASSERT_EQ(decoded->purchasedSkills->List.size(), 2u);
    EXPECT_EQ(decoded->purchasedSkills->List[0]->Name, "Kept");
    EXPECT_EQ(decoded->purchasedSkills->List[0], decoded->purchasedSkills->List[1]);
    EXPECT_EQ(decoded->purchasedSkills->LevelsList, (std::vector<int>{5, 6}));
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "holds 3 skills and 2 levels; cut to 2"), 1);
}

// One member of the wrong shape makes the whole record fail: the result is null and no partial
// record is returned. Each case adds its bad member behind a valid one.
TEST(PlayerDataCodecTest, MembersThatDoNotFitTheirFieldsAreErrors) {
    struct Case {
        std::string label;
        std::function<NrbfMember(NrbfGraph&)> member;
        std::string error;
    };
    const std::vector<Case> cases{
        {"text for a double",
         [](NrbfGraph& graph) {
             return NrbfMember{"cash", NrbfMemberType::String(), AddString(graph, "9")};
         },
         "member cash of SaveLoad+PlayerData is not System.Double"},
        {"double for an int", [](NrbfGraph&) { return PrimitiveMember("gems", NrbfPrimitive::Double(1.0)); },
         "member gems of SaveLoad+PlayerData is not System.Int32"},
        {"null for an int",
         [](NrbfGraph&) {
             return NrbfMember{"gems", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32), std::monostate{}};
         },
         "member gems of SaveLoad+PlayerData is not System.Int32"},
        {"date beyond the calendar",
         [](NrbfGraph&) {
             // All 62 tick bits are set, about 4.6e18, while the last tick of the year 9999 lies
             // near 3.16e18. The kind bits are zero, so it is the ticks that are out of range.
             return PrimitiveMember("oldDate", NrbfPrimitive::DateTime(0x3FFF'FFFF'FFFF'FFFFull));
         },
         "member oldDate of SaveLoad+PlayerData holds a date-time out of range"},
        {"array of doubles for ints",
         [](NrbfGraph& graph) {
             return NrbfMember{
                 "cardLevel", NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::Double),
                 AddArray<double>(graph, NrbfPrimitiveType::Double, {1.0}, NrbfPrimitive::Double)};
         },
         "member cardLevel of SaveLoad+PlayerData is not an array of System.Int32"},
        {"text for a list",
         [](NrbfGraph& graph) {
             return NrbfMember{"ReceivedMissions", NrbfMemberType::String(), AddString(graph, "1,2")};
         },
         "member ReceivedMissions of SaveLoad+PlayerData is not a list"},
        {"list counting past its items",
         [](NrbfGraph& graph) {
             // The list counts two entries but its array has one, so reading by the count would
             // run past the end.
             return NrbfMember{"MissionsInPanel", NrbfMemberType::SystemClass(ListName("Mission", kLib)),
                               AddRecordList(graph, "Mission", {std::monostate{}}, 2)};
         },
         "member MissionsInPanel of SaveLoad+PlayerData is not a list"},
        {"list of another class",
         [](NrbfGraph& graph) {
             // The list's name and its array both say Mission, but the entry is a PassMission; the
             // class of the entries themselves is checked, not just the declared type.
             return NrbfMember{"MissionsInPanel", NrbfMemberType::SystemClass(ListName("Mission", kLib)),
                               AddRecordList(graph, "Mission", {AddClass(graph, "PassMission", {})}, 1)};
         },
         "member MissionsInPanel of SaveLoad+PlayerData is not a list of Mission"},
        {"another record for the purchased skills",
         [](NrbfGraph& graph) {
             return NrbfMember{"purchasedSkills", NrbfMemberType::Class("Mission", kLib),
                               AddClass(graph, "Mission", {})};
         },
         "member purchasedSkills of SaveLoad+PlayerData is not a PurchasedSkills record"},
        {"wrong type inside a nested record",
         [](NrbfGraph& graph) {
             // The message names the nested class and its member, without the root member that
             // leads to it.
             const NrbfObject* mission = AddClass(
                 graph, "Mission", {PrimitiveMember("RequirementValue", NrbfPrimitive::Boolean(true))});
             return NrbfMember{"MissionsInPanel", NrbfMemberType::SystemClass(ListName("Mission", kLib)),
                               AddRecordList(graph, "Mission", {mission}, 1)};
         },
         "member RequirementValue of Mission is not System.Double"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        NrbfGraph graph;
        graph.root = AddClass(graph, "SaveLoad+PlayerData",
                              {PrimitiveMember("playTime", NrbfPrimitive::Double(5.0)), c.member(graph)});
        std::string error;
        // Goes straight to FromGraph without writing and reading bytes, so the refusal comes from
        // the codec's own checks.
        EXPECT_EQ(PlayerDataCodec::FromGraph(graph, error), nullptr);
        EXPECT_EQ(error, c.error);
    }
}

// A stream shares objects; decoding copies a shared object into every field that refers to it. A small
// stream that refers to one large array from many records is refused instead of filling memory.
TEST(PlayerDataCodecTest, SharedObjectsCannotBlowUpTheRecord) {
    NrbfGraph graph;
    // 200,000 doubles take 1.6 MB. Stored once they fit in a small stream, but copied for 100
    // entries they would need 160 MB, well over the limit of 64 MiB.
    const NrbfObject* progress = AddArray<double>(graph, NrbfPrimitiveType::Double,
                                                  std::vector<double>(200'000, 1.0), NrbfPrimitive::Double);
    const NrbfObject* mission =
        AddClass(graph, "PassMission",
                 {{"Progress", NrbfMemberType::PrimitiveArray(NrbfPrimitiveType::Double), progress}});
    // All 100 entries are the same mission object, so the stream grows by mere references.
    graph.root = AddClass(graph, "SaveLoad+PlayerData",
                          {{"MissionsUnlocked", NrbfMemberType::SystemClass(ListName("PassMission", kLib)),
                            AddRecordList(graph, "PassMission", std::vector<NrbfValue>(100, mission), 100)}});
    const std::vector<std::uint8_t> bytes = NrbfWriter::Write(graph);
    // 2 << 20 is 2 MiB. It confirms that the input is small, so the refusal below is about the
    // decoded size and not the stream's length.
    EXPECT_LT(bytes.size(), std::size_t{2} << 20);

    engine::LogCapture log;
    std::string error;
    EXPECT_EQ(Decode(bytes, error), nullptr);
    EXPECT_EQ(error, "the save record holds more than 64 MiB of data");
}

TEST(PlayerDataCodecTest, RootMustBeTheSaveRecord) {
    NrbfGraph graph;
    std::string error;
    // The class name ends in a line break, which the message shows as a question mark, so a name
    // from a stream cannot split a log line.
    graph.root =
        AddClass(graph, "SaveLoad+Settings\n", {PrimitiveMember("cash", NrbfPrimitive::Double(1.0))});
    EXPECT_EQ(PlayerDataCodec::FromGraph(graph, error), nullptr);
    EXPECT_EQ(error, "the root object is SaveLoad+Settings?, not SaveLoad+PlayerData");

    // A text object that reads exactly like the expected class name is still no record. The error
    // string is reused from the call before, so it must be replaced, not added to.
    graph.root = AddString(graph, "SaveLoad+PlayerData");
    EXPECT_EQ(PlayerDataCodec::FromGraph(graph, error), nullptr);
    EXPECT_EQ(error, "the root object is not a class object");
}

}  // namespace
}  // namespace game
