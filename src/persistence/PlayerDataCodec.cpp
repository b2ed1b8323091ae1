/*
 * Converts a player record to the object graph of the binary save stream and back. Each record
 * class lists its members once, and visitors walk that list to collect names, write members, read
 * members or clear optional fields. Encoding builds the graph bottom-up, each child before the
 * object that points to it, and NrbfWriter turns it into bytes. Decoding starts from a record
 * whose optional fields are null and matches stream members to fields by name. One error text and
 * one memory budget are shared by the whole decode, and the first error stops further binding.
 */
#include "persistence/PlayerDataCodec.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>

#include "core/BallTypes.h"
#include "core/BrickType.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "goals/Achievement.h"
#include "goals/Mission.h"
#include "goals/PassMission.h"
#include "persistence/NrbfWriter.h"
#include "progression/PurchasedSkills.h"
#include "progression/SkillData.h"
#include "ui/Message_Class.h"

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// Only this prefix is compared when a list is read, so the element type and library named after it
// are not checked there; the entries are checked one by one as they are converted.
constexpr std::string_view kListClassPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kDateTimeArrayClass = "System.DateTime[]";
constexpr std::string_view kEnumValueMember = "value__";
constexpr std::string_view kItemsMember = "_items";
constexpr std::string_view kSizeMember = "_size";
constexpr std::string_view kVersionMember = "_version";
constexpr std::string_view kBallTypesClass = "BallTypes";
constexpr std::string_view kBrickTypeClass = "BrickType";
// Growth starts here and doubles, as in the platform's standard list, so an encoded `_items` array
// has the same spare slots as a list filled one entry at a time.
constexpr std::size_t kFirstListCapacity = 4;
// A date-time travels as one 64-bit value: the kind sits in bits 62 and 63 and the tick count
// below them, so the mask is 62 one-bits.
constexpr int kKindShift = 62;
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << kKindShift) - 1;
// How much of a class name from a stream an error text quotes.
constexpr std::size_t kQuotedNameLength = 64;
// The most data (texts, array and list entries, records) one decode may copy out of a graph. An object the
// stream shares is copied into every field that refers to it, so without a bound a small hostile stream
// could ask for any amount of memory; a late-game record holds well under a megabyte.
constexpr std::size_t kDecodeBudgetBytes = std::size_t{64} << 20;

// ---------------------------------------------------------------------------------------------------------
// The member lists of the records, in field order (the stream's member order). One list per class serves
// the encoder, the decoder and the name index.

template <class T>
struct RecordSchema;

// Self is a template parameter so that one member list serves a const record (encoding, name
// index) and a mutable one (decoding, clearing). A visitor needs a Value, Array, List or Record
// overload for each kind of field it meets.
template <>
struct RecordSchema<PlayerData> {
    static constexpr std::string_view kClassName = PlayerData::kStreamClassName;
    template <class Self, class Visitor>
    static void Visit(Self& self, Visitor& visitor) {
        PlayerData::VisitMembers(self, visitor);
    }
};

// Writing stores both lists as they are. MemberReader::Record evens out their lengths on reading,
// since entry i of one belongs to entry i of the other.
template <>
struct RecordSchema<PurchasedSkills> {
    static constexpr std::string_view kClassName = "PurchasedSkills";
    template <class Self, class Visitor>
    static void Visit(Self& self, Visitor& visitor) {
        visitor.List("List", self.List);
        visitor.List("LevelsList", self.LevelsList);
    }
};

// The strings are the names in the stream and are independent of the C++ field names. Changing one
// makes existing saves lose that member: a name that matches nothing is skipped on reading, and
// the field keeps the value it started with.
template <>
struct RecordSchema<SkillData> {
    static constexpr std::string_view kClassName = "SkillData";
    template <class Self, class Visitor>
    static void Visit(Self& self, Visitor& visitor) {
        visitor.Value("Name", self.Name);
        visitor.Value("Type", self.Type);
        visitor.Value("BrickType", self.BrickType);
        visitor.Value("Row", self.Row);
        visitor.Value("Col", self.Col);
        visitor.Value("LineHeight", self.LineHeight);
        visitor.Value("LineRotation", self.LineRotation);
        visitor.Value("Title", self.Title);
        visitor.Value("Description", self.Description);
        visitor.Value("NameOfPreviousSkill", self.NameOfPreviousSkill);
        visitor.Value("LevelOfPrevSkill", self.LevelOfPrevSkill);
        visitor.Value("TranslateID", self.TranslateID);
        visitor.List("CostInPoints", self.CostInPoints);
        visitor.List("DamageMultiplier", self.DamageMultiplier);
        visitor.List("SpeedMultiplier", self.SpeedMultiplier);
        visitor.List("SplashSizeMultiplier", self.SplashSizeMultiplier);
        visitor.List("BallCountOnSplit", self.BallCountOnSplit);
        visitor.List("CashMultiplier", self.CashMultiplier);
        visitor.List("EnrageMultiplier", self.EnrageMultiplier);
        visitor.List("PoisonDecay", self.PoisonDecay);
        visitor.List("LightningChainSize", self.LightningChainSize);
        visitor.List("EnrageStack", self.EnrageStack);
        visitor.List("Delay", self.Delay);
        visitor.List("Others", self.Others);
        visitor.Value("Show", self.Show);
    }
};

template <>
struct RecordSchema<Mission> {
    static constexpr std::string_view kClassName = "Mission";
    template <class Self, class Visitor>
    static void Visit(Self& self, Visitor& visitor) {
        visitor.Value("MissionNumber", self.MissionNumber);
        visitor.Value("Title", self.Title);
        visitor.Value("RequirementValue", self.RequirementValue);
        visitor.Value("ProgressValue", self.ProgressValue);
        visitor.Value("Complete", self.Complete);
    }
};

template <>
struct RecordSchema<Achievement> {
    static constexpr std::string_view kClassName = "Achievement";
    template <class Self, class Visitor>
    static void Visit(Self& self, Visitor& visitor) {
        visitor.Value("AchievementNumber", self.AchievementNumber);
        visitor.Value("CurrentLevel", self.CurrentLevel);
        visitor.Value("CurrentReward", self.CurrentReward);
        visitor.Value("Unlocked", self.Unlocked);
        visitor.Value("Title", self.Title);
        // Array fields are stored as bare arrays of their exact length, without the size, version
        // and spare slots that a List field carries.
        visitor.Array("Complete", self.Complete);
        visitor.Array("RewardCollected", self.RewardCollected);
        visitor.Array("Progress", self.Progress);
        visitor.Array("Value", self.Value);
        visitor.Value("Description", self.Description);
    }
};

