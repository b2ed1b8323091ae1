/*
 * Builds object graphs by hand and checks the JSON document or the error that NrbfJson::FromGraph
 * returns for them, without reading any stream. AddClass and Member put the nodes together, and an
 * object is normally added before its parent, because the parent stores the pointer that graph.Add
 * returned. The graph's root is set last, just before the conversion. One test compares a mixed
 * graph with a whole expected document; the other covers a cycle and two graphs that must be
 * refused.
 */
#include "persistence/NrbfJson.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/DateTime.h"

namespace game {
namespace {

// The declared type is String whatever the value holds, so an Int32 member built here is
// mislabelled on purpose or not at all noticed: the expected JSON follows the value alone.
NrbfMember Member(std::string name, NrbfValue value) {
    return {std::move(name), NrbfMemberType::String(), std::move(value)};
}

// The returned pointer goes into members of objects added later, so these tests rely on the graph
// keeping an object's address while it grows.
const NrbfObject* AddClass(NrbfGraph& graph, std::string name, std::vector<NrbfMember> members,
                           bool valueType = false) {
    NrbfClassObject body;
    body.className = std::move(name);
    body.valueType = valueType;
    body.members = std::move(members);
    return graph.Add(NrbfObject{std::move(body)});
}

// Shift binds tighter than or, so the kind lands in the top two bits above the ticks: kind 1 sets
// bit 62 and kind 2 sets bit 63. The ticks must stay below bit 62.
std::uint64_t RawDate(const engine::DateTime& date, std::uint64_t kind) {
    return static_cast<std::uint64_t>(date.Ticks()) | kind << 62;
}

TEST(NrbfJsonTest, PrintsMembersListsEnumsDatesAndNumbersReadably) {
    NrbfGraph graph;
    // Shared by the missions and the username below, and expected in full at each place.
    const NrbfObject* title = graph.Add(NrbfObject{NrbfStringObject{"Break bricks"}});
    const NrbfObject* mission = AddClass(
        graph, "Mission", {Member("MissionNumber", NrbfPrimitive::Int32(3)), Member("Title", title)});
    // Four slots for a list of size 2: the two empty ones must not show up as nulls in the JSON.
    NrbfObjectArray missionItems;
    missionItems.items = {mission, mission, std::monostate{}, std::monostate{}};
    const NrbfObject* missionArray = graph.Add(NrbfObject{std::move(missionItems)});
    const NrbfObject* missions =
        AddClass(graph, "System.Collections.Generic.List`1[[Mission, Quarrex]]",
                 {Member("_items", missionArray), Member("_size", NrbfPrimitive::Int32(2)),
                  Member("_version", NrbfPrimitive::Int32(9))});
    // The trailing 0 lies beyond the size of the first list, which prints as [4, 5]. The second
    // list claims 7 items over these three, so there the 0 stays visible.
    NrbfPrimitiveArray levelItems;
    levelItems.items = {NrbfPrimitive::Int32(4), NrbfPrimitive::Int32(5), NrbfPrimitive::Int32(0)};
    const NrbfObject* levelArray = graph.Add(NrbfObject{std::move(levelItems)});
    const NrbfObject* levels =
        AddClass(graph, "System.Collections.Generic.List`1[[System.Int32, mscorlib]]",
                 {Member("_items", levelArray), Member("_size", NrbfPrimitive::Int32(2)),
                  Member("_version", NrbfPrimitive::Int32(2))});
    // A list whose size does not fit its items prints as the object it is.
    const NrbfObject* broken =
        AddClass(graph, "System.Collections.Generic.List`1[[System.Int32, mscorlib]]",
                 {Member("_items", levelArray), Member("_size", NrbfPrimitive::Int32(7))});
    // A value type whose single member is value__ prints as the bare number, here -2.
    const NrbfObject* ballType =
        AddClass(graph, "BallTypes", {Member("value__", NrbfPrimitive::Int32(-2))}, true);
    const engine::DateTime started(2026, 12, 26, 8, 0, 0);

    // The float 0.1f must come out as 0.1, not as the longer number it becomes when widened to
    // double. NaN has no JSON number, so text is expected.
    graph.root =
        AddClass(graph, "SaveLoad+PlayerData",
                 {Member("cash", NrbfPrimitive::Double(1234.5)), Member("speed", NrbfPrimitive::Single(0.1f)),
                  Member("broken", NrbfPrimitive::Double(std::numeric_limits<double>::quiet_NaN())),
                  Member("tutorialDone", NrbfPrimitive::Boolean(true)), Member("username", title),
                  Member("missing", std::monostate{}), Member("missions", missions), Member("levels", levels),
                  Member("odd", broken), Member("ballType", ballType),
                  Member("started", NrbfPrimitive::DateTime(RawDate(started, 2))),
                  Member("synced", NrbfPrimitive::DateTime(RawDate(started, 1))),
                  Member("never", NrbfPrimitive::DateTime(0))});

    const NrbfJsonResult result = NrbfJson::FromGraph(graph);
    ASSERT_TRUE(result.json) << result.error;
    // An ordered_json comparison includes the order of the keys, so members must print in the
    // order they were added.
    const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(R"({
        "cash": 1234.5, "speed": 0.1, "broken": "NaN", "tutorialDone": true, "username": "Break bricks",
        "missing": null,
        "missions": [{"MissionNumber": 3, "Title": "Break bricks"}, {"MissionNumber": 3, "Title": "Break bricks"}],
        "levels": [4, 5],
        "odd": {"_items": [4, 5, 0], "_size": 7},
        "ballType": -2,
        "started": "2026-12-26T08:00:00.0000000 Local",
        "synced": "2026-12-26T08:00:00.0000000 Utc",
        "never": "0001-01-01T00:00:00.0000000 Unspecified"
    })");
    EXPECT_EQ(*result.json, expected) << result.json->dump(2);
}

TEST(NrbfJsonTest, ACycleIsMarkedAndHostileShapesFailCleanly) {
    {
        NrbfGraph graph;
        // The root has to exist before a member can point at it, so it is added empty and filled
        // through the non-const pointer.
        NrbfObject* root = graph.Add(NrbfObject{NrbfClassObject{"Node", "", false, false, {}}});
        std::get<NrbfClassObject>(root->body).members.push_back(Member("self", root));
        graph.root = root;
        const NrbfJsonResult result = NrbfJson::FromGraph(graph);
        ASSERT_TRUE(result.json) << result.error;
        EXPECT_EQ(*result.json, nlohmann::ordered_json::parse(R"({"self": {"$cycle": "Node"}})"));
    }
    {
        // A chain deeper than the view allows.
        NrbfGraph graph;
        const NrbfObject* next = nullptr;
        // Builds from the innermost node outwards; the <= gives kMaxDepth + 1 nodes, one more than
        // the limit.
        for (int i = 0; i <= NrbfJson::kMaxDepth; ++i) {
            next = AddClass(graph, "Node", {Member("next", next != nullptr ? NrbfValue(next) : NrbfValue())});
        }
        graph.root = next;
        const NrbfJsonResult result = NrbfJson::FromGraph(graph);
        EXPECT_FALSE(result.json);
        EXPECT_NE(result.error.find("deeper"), std::string::npos) << result.error;
    }
    {
        // Each level holds the next one twice: printing shared objects again would double at every level.
        NrbfGraph graph;
        const NrbfObject* next = graph.Add(NrbfObject{NrbfStringObject{"leaf"}});
        // Only 41 objects exist, but printing them in full would give 2^40 leaves, so the expected
        // error is about the number of values.
        for (int i = 0; i < 40; ++i) {
            next = AddClass(graph, "Pair", {Member("a", next), Member("b", next)});
        }
        graph.root = next;
        const NrbfJsonResult result = NrbfJson::FromGraph(graph);
        EXPECT_FALSE(result.json);
        EXPECT_NE(result.error.find("values to print"), std::string::npos) << result.error;
    }
}

}  // namespace
}  // namespace game