template <>
struct RecordSchema<PassMission> {
    static constexpr std::string_view kClassName = "PassMission";
    template <class Self, class Visitor>
    static void Visit(Self& self, Visitor& visitor) {
        visitor.Value("MissionNumber", self.MissionNumber);
        visitor.Value("TranslationID", self.TranslationID);
        visitor.Array("RewardClaimed", self.RewardClaimed);
        visitor.Array("Progress", self.Progress);
        visitor.Array("Value", self.Value);
    }
};

// Adding, removing or moving a line changes the class layout that is written. Reading goes by
// name, so it does not depend on the order of the members in the stream.
template <>
struct RecordSchema<Message_Class> {
    static constexpr std::string_view kClassName = "Message_Class";
    template <class Self, class Visitor>
    static void Visit(Self& self, Visitor& visitor) {
        visitor.Value("MessageTitle_Text", self.MessageTitle_Text);
        visitor.Value("BugsFixed_Text", self.BugsFixed_Text);
        visitor.Value("NewTools_Text", self.NewTools_Text);
        visitor.Value("Others_Text", self.Others_Text);
        visitor.Value("CardName_Text", self.CardName_Text);
        visitor.Value("Effect_Text", self.Effect_Text);
        visitor.Value("Mastery_Text", self.Mastery_Text);
        visitor.Value("NewCardIndex", self.NewCardIndex);
        visitor.Value("TicketName_Text", self.TicketName_Text);
        visitor.Value("TicketEffect_Text", self.TicketEffect_Text);
        visitor.Value("ReleaseData_Text", self.ReleaseData_Text);
        visitor.Value("NewTicketIndex", self.NewTicketIndex);
        visitor.Value("NewAchievementsTitle_Text", self.NewAchievementsTitle_Text);
        visitor.Value("Achievement_0_NameDescription_Text", self.Achievement_0_NameDescription_Text);
        visitor.Value("NewAchievement_0_Index", self.NewAchievement_0_Index);
        visitor.Value("Achievement_1_NameDescription_Text", self.Achievement_1_NameDescription_Text);
        visitor.Value("NewAchievement_1_Index", self.NewAchievement_1_Index);
        visitor.Value("AdditionalNotes_Text", self.AdditionalNotes_Text);
        visitor.Value("MessageRead", self.MessageRead);
    }
};

// ---------------------------------------------------------------------------------------------------------
// Element types: the primitive values and how lists of them are named.

template <class T>
struct PrimitiveElement;

// Each specialization ties a C++ type to its type code in the stream and to the platform's name
// for it; the name goes into list class names and error texts.
template <>
struct PrimitiveElement<int> {
    static constexpr NrbfPrimitiveType kType = NrbfPrimitiveType::Int32;
    static constexpr std::string_view kSystemName = "System.Int32";
};
template <>
struct PrimitiveElement<float> {
    static constexpr NrbfPrimitiveType kType = NrbfPrimitiveType::Single;
    static constexpr std::string_view kSystemName = "System.Single";
};
template <>
struct PrimitiveElement<double> {
    static constexpr NrbfPrimitiveType kType = NrbfPrimitiveType::Double;
    static constexpr std::string_view kSystemName = "System.Double";
};
template <>
struct PrimitiveElement<bool> {
    static constexpr NrbfPrimitiveType kType = NrbfPrimitiveType::Boolean;
    static constexpr std::string_view kSystemName = "System.Boolean";
};
template <>
struct PrimitiveElement<DateTime> {
    static constexpr NrbfPrimitiveType kType = NrbfPrimitiveType::DateTime;
    static constexpr std::string_view kSystemName = "System.DateTime";
};

// A type counts as primitive exactly when PrimitiveElement is specialized for it. A new primitive
// type also needs a ToPrimitive overload for writing and a Convert overload for reading.
template <class T>
concept Primitive = requires {
    PrimitiveElement<T>::kType;
};

// The record class a list's elements belong to (a purchased-skill entry is a shared SkillData).
template <class T>
struct ElementRecord {
    using Type = T;
};
// Without this, the class name of a skill list would be looked up for the pointer type, which has
// no RecordSchema.
template <>
struct ElementRecord<std::shared_ptr<SkillData>> {
    using Type = SkillData;
};

// Joins prefix, element name, library and closing brackets, so a list of int becomes
// "System.Collections.Generic.List`1[[System.Int32, " followed by the core library's name and
// "]]". Records name the game's library instead. The text is built once per element type and lives
// until the program ends, so views of it stay valid.
template <class T>
const std::string& ListClassName() {
    static const std::string name = [] {
        if constexpr (Primitive<T>) {
            return std::string(kListClassPrefix) + std::string(PrimitiveElement<T>::kSystemName) + ", " +
                   std::string(PlayerDataCodec::kCoreLibraryName) + "]]";
        } else {
            return std::string(kListClassPrefix) +
                   std::string(RecordSchema<typename ElementRecord<T>::Type>::kClassName) + ", " +
                   std::string(PlayerDataCodec::kLibraryName) + "]]";
        }
    }();
    return name;
}

// The reverse of the kind decoding in Convert, except that a stream kind of 3 is read as local and
// would be written back as 2.
std::uint64_t KindCode(DateTimeKind kind) {
    switch (kind) {
        case DateTimeKind::Utc:
            return 1;
        case DateTimeKind::Local:
            return 2;
        case DateTimeKind::Unspecified:
            break;
    }
    return 0;
}

// The overloads are picked by the field's exact type, which fixes the type code in the stream: a
// bool goes out as Boolean and a float as Single, never widened to int or double.
NrbfPrimitive ToPrimitive(int value) {
    return NrbfPrimitive::Int32(value);
}
NrbfPrimitive ToPrimitive(float value) {
    return NrbfPrimitive::Single(value);
}
NrbfPrimitive ToPrimitive(double value) {
    return NrbfPrimitive::Double(value);
}
NrbfPrimitive ToPrimitive(bool value) {
    return NrbfPrimitive::Boolean(value);
}
NrbfPrimitive ToPrimitive(const DateTime& value) {
    // The shift binds tighter than the bitwise or. A UTC value sets bit 62 (1 << 62), a local one
    // sets bit 63 (2 << 62) and an unspecified one sets neither. The tick count must stay below
    // 2^62, or it would run into the kind.
    return NrbfPrimitive::DateTime(static_cast<std::uint64_t>(value.Ticks()) | KindCode(value.Kind())
                                                                                   << kKindShift);
}

// The capacity of a standard list that reached `count` entries by appending.
std::size_t ListCapacity(std::size_t count) {
    if (count == 0) {
        return 0;
    }
    // For 5 entries the capacity goes from 4 to 8 and stops; exactly 4 entries stay at 4, and 9
    // entries give 16.
    std::size_t capacity = kFirstListCapacity;
    while (capacity < count) {
        capacity *= 2;
    }
    return capacity;
}

// The stream stores list counts as Int32, so a count above 2147483647 breaks this function's
// precondition.
std::int32_t CountValue(std::size_t count) {
    assert(count <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));
    return static_cast<std::int32_t>(count);
}

// A class's member names in field order and the ordinal of each, built once per class.
struct MemberIndex {
    // Both containers hold views, not copies, so the member names must outlive the index; string
    // literals do. A name's position in `names` is its ordinal.
    std::vector<std::string_view> names;
    std::unordered_map<std::string_view, std::size_t> ordinals;
};

// Ignores the field values and records only the order of the calls. MemberReader takes its members
// by position in that same order, so both must walk the same member list.
class NameCollector {
public:
    explicit NameCollector(MemberIndex& index) : index_(index) {}

    template <class T>
    void Value(std::string_view name, const T&) {
        Add(name);
    }
    template <class T>
    void Array(std::string_view name, const T&) {
        Add(name);
    }
    template <class T>
    void List(std::string_view name, const T&) {
        Add(name);
    }
    template <class T>
    void Record(std::string_view name, const T&) {
        Add(name);
    }

private:
    void Add(std::string_view name) {
        // The size before the push is the ordinal, so the first name gets 0. For a repeated name
        // emplace keeps the first ordinal.
        index_.ordinals.emplace(name, index_.names.size());
        index_.names.push_back(name);
    }

    MemberIndex& index_;
};

// Visits a default-made record to learn the names, so T must be default-constructible; the
// sample's values are not used. The local static is initialized once, even if several threads make
// the first call together.
template <class T>
const MemberIndex& IndexOf() {
    static const MemberIndex index = [] {
        MemberIndex built;
        const T sample{};
        NameCollector collector(built);
        RecordSchema<T>::Visit(sample, collector);
        return built;
    }();
    return index;
}

// ---------------------------------------------------------------------------------------------------------
// Encoding.

class GraphBuilder {
public:
    // The graph owns the objects made here, while the builder only keeps pointers into it for
    // sharing. One builder therefore belongs to one graph and must not be used after it.
    explicit GraphBuilder(NrbfGraph& graph) : graph_(graph) {}

    // Defined below MemberWriter, because its body needs that class complete. Each call makes a
    // new object; whether a record is shared is decided by the caller.
    template <class T>
    const NrbfObject* Record(const T& record);

    // One object per distinct text.
    const NrbfObject* String(const std::string& text) {
        if (auto found = strings_.find(text); found != strings_.end()) {
            return found->second;
        }
        const NrbfObject* object = graph_.Add(NrbfObject{NrbfStringObject{text}});
        // The key views the text stored inside the graph's object, not the parameter, whose string
        // may be gone by the next lookup. This relies on the graph keeping its objects at fixed
        // addresses.
        strings_.emplace(object->AsString()->value, object);
        return object;
    }

    // Each call adds a new object, even for a value seen before: an enumeration is a value type,
    // which `valueType` marks, so it has no identity to share as a text has.
    const NrbfObject* Enum(std::string_view className, int value) {
        NrbfClassObject object;
        object.className = className;
        object.libraryName = PlayerDataCodec::kLibraryName;
        object.valueType = true;
        object.members.push_back({std::string(kEnumValueMember),
                                  NrbfMemberType::Primitive(NrbfPrimitiveType::Int32),
                                  NrbfPrimitive::Int32(value)});
        return graph_.Add(NrbfObject{std::move(object)});
    }

    // A single-primitive array of the values followed by zeros up to `length`.
    template <class T, class Range>
    const NrbfObject* PrimitiveArray(const Range& values, std::size_t length) {
        NrbfPrimitiveArray array;
        array.elementType = PrimitiveElement<T>::kType;
        array.items.reserve(length);
        // Copying into a plain T also works for std::vector<bool>, whose iterators yield a proxy
        // instead of a reference.
        for (const T value : values) {
            array.items.push_back(ToPrimitive(value));
        }
        // Fills the spare slots. Callers pass a length no smaller than the number of values, since
        // a smaller one would cut the array here.
        array.items.resize(length, ToPrimitive(T{}));
        return graph_.Add(NrbfObject{std::move(array)});
    }

    // Rebuilds the three fields of the platform's list object. Five ints give an `_items` array of
    // 8 (the five values, then three zeros), `_size` 5 and `_version` 5. An empty list still gets
    // its own list object, but its `_items` is the array shared by all empty lists of that type.
    template <class T>
    const NrbfObject* List(const std::vector<T>& values) {
        const std::string& className = ListClassName<T>();
        const NrbfObject* items =
            values.empty() ? EmptyItems<T>() : Items(values, ListCapacity(values.size()));
        NrbfClassObject list;
        list.className = className;
        list.systemClass = true;
        list.members.reserve(3);
        list.members.push_back({std::string(kItemsMember), ItemsType<T>(), items});
        list.members.push_back({std::string(kSizeMember), NrbfMemberType::Primitive(NrbfPrimitiveType::Int32),
                                NrbfPrimitive::Int32(CountValue(values.size()))});
        // The platform's list raises its version by one on each append, so a list that was only
        // appended to has a version equal to its size.
        list.members.push_back({std::string(kVersionMember),
                                NrbfMemberType::Primitive(NrbfPrimitiveType::Int32),
                                NrbfPrimitive::Int32(CountValue(values.size()))});
        return graph_.Add(NrbfObject{std::move(list)});
    }

    // The declared type of `_items`. It must fit the array that Items builds: a primitive array
    // for primitive elements, otherwise an array class such as "SkillData[]" in the game's
    // library.
    template <class T>
    static NrbfMemberType ItemsType() {
        if constexpr (Primitive<T>) {
            return NrbfMemberType::PrimitiveArray(PrimitiveElement<T>::kType);
        } else {
            return NrbfMemberType::Class(
                std::string(RecordSchema<typename ElementRecord<T>::Type>::kClassName) + "[]",
                std::string(PlayerDataCodec::kLibraryName));
        }
    }

private:
    // The one empty `_items` array that every empty list of this element type shares.
    template <class T>
    const NrbfObject* EmptyItems() {
        // The list class name stands for the element type, and its static storage lets a view of
        // it serve as the key for the builder's whole life.
        const std::string& key = ListClassName<T>();
        if (auto found = emptyItems_.find(key); found != emptyItems_.end()) {
            return found->second;
        }
        const NrbfObject* items = Items(std::vector<T>{}, 0);
        emptyItems_.emplace(key, items);
        return items;
    }

    // Must only be called for an empty list through EmptyItems, or the list would get an array of
    // its own instead of the shared one.
    template <class T>
    const NrbfObject* Items(const std::vector<T>& values, std::size_t capacity) {
        if constexpr (Primitive<T>) {
            return PrimitiveArray<T>(values, capacity);
        } else {
            using Element = typename ElementRecord<T>::Type;
            NrbfObjectArray array;
            array.elementType = NrbfMemberType::Class(std::string(RecordSchema<Element>::kClassName),
                                                      std::string(PlayerDataCodec::kLibraryName));
            array.items.reserve(capacity);
            for (const T& value : values) {
                array.items.push_back(EntryValue(value));
            }
            // The spare slots become null entries: 3 records at capacity 4 leave one null at the
            // end.
            array.items.resize(capacity);
            return graph_.Add(NrbfObject{std::move(array)});
        }
    }

    // Records held by value have no identity to share, so each entry becomes an object of its own,
    // even when two entries are equal.
    template <class T>
    NrbfValue EntryValue(const T& value) {
        return Record(value);
    }

    // Being a non-template, this overload wins over the one above for shared skills. Entries that
    // point to the same SkillData refer to one object in the graph, and GraphReader::Skill turns
    // that object back into one shared entry.
    NrbfValue EntryValue(const std::shared_ptr<SkillData>& skill) {
        if (!skill) {
            return std::monostate{};
        }
        if (auto found = skills_.find(skill.get()); found != skills_.end()) {
            return found->second;
        }
        const NrbfObject* object = Record(*skill);
        skills_.emplace(skill.get(), object);
        return object;
    }

    NrbfGraph& graph_;
    std::unordered_map<std::string_view, const NrbfObject*> strings_;
    std::unordered_map<std::string_view, const NrbfObject*> emptyItems_;
    // Keyed by address, so two equal skills held in different places stay two objects. The record
    // being encoded must stay alive and unchanged while the builder works.
    std::unordered_map<const SkillData*, const NrbfObject*> skills_;
};

// Appends one member per visited field to a class object.
class MemberWriter {
public:
    MemberWriter(GraphBuilder& builder, std::vector<NrbfMember>& members)
        : builder_(builder), members_(members) {}

    // The constraint keeps texts and enumerations out of this template, so they reach the
    // overloads below.
    template <Primitive T>
    void Value(std::string_view name, const T& value) {
        Add(name, NrbfMemberType::Primitive(PrimitiveElement<T>::kType), ToPrimitive(value));
    }
    void Value(std::string_view name, const std::string& value) {
        Add(name, NrbfMemberType::String(), builder_.String(value));
    }
    // An absent text still produces a member of type string, with a null value. The class layout
    // must not depend on the values, because it is described once and reused for further objects
    // of the class.
    void Value(std::string_view name, const std::optional<std::string>& value) {
        Add(name, NrbfMemberType::String(), value ? NrbfValue(builder_.String(*value)) : NrbfValue());
    }
    // The class name is given twice, once in the member's declared type and once on the object.
    // The two must agree, since the writer takes types from the declaration and values from the
    // object.
    void Value(std::string_view name, BallTypes value) {
        Add(name, EnumType(kBallTypesClass), builder_.Enum(kBallTypesClass, static_cast<int>(value)));
    }
    void Value(std::string_view name, game::BrickType value) {
        Add(name, EnumType(kBrickTypeClass), builder_.Enum(kBrickTypeClass, static_cast<int>(value)));
    }

    template <class T>
    void Array(std::string_view name, const std::optional<std::vector<T>>& values) {
        Add(name, ArrayType<T>(),
            values ? NrbfValue(builder_.PrimitiveArray<T>(*values, values->size())) : NrbfValue());
    }
    template <class T, std::size_t N>
    void Array(std::string_view name, const std::array<T, N>& values) {
        Add(name, ArrayType<T>(), builder_.PrimitiveArray<T>(values, N));
    }

    // Null and empty stay distinct in the stream: a null list writes no object at all, while an
    // empty one writes a list object with size 0.
    template <class T>
    void List(std::string_view name, const std::optional<std::vector<T>>& values) {
        Add(name, NrbfMemberType::SystemClass(ListClassName<T>()),
            values ? NrbfValue(builder_.List(*values)) : NrbfValue());
    }
    template <class T>
    void List(std::string_view name, const std::vector<T>& values) {
        Add(name, NrbfMemberType::SystemClass(ListClassName<T>()), builder_.List(values));
    }

    void Record(std::string_view name, const std::shared_ptr<PurchasedSkills>& skills) {
        Add(name,
            NrbfMemberType::Class(std::string(RecordSchema<PurchasedSkills>::kClassName),
                                  std::string(PlayerDataCodec::kLibraryName)),
            skills ? NrbfValue(builder_.Record(*skills)) : NrbfValue());
    }

private:
    void Add(std::string_view name, NrbfMemberType type, NrbfValue value) {
        members_.push_back({std::string(name), std::move(type), std::move(value)});
    }

    static NrbfMemberType EnumType(std::string_view className) {
        return NrbfMemberType::Class(std::string(className), std::string(PlayerDataCodec::kLibraryName));
    }

    // A date-time array is declared by its class name, the other element types as primitive
    // arrays. Only the declaration differs: the array object comes from PrimitiveArray in both
    // cases.
    template <class T>
    static NrbfMemberType ArrayType() {
        if constexpr (std::is_same_v<T, DateTime>) {
            return NrbfMemberType::SystemClass(std::string(kDateTimeArrayClass));
        } else {
            return NrbfMemberType::PrimitiveArray(PrimitiveElement<T>::kType);
        }
    }

    GraphBuilder& builder_;
    std::vector<NrbfMember>& members_;
};

// The members are gathered first and the object is added last, so nested objects enter the graph
// before this one. The writer refers to `object.members`, so the object may be moved only once the
// visit is over.
template <class T>
const NrbfObject* GraphBuilder::Record(const T& record) {
    NrbfClassObject object;
    object.className = RecordSchema<T>::kClassName;
    object.libraryName = PlayerDataCodec::kLibraryName;
    object.members.reserve(IndexOf<T>().names.size());
    MemberWriter writer(*this, object.members);
    RecordSchema<T>::Visit(record, writer);
    return graph_.Add(NrbfObject{std::move(object)});
}

// ---------------------------------------------------------------------------------------------------------
// Decoding.

// Puts every optional member of a record to null, as a record the decoder fills starts out.
class OptionalClearer {
public:
    // Fields that cannot be null keep the value their record was constructed with. Optional texts
    // go to the non-template overload below, which is preferred for an exact match.
    template <class T>
    void Value(std::string_view, T&) {}
    void Value(std::string_view, std::optional<std::string>& value) { value.reset(); }
    // Relies on reset(), so this visitor compiles only for records whose arrays, lists and nested
    // records are optionals or smart pointers. A std::array or a plain vector has no reset().
    template <class T>
    void Array(std::string_view, T& values) {
        values.reset();
    }
    template <class T>
    void List(std::string_view, T& values) {
        values.reset();
    }
    template <class T>
    void Record(std::string_view, T& record) {
        record.reset();
    }
};

// WrongType and OutOfRange both fail the decode and differ only in the error text. OutOfRange
// comes from the date-time conversion alone.
enum class Conversion { Ok, WrongType, OutOfRange };

// Accepts Int32 and the narrower integers, whose values all fit an int. Other types are refused by
// type, even when the value itself would fit. On failure `out` is left as it was.
Conversion Convert(const NrbfPrimitive& primitive, int& out) {
    switch (primitive.type) {
        case NrbfPrimitiveType::Int32:
            out = primitive.AsInt32();
            return Conversion::Ok;
        case NrbfPrimitiveType::Int16:
            // `raw` is cut to 16 bits first and then takes its sign, so 0xFFFF reads as -1 here
            // and as 65535 in the UInt16 case below.
            out = static_cast<std::int16_t>(static_cast<std::uint16_t>(primitive.raw));
            return Conversion::Ok;
        case NrbfPrimitiveType::UInt16:
            out = static_cast<std::uint16_t>(primitive.raw);
            return Conversion::Ok;
        case NrbfPrimitiveType::Byte:
            out = static_cast<std::uint8_t>(primitive.raw);
            return Conversion::Ok;
        case NrbfPrimitiveType::SByte:
            out = static_cast<std::int8_t>(static_cast<std::uint8_t>(primitive.raw));
            return Conversion::Ok;
        default:
            return Conversion::WrongType;
    }
}

// A Double is refused here rather than rounded to a float.
Conversion Convert(const NrbfPrimitive& primitive, float& out) {
    if (primitive.type != NrbfPrimitiveType::Single) {
        return Conversion::WrongType;
    }
    out = primitive.AsSingle();
    return Conversion::Ok;
}

// A float widens to a double without loss, so a member stored as Single can still fill a double
// field.
Conversion Convert(const NrbfPrimitive& primitive, double& out) {
    if (primitive.type == NrbfPrimitiveType::Single) {
        out = primitive.AsSingle();
        return Conversion::Ok;
    }
    if (primitive.type != NrbfPrimitiveType::Double) {
        return Conversion::WrongType;
    }
    out = primitive.AsDouble();
    return Conversion::Ok;
}

Conversion Convert(const NrbfPrimitive& primitive, bool& out) {
    if (primitive.type != NrbfPrimitiveType::Boolean) {
        return Conversion::WrongType;
    }
    out = primitive.AsBoolean();
    return Conversion::Ok;
}

// The raw date-time value: ticks in the low 62 bits, the kind above them (3, the platform's "local,
// ambiguous daylight hour", reads as local).
Conversion Convert(const NrbfPrimitive& primitive, DateTime& out) {
    if (primitive.type != NrbfPrimitiveType::DateTime) {
        return Conversion::WrongType;
    }
    // Without the mask the kind bits would count as ticks, and a UTC value would appear 2^62 ticks
    // later than it is.
    const std::uint64_t ticks = primitive.raw & kTicksMask;
    if (ticks > static_cast<std::uint64_t>(DateTime::kMaxTicks)) {
        return Conversion::OutOfRange;
    }
    // Two bits are left after the shift, so the kind is 0 to 3 and the last branch takes both 2
    // and 3.
    const std::uint64_t kind = primitive.raw >> kKindShift;
    const DateTimeKind dateKind =
        kind == 0 ? DateTimeKind::Unspecified : (kind == 1 ? DateTimeKind::Utc : DateTimeKind::Local);
    out = DateTime(static_cast<std::int64_t>(ticks), dateKind);
    return Conversion::Ok;
}

// The start of a class name from a stream, safe to put in a log line.
std::string Quoted(std::string_view name) {
    // Control bytes and bytes outside ASCII become '?', one for each byte, so a two-byte UTF-8
    // character shows as two. A name of 70 bytes gives its first 64 characters and three dots.
    std::string quoted;
    for (const char c : name.substr(0, kQuotedNameLength)) {
        const unsigned char byte = static_cast<unsigned char>(c);
        quoted.push_back(byte >= 0x20 && byte < 0x7F ? c : '?');
    }
    if (name.size() > kQuotedNameLength) {
        quoted += "...";
    }
    return quoted;
}

// Null here does not mean the stream held null: a primitive value gives null as well. Callers that
// must tell the two apart ask IsNull first.
const NrbfObject* ObjectOf(const NrbfValue& value) {
    const NrbfObject* const* object = std::get_if<const NrbfObject*>(&value);
    return object != nullptr ? *object : nullptr;
}

// Null has two forms, the empty alternative and an object pointer that is null, and both count. A
// primitive is never null.
bool IsNull(const NrbfValue& value) {
    if (const NrbfObject* const* object = std::get_if<const NrbfObject*>(&value)) {
        return *object == nullptr;
    }
    return std::holds_alternative<std::monostate>(value);
}

// The two readers call each other: GraphReader::Record visits a record with a MemberReader, which
// calls back for nested records. Members that use GraphReader's methods outside a template are
// therefore defined after it.
class GraphReader;

// Binds the members of one stream object to the fields of one record, visited in field order.
class MemberReader {
public:
    // `found` has one slot per field ordinal and is held by reference, as is the reader, so both
    // must outlive the visit.
    MemberReader(GraphReader& reader, std::string_view className, const std::vector<const NrbfMember*>& found)
        : reader_(reader), className_(className), found_(found) {}

    template <Primitive T>
    void Value(std::string_view name, T& field) {
        // A member the stream lacks leaves the field at its starting value, while a null or a
        // non-primitive value counts as a wrong type and fails the decode.
        if (const NrbfMember* member = Next()) {
            const NrbfPrimitive* primitive = std::get_if<NrbfPrimitive>(&member->value);
            const Conversion result =
                primitive != nullptr ? Convert(*primitive, field) : Conversion::WrongType;
            Check(result, name, PrimitiveElement<T>::kSystemName);
        }
    }
    void Value(std::string_view name, std::string& field) { Text(name, field); }
    void Value(std::string_view name, std::optional<std::string>& field) { Text(name, field); }
    void Value(std::string_view name, BallTypes& field) { EnumValue(name, field); }
    void Value(std::string_view name, game::BrickType& field) { EnumValue(name, field); }

    template <class T>
    void Array(std::string_view name, std::optional<std::vector<T>>& field);
    template <class T, std::size_t N>
    void Array(std::string_view name, std::array<T, N>& field);
    template <class T>
    void List(std::string_view name, std::optional<std::vector<T>>& field);
    template <class T>
    void List(std::string_view name, std::vector<T>& field);
    void Record(std::string_view name, std::shared_ptr<PurchasedSkills>& field);

private:
    // The stream member for the next field, or null when the stream lacks it or binding already failed.
    const NrbfMember* Next();

    static const NrbfStringObject* StringOf(const NrbfValue& value) {
        const NrbfObject* object = ObjectOf(value);
        return object != nullptr ? object->AsString() : nullptr;
    }

    // A text field; null in the stream is null (or empty for a field that cannot be null).
    template <class S>
    void Text(std::string_view name, S& field);

    template <class E>
    void EnumValue(std::string_view name, E& field) {
        const NrbfMember* member = Next();
        if (member == nullptr) {
            return;
        }
        // An enumeration value is an inline object with the member "value__"; a writer may also send the
        // bare integer.
        const NrbfPrimitive* primitive = std::get_if<NrbfPrimitive>(&member->value);
        // An object replaces whatever was found as a bare value. If it has no "value__", or the
        // member is null, `primitive` ends up null and the mismatch below is reported, so an
        // enumeration field never accepts null.
        if (const NrbfObject* object = ObjectOf(member->value);
            object != nullptr && object->AsClass() != nullptr) {
            const NrbfMember* value = object->AsClass()->Find(kEnumValueMember);
            primitive = value != nullptr ? std::get_if<NrbfPrimitive>(&value->value) : nullptr;
        }
        int number = 0;
        if (primitive != nullptr && Convert(*primitive, number) == Conversion::Ok) {
            field = static_cast<E>(number);
        } else {
            Mismatch(name, "an enumeration value");
        }
    }

    void Check(Conversion result, std::string_view name, std::string_view expected);
    void Mismatch(std::string_view name, std::string_view expected);
    void Warn(std::string_view name, std::string_view what);

    GraphReader& reader_;
    std::string_view className_;
    // One slot per field in visiting order; a null slot marks a field the stream does not have.
    const std::vector<const NrbfMember*>& found_;
    std::size_t next_ = 0;
};

// Holds the state of one decode: the first error, the budget left and the skills already decoded.
// The skills are keyed by object address, so a reader serves a single graph.
class GraphReader {
public:
    // Fills the record from a class object of its class. False once an error was recorded.
    template <class T>
    bool Record(const NrbfClassObject& object, T& record) {
        const MemberIndex& index = IndexOf<T>();
        std::vector<const NrbfMember*> found(index.names.size(), nullptr);
        // Sorts the members into slots by ordinal, so their order in the stream does not matter. A
        // name the class does not know is ignored, and of two members with the same name the first
        // wins.
        for (const NrbfMember& member : object.members) {
            const auto ordinal = index.ordinals.find(member.name);
            if (ordinal != index.ordinals.end() && found[ordinal->second] == nullptr) {
                found[ordinal->second] = &member;
            }
        }
        MemberReader reader(*this, RecordSchema<T>::kClassName, found);
        RecordSchema<T>::Visit(record, reader);
        // Reports on the whole decode, not only this record: an error recorded earlier gives false
        // here too.
        return Ok();
    }

    // The decoded entry for a stream object, one per object however often the stream refers to it.
    std::shared_ptr<SkillData> Skill(const NrbfObject& object) {
        // The object must be a class object, which MemberReader::List checks before it calls. The
        // result is never null, but after an error the entry may be empty or half filled, so the
        // caller has to check Ok.
        if (auto known = skills_.find(&object); known != skills_.end()) {
            return known->second;
        }
        auto skill = std::make_shared<SkillData>();
        // The entry's own size is charged once per object; further references to it cost only
        // their slots in the list.
        if (!Spend(sizeof(SkillData))) {
            return skill;
        }
        // The entry is registered before it is filled. A failed fill need not be taken out again,
        // because the error ends the decode.
        skills_.emplace(&object, skill);
        Record(*object.AsClass(), *skill);
        return skill;
    }

    // Takes `bytes` from the decode's budget; false, with the error, once the budget is spent.
    bool Spend(std::size_t bytes) {
        // Comparing before subtracting keeps the unsigned budget from wrapping around. Setting it
        // to 0 makes every later request for at least one byte fail as well.
        if (bytes > budget_) {
            budget_ = 0;
            Fail("the save record holds more than " + std::to_string(kDecodeBudgetBytes >> 20) +
                 " MiB of data");
            return false;
        }
        budget_ -= bytes;
        return true;
    }

    bool Ok() const { return error_.empty(); }
    // Keeps the first error, since later ones tend to follow from it. An empty text means no
    // error, so callers must pass a non-empty one.
    void Fail(std::string text) {
        if (error_.empty()) {
            error_ = std::move(text);
        }
    }
    const std::string& Error() const { return error_; }

private:
    std::string error_;
    std::size_t budget_ = kDecodeBudgetBytes;
    std::unordered_map<const NrbfObject*, std::shared_ptr<SkillData>> skills_;
};

const NrbfMember* MemberReader::Next() {
    // The position moves on even when the member is missing or an error is recorded, so fields and
    // slots stay in step for the rest of the visit.
    const NrbfMember* member = found_[next_++];
    return reader_.Ok() ? member : nullptr;
}

template <class S>
void MemberReader::Text(std::string_view name, S& field) {
    const NrbfMember* member = Next();
    if (member == nullptr) {
        return;
    }
    if (IsNull(member->value)) {
        // The same line gives a null optional or an empty string, depending on the field's type.
        field = S{};
    } else if (const NrbfStringObject* text = StringOf(member->value)) {
        // Texts are charged each time they are copied, so one shared text used by ten fields costs
        // ten times its length.
        if (reader_.Spend(text->value.size())) {
            field = text->value;
        }
    } else {
        Mismatch(name, "a string");
    }
}

// An Ok result has no effect, so a caller can pass on any conversion result without testing it
// first.
void MemberReader::Check(Conversion result, std::string_view name, std::string_view expected) {
    if (result == Conversion::OutOfRange) {
        reader_.Fail("member " + std::string(name) + " of " + std::string(className_) +
                     " holds a date-time out of range");
    } else if (result == Conversion::WrongType) {
        Mismatch(name, expected);
    }
}

void MemberReader::Mismatch(std::string_view name, std::string_view expected) {
    reader_.Fail("member " + std::string(name) + " of " + std::string(className_) + " is not " +
                 std::string(expected));
}

// Only logs. Unlike Mismatch it records no error, so the decode goes on with the repaired value.
void MemberReader::Warn(std::string_view name, std::string_view what) {
    engine::Log::Warning("Save record: member " + std::string(name) + " of " + std::string(className_) + " " +
                         std::string(what));
}

// The values of an array object (single-primitive, or a binary array of primitive elements).
template <class T>
Conversion ArrayValues(const NrbfObject& object, std::size_t count, std::vector<T>& out) {
    // `count` may be less than the array's length: a list of 5 in an array of 8 reads 5 values and
    // leaves the spare slots alone. A failure can leave `out` partly filled, so callers use it
    // only after Ok.
    out.clear();
    if (const NrbfPrimitiveArray* array = object.AsPrimitiveArray()) {
        if (count > array->items.size()) {
            return Conversion::WrongType;
        }
        out.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            T value{};
            if (const Conversion result = Convert(array->items[i], value); result != Conversion::Ok) {
                return result;
            }
            out.push_back(value);
        }
        return Conversion::Ok;
    }
    // The values may also come as a general array whose items are separate values. A null or an
    // object among the first `count` items then fails as a wrong type.
    if (const NrbfObjectArray* array = object.AsObjectArray()) {
        if (count > array->items.size()) {
            return Conversion::WrongType;
        }
        out.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const NrbfPrimitive* primitive = std::get_if<NrbfPrimitive>(&array->items[i]);
            T value{};
            const Conversion result =
                primitive != nullptr ? Convert(*primitive, value) : Conversion::WrongType;
            if (result != Conversion::Ok) {
                return result;
            }
            out.push_back(value);
        }
        return Conversion::Ok;
    }
    return Conversion::WrongType;
}

// Anything that is not an array has length 0. It thus costs nothing in the budget, and ArrayValues
// is left to refuse it.
std::size_t ArrayLength(const NrbfObject& object) {
    if (const NrbfPrimitiveArray* array = object.AsPrimitiveArray()) {
        return array->items.size();
    }
    if (const NrbfObjectArray* array = object.AsObjectArray()) {
        return array->items.size();
    }
    return 0;
}

// A standard list object: its `_items` array (null for an empty list that has none) and its count.
struct ListView {
    const NrbfObject* items = nullptr;
    // Never more than the length of `items`; ListOf refuses a list that claims more.
    std::size_t size = 0;
};

// Gives no value for anything but a list object with an `_items` member and a non-negative Int32
// `_size`. The types of the entries are left to the caller, which knows what the field needs.
std::optional<ListView> ListOf(const NrbfObject* object) {
    const NrbfClassObject* list = object != nullptr ? object->AsClass() : nullptr;
    if (list == nullptr || !list->className.starts_with(kListClassPrefix)) {
        return std::nullopt;
    }
    const NrbfMember* items = list->Find(kItemsMember);
    const NrbfMember* size = list->Find(kSizeMember);
    const NrbfPrimitive* sizeValue = size != nullptr ? std::get_if<NrbfPrimitive>(&size->value) : nullptr;
    if (items == nullptr || sizeValue == nullptr || sizeValue->type != NrbfPrimitiveType::Int32 ||
        sizeValue->AsInt32() < 0) {
        return std::nullopt;
    }
    ListView view;
    view.size = static_cast<std::size_t>(sizeValue->AsInt32());
    view.items = ObjectOf(items->value);
    // A null `_items` counts as length 0, so the size test below lets it through only for a list
    // of size 0.
    const std::size_t length = view.items != nullptr ? ArrayLength(*view.items) : 0;
    if (view.items != nullptr && view.items->AsPrimitiveArray() == nullptr &&
        view.items->AsObjectArray() == nullptr) {
        return std::nullopt;
    }
    // This test is what lets MemberReader::List use `items` without a null check whenever the size
    // is above 0.
    if (view.size > length) {
        return std::nullopt;
    }
    return view;
}

// Three cases: a missing member leaves the field alone, a null one clears it, and an array
// replaces it once all its values have been converted.
template <class T>
void MemberReader::Array(std::string_view name, std::optional<std::vector<T>>& field) {
    const NrbfMember* member = Next();
    if (member == nullptr) {
        return;
    }
    if (IsNull(member->value)) {
        field.reset();
        return;
    }
    const NrbfObject* object = ObjectOf(member->value);
    // The budget is charged before anything is copied, so an array that is too large is refused
    // without allocating for it.
    if (object != nullptr && !reader_.Spend(ArrayLength(*object) * sizeof(T))) {
        return;
    }
    std::vector<T> values;
    const Conversion result =
        object != nullptr ? ArrayValues(*object, ArrayLength(*object), values) : Conversion::WrongType;
    if (result == Conversion::Ok) {
        field = std::move(values);
    } else {
        // The joined text is a temporary that lives until the call returns, long enough for the
        // string_view parameter.
        Check(result, name, "an array of " + std::string(PrimitiveElement<T>::kSystemName));
    }
}

template <class T, std::size_t N>
void MemberReader::Array(std::string_view name, std::array<T, N>& field) {
    const NrbfMember* member = Next();
    if (member == nullptr) {
        return;
    }
    // Reached only when the stream has the member. The zeros serve a null member and also fill the
    // tail when the stream's array is too short.
    field = {};
    if (IsNull(member->value)) {
        Warn(name, "is null; " + std::to_string(N) + " zero entries used");
        return;
    }
    const NrbfObject* object = ObjectOf(member->value);
    if (object != nullptr && !reader_.Spend(ArrayLength(*object) * sizeof(T))) {
        return;
    }
    std::vector<T> values;
    const Conversion result =
        object != nullptr ? ArrayValues(*object, ArrayLength(*object), values) : Conversion::WrongType;
    if (result != Conversion::Ok) {
        Check(result, name, "an array of " + std::string(PrimitiveElement<T>::kSystemName));
        return;
    }
    if (values.size() != N) {
        Warn(name, "has " + std::to_string(values.size()) + " entries; fitted to " + std::to_string(N));
    }
    // With N = 3, five stream entries give the first three, and two give those two followed by one
    // zero.
    for (std::size_t i = 0; i < N && i < values.size(); ++i) {
        field[i] = values[i];
    }
}

template <class T>
void MemberReader::List(std::string_view name, std::optional<std::vector<T>>& field) {
    const NrbfMember* member = Next();
    if (member == nullptr) {
        return;
    }
    if (IsNull(member->value)) {
        field.reset();
        return;
    }
    const std::optional<ListView> list = ListOf(ObjectOf(member->value));
    if (!list) {
        Mismatch(name, "a list");
        return;
    }
    // Charged by the list's size, not its capacity, because only the used entries are copied. For
    // skills this covers just the pointers; Skill charges for the entries themselves.
    if (!reader_.Spend(list->size * sizeof(T))) {
        return;
    }
    std::vector<T> values;
    // An empty list skips the entry checks altogether, since its `items` may be null.
    if (list->size > 0) {
        if constexpr (Primitive<T>) {
            const Conversion result = ArrayValues(*list->items, list->size, values);
            if (result != Conversion::Ok) {
                Check(result, name, "a list of " + std::string(PrimitiveElement<T>::kSystemName));
                return;
            }
        } else {
            using Element = typename ElementRecord<T>::Type;
            const NrbfObjectArray* items = list->items->AsObjectArray();
            if (items == nullptr) {
                Mismatch(name, "a list of " + std::string(RecordSchema<Element>::kClassName));
                return;
            }
            values.reserve(list->size);
            for (std::size_t i = 0; i < list->size; ++i) {
                const NrbfObject* entry = ObjectOf(items->items[i]);
                const NrbfClassObject* entryClass = entry != nullptr ? entry->AsClass() : nullptr;
                if (IsNull(items->items[i])) {
                    // A skill list holds pointers, so a null entry is kept as a null pointer
                    // without a warning. A record held by value cannot be null, so a default one
                    // takes its place and keeps the later entries at their positions.
                    if constexpr (std::is_same_v<T, std::shared_ptr<SkillData>>) {
                        values.emplace_back();
                    } else {
                        Warn(name, "has a null entry at " + std::to_string(i) + "; an empty one used");
                        values.emplace_back();
                    }
                } else if (entryClass == nullptr ||
                           entryClass->className != RecordSchema<Element>::kClassName) {
                    Mismatch(name, "a list of " + std::string(RecordSchema<Element>::kClassName));
                    return;
                } else if constexpr (std::is_same_v<T, std::shared_ptr<SkillData>>) {
                    values.push_back(reader_.Skill(*entry));
                } else {
                    // Decoded anew at every reference, so two entries that refer to one object
                    // become two separate copies, each covered by the per-entry charge above.
                    T value{};
                    reader_.Record(*entryClass, value);
                    values.push_back(std::move(value));
                }
                // A failed entry is already in `values`; returning here keeps it out of the field
                // and skips the remaining entries.
                if (!reader_.Ok()) {
                    return;
                }
            }
        }
    }
    field = std::move(values);
}

// A list field that cannot be null borrows the optional reader above. A null optional could mean a
// missing member, a null one or an error, so the slot and the error state are checked to tell them
// apart: only a null in the stream empties the field, while the other two leave it as it was.
template <class T>
void MemberReader::List(std::string_view name, std::vector<T>& field) {
    std::optional<std::vector<T>> values;
    // Must be taken before the call, which moves `next_` on to the following field.
    const std::size_t ordinal = next_;
    List(name, values);
    if (found_[ordinal] != nullptr && reader_.Ok()) {
        field = values ? std::move(*values) : std::vector<T>{};
    }
}

void MemberReader::Record(std::string_view name, std::shared_ptr<PurchasedSkills>& field) {
    const NrbfMember* member = Next();
    if (member == nullptr) {
        return;
    }
    if (IsNull(member->value)) {
        field.reset();
        return;
    }
    const NrbfObject* object = ObjectOf(member->value);
    const NrbfClassObject* record = object != nullptr ? object->AsClass() : nullptr;
    if (record == nullptr || record->className != RecordSchema<PurchasedSkills>::kClassName) {
        Mismatch(name, "a PurchasedSkills record");
        return;
    }
    // Filled apart from the field, so a failed read leaves the field as it was.
    auto skills = std::make_shared<PurchasedSkills>();
    if (!reader_.Record(*record, *skills)) {
        return;
    }
    // The levels run parallel to the skills; a record whose lists differ is cut to the shorter one.
    if (skills->List.size() != skills->LevelsList.size()) {
        // With 7 skills and 5 levels both lists end with 5 entries, and the last two skills are
        // dropped with a warning rather than failing the whole record.
        const std::size_t common = std::min(skills->List.size(), skills->LevelsList.size());
        Warn(name, "holds " + std::to_string(skills->List.size()) + " skills and " +
                       std::to_string(skills->LevelsList.size()) + " levels; cut to " +
                       std::to_string(common));
        skills->List.resize(common);
        skills->LevelsList.resize(common);
    }
    field = std::move(skills);
}

}  // namespace

NrbfGraph PlayerDataCodec::ToGraph(const PlayerData& record) {
    NrbfGraph graph;
    GraphBuilder builder(graph);
    // The root is added last, after everything it refers to. The builder's sharing tables end with
    // this call, so texts and skills are shared within one graph only.
    graph.root = builder.Record(record);
    return graph;
}

std::vector<std::uint8_t> PlayerDataCodec::Encode(const PlayerData& record) {
    return NrbfWriter::Write(ToGraph(record));
}

// Clears only what can be null, so plain numbers, fixed arrays and the like keep the values
// PlayerData's constructor gives them.
PlayerData PlayerDataCodec::AllNullRecord() {
    PlayerData record;
    OptionalClearer clearer;
    PlayerData::VisitMembers(record, clearer);
    return record;
}

// On failure returns null with the reason in `error`; on success clears `error`. A partly read
// record is never handed out.
std::unique_ptr<PlayerData> PlayerDataCodec::FromGraph(const NrbfGraph& graph, std::string& error) {
    const NrbfClassObject* root = graph.root != nullptr ? graph.root->AsClass() : nullptr;
    if (root == nullptr) {
        error = "the root object is not a class object";
        return nullptr;
    }
    if (root->className != PlayerData::kStreamClassName) {
        // The name comes from the stream, so its length and characters are limited before it goes
        // into the message.
        error = "the root object is " + Quoted(root->className) + ", not " +
                std::string(PlayerData::kStreamClassName);
        return nullptr;
    }
    // Starting from this record makes a nullable member that the stream lacks come out null
    // instead of with the constructor's default. A field that cannot be null keeps its default in
    // that case.
    auto record = std::make_unique<PlayerData>(AllNullRecord());
    GraphReader reader;
    if (!reader.Record(*root, *record)) {
        error = reader.Error();
        return nullptr;
    }
    error.clear();
    return record;
}

}  // namespace game
