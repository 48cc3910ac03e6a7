/*
 * Writes prefab files into a folder of the test's own, loads scenes that use them, and checks the
 * objects or the load errors that result. The fixture points the shared runtime at that folder and
 * puts the old one back afterwards. Tests cover prefabs that include or refer to themselves, how
 * an instance's entries merge into its prefab, and whether a later load sees files that have
 * changed. Rewriting a file between two loads is how the tests reach the reuse of prefabs already
 * read, so the order of Prefab and Load calls matters.
 */
#include <fstream>

#include "platform/runtime/Probe.h"
#include "support/SceneTest.h"

// Scenes over a data folder of the test's own prefabs.
class PrefabTest : public SceneTestBase {
protected:
  // The base goes first. The runtime's folder is saved before it is replaced, since TearDown needs
  // the old one.
  void SetUp() override {
    SceneTestBase::SetUp();
    RegisterProbes();
    saved_ = Runtime::Get().dataDir();
    std::filesystem::create_directories(userDataDir() / "data" / "prefabs");
    Runtime::Get().SetDataDir(userDataDir() / "data");
  }
  // Puts the old folder back before the base tears down, so the next test does not look for its
  // prefabs here.
  void TearDown() override {
    Runtime::Get().SetDataDir(saved_);
    SceneTestBase::TearDown();
  }
  // Replaces a file of the same name. The stream is a temporary, closed at the end of the
  // statement, so the text is on disk before the next load reads it.
  void Prefab(const std::string& name, const std::string& json) {
    std::ofstream(userDataDir() / "data" / "prefabs" / (name + ".json")) << json;
  }
  // Joins the errors, one to a line, so a substring check passes whichever of them holds the text;
  // their number and order are not pinned.
  std::string Errors(const std::vector<LoadError>& errors) {
    std::string all;
    for (const LoadError& e : errors) all += e.ToString() + "\n";
    return all;
  }

private:
  std::filesystem::path saved_;
};

// A set of prefabs that lead back to themselves. "mentions" must hold whichever prefab the check
// starts from, so it is often just the part of the message before the chain: starting from "a" or
// from "b" may name the same cycle in a different order.
struct PrefabCycle {
  const char* what;
  std::vector<std::pair<const char*, const char*>> prefabs;
  const char* mentions;
};

class PrefabCycleTest : public PrefabTest, public testing::WithParamInterface<PrefabCycle> {};

// Every prefab is checked as `--check` does, used by a scene or not, and a scene using the
// first one fails to load: each names the chain instead of overflowing the stack.
TEST_P(PrefabCycleTest, IsALoadErrorNamingTheChain) {
  // The files are all written before the first is checked, because they name one another.
  for (const auto& [name, json] : GetParam().prefabs) Prefab(name, json);
  for (const auto& [name, json] : GetParam().prefabs) {
    std::vector<LoadError> errors;
    // No template comes back for a prefab in a cycle, and the errors say why.
    EXPECT_EQ(Runtime::Get().PrefabTemplate(name, &errors), nullptr) << name;
    EXPECT_THAT(Errors(errors), testing::HasSubstr(GetParam().mentions)) << name;
  }
  // The pieces join into an object whose prefab is the first of the case, such as "prefab":
  // "loop".
  auto errors = TryLoad(R"({ "objects": [ { "name": "Use", "prefab": ")" +
                        std::string(GetParam().prefabs.front().first) + R"(" } ] })");
  EXPECT_THAT(Errors(errors), testing::HasSubstr(GetParam().mentions));
}

// Two kinds of cycle are covered. In the first three cases a prefab is built from itself, as a
// child or as a base, which would never end. In the last two a field refers to a prefab's
// template, which leads back through its own fields; the message then says "prefab references".
INSTANTIATE_TEST_SUITE_P(
    Cycles, PrefabCycleTest,
    testing::Values(PrefabCycle{"a child of the prefab itself",
                                {{"loop", R"({ "name": "Loop", "children": [ { "name": "Again",
                       "prefab": "loop" } ] })"}},
                                "prefabs form a cycle: loop -> loop"},
                    PrefabCycle{"a grandchild through another prefab",
                                {{"outer", R"({ "name": "Outer", "children": [ { "name": "In",
                       "prefab": "inner" } ] })"},
                                 {"inner", R"({ "name": "Inner", "children": [ { "name": "Deep",
                       "children": [ { "name": "Back", "prefab": "outer" } ] } ] })"}},
                                "prefabs form a cycle: "},
                    PrefabCycle{"bases naming each other",
                                {{"a", R"({ "name": "A", "prefab": "b" })"},
                                 {"b", R"({ "name": "B", "prefab": "c" })"},
                                 {"c", R"({ "name": "C", "prefab": "a" })"}},
                                " -> "},
                    PrefabCycle{"a reference to its own template",
                                {{"self", R"({ "name": "Self", "components": [ { "type": "Probe",
                       "other": "prefab:self" } ] })"}},
                                "Probe.other: prefab references form a cycle: self -> self"},
                    PrefabCycle{
                        "references around three templates",
                        {{"r1", R"({ "name": "R1", "components": [ { "type": "Probe",
                       "other": "prefab:r2" } ] })"},
                         {"r2", R"({ "name": "R2", "children": [ { "name": "C", "components": [
                       { "type": "Probe", "other": "prefab:r3" } ] } ] })"},
                         {"r3", R"({ "name": "R3", "components": [ { "type": "Probe",
                       "other": "prefab:r1" } ] })"}},
                        "prefab references form a cycle: "}));

TEST_F(PrefabTest, TheChainOfACycleIsNamedInOrder) {
  Prefab("a", R"({ "name": "A", "prefab": "b" })");
  Prefab("b", R"({ "name": "B", "prefab": "a" })");
  auto errors = TryLoad(R"({ "objects": [ { "name": "Use", "prefab": "a" } ] })");
  // The chain starts at the prefab the scene names and stops where that name comes up again: a,
  // its base b, then a.
  EXPECT_THAT(Errors(errors),
              testing::HasSubstr("/Use: prefab: prefabs form a cycle: a -> b -> a"));
}

TEST_F(PrefabTest, AnInstanceMayHoldAnotherInstanceOfItsPrefab) {
  Prefab("label", R"({ "name": "Label", "components": [ { "type": "Probe", "called": 1 } ] })");
  // The inner instance belongs to the scene's entry, not to label's own file, so label does not
  // contain itself. Reward keeps the prefab's 1, and Caption's entry sets its own copy to 2.
  Load(R"({ "objects": [ { "name": "Reward", "prefab": "label", "children": [
    { "name": "Caption", "prefab": "label", "components": [ { "type": "Probe", "called": 2 } ] } ] } ] })");
  EXPECT_EQ(Get<int>("/Reward", "Probe.called"), 1);
  EXPECT_EQ(Get<int>("/Reward/Caption", "Probe.called"), 2);
}

TEST_F(PrefabTest, APrefabUsedTwiceIsNoCycle) {
  Prefab("leaf", R"({ "name": "Leaf", "components": [ { "type": "Probe", "called": 4 } ] })");
  Prefab("pair", R"({ "name": "Pair", "children": [ { "name": "L", "prefab": "leaf" },
    { "name": "R", "prefab": "leaf" } ] })");
  // Leaf comes up twice in pair, and pair three times in the scene, but side by side rather than
  // one inside itself. P2's entry for R merges with the child of that name, so its 4 becomes 9
  // while L keeps 4.
  Load(R"({ "objects": [ { "name": "P1", "prefab": "pair" }, { "name": "P2", "prefab": "pair",
    "children": [ { "name": "R", "components": [ { "type": "Probe", "called": 9 } ] } ] },
    { "name": "Ref", "components": [ { "type": "Probe", "other": "prefab:pair" } ] } ] })");
  EXPECT_EQ(Get<int>("/P1/R", "Probe.called"), 4);
  EXPECT_EQ(Get<int>("/P2/L", "Probe.called"), 4);
  EXPECT_EQ(Get<int>("/P2/R", "Probe.called"), 9);
}

// An instance's component list laid over its prefab's, with the values expected afterwards.
struct Added {
  const char* prefab;
  const char* components;   // the instance's
  std::vector<int> called;  // each Probe of the instance, in order
};

class PrefabMergeTest : public PrefabTest, public testing::WithParamInterface<Added> {};

TEST_P(PrefabMergeTest, AddedComponentsMergeByTypeOnceThenAdd) {
  Prefab("base", GetParam().prefab);
  Load(R"({ "objects": [ { "name": "I", "prefab": "base", "components": )" +
       std::string(GetParam().components) + " } ] }");
  std::vector<int> called;
  for (Component* c : Find("/I")->components())
    if (auto* p = dynamic_cast<Probe*>(c)) called.push_back(p->called);
  EXPECT_EQ(called, GetParam().called);
}

// An entry takes over a component of its type from the prefab, and that one is then used up. In
// the third case 5 replaces the prefab's 1, while 7 and 8 find none left and are added, giving 5,
// 7, 8. In the fourth, 6 replaces the first Probe and the second keeps its 2. In the first two the
// prefab has none: if entries could merge into ones just added, a lone 2 would be left.
INSTANTIATE_TEST_SUITE_P(
    Merges, PrefabMergeTest,
    testing::Values(
        Added{R"({ "name": "B", "components": [] })",
              R"([ { "type": "Probe", "called": 1 }, { "type": "Probe", "called": 2 } ])",
              {1, 2}},
        Added{R"({ "name": "B" })",
              R"([ { "type": "Probe", "called": 1 }, { "type": "Probe", "called": 2 } ])",
              {1, 2}},
        Added{R"({ "name": "B", "components": [ { "type": "Probe", "called": 1, "wait": 4 } ] })",
              R"([ { "type": "Probe", "called": 5 }, { "type": "Probe", "called": 7 },
                   { "type": "Probe", "called": 8 } ])",
              {5, 7, 8}},
        Added{R"({ "name": "B", "components": [ { "type": "Probe", "called": 1 },
                   { "type": "Probe", "called": 2 } ] })",
              R"([ { "type": "Probe", "called": 6 } ])",
              {6, 2}}));

TEST_F(PrefabTest, ASecondChildOfTheSameNameIsAddedAndThenRefused) {
  Prefab("base", R"({ "name": "B", "children": [ { "name": "Shine" } ] })");
  auto errors = TryLoad(R"({ "objects": [ { "name": "I", "prefab": "base", "children": [
    { "name": "Shine", "active": false }, { "name": "Shine" } ] } ] })");
  // The first Shine merges with the prefab's child. The second finds it already taken and becomes
  // a new child, whose path is then a duplicate.
  EXPECT_THAT(Errors(errors), testing::HasSubstr("/I/Shine: name: another object has this path"));
}

// A prefab file is parsed once for all scene loads while its text stays the same; a file
// changed between loads, even to text of the same length, and a file broken and mended are
// read afresh.
TEST_F(PrefabTest, ASceneLoadReadsAPrefabChangedSinceTheLastOne) {
  const std::string scene = R"({ "objects": [ { "name": "Use", "prefab": "crate" } ] })";
  Prefab("crate", R"({ "name": "Crate", "tag": "Aaa" })");
  Load(scene);
  EXPECT_EQ(Find("/Use")->tag(), "Aaa");
  Load(scene);
  EXPECT_EQ(Find("/Use")->tag(), "Aaa");
  // "Bbb" is as long as "Aaa", so the file's size alone cannot tell that it has changed.
  Prefab("crate", R"({ "name": "Crate", "tag": "Bbb" })");
  Load(scene);
  EXPECT_EQ(Find("/Use")->tag(), "Bbb");
  // The text breaks off after "tag":, so it does not parse. The load must fail rather than go on
  // with the crate read before.
  Prefab("crate", R"({ "name": "Crate", "tag": )");
  EXPECT_THAT(Errors(TryLoad(scene)), testing::HasSubstr("crate.json"));
  // The same text as before the break, so a failure that was remembered for too long would show
  // here.
  Prefab("crate", R"({ "name": "Crate", "tag": "Bbb" })");
  Load(scene);
  EXPECT_EQ(Find("/Use")->tag(), "Bbb");
}

// What a prefab is made of is merged once for all loads, and again when any file under it
// changes: a base's base, or a file that comes to close a cycle.
TEST_F(PrefabTest, APrefabFollowsTheChangesOfThePrefabsItIsBuiltOn) {
  const std::string scene = R"({ "objects": [ { "name": "Use", "prefab": "cart" } ] })";
  Prefab("axle", R"({ "name": "Axle", "tag": "Old" })");
  Prefab("wheel", R"({ "prefab": "axle", "name": "Wheel" })");
  Prefab("cart", R"({ "prefab": "wheel", "name": "Cart", "children": [ { "name": "Seat" } ] })");
  Load(scene);
  // Neither cart nor wheel gives a tag, so this one comes from axle, two bases down.
  EXPECT_EQ(Find("/Use")->tag(), "Old");
  Prefab("axle", R"({ "name": "Axle", "tag": "New" })");
  Load(scene);
  EXPECT_EQ(Find("/Use")->tag(), "New");
  // Axle now holds a cart, which is built on wheel and so on axle again. The cart's own file is
  // unchanged, so looking at that file alone would miss the cycle.
  Prefab("axle", R"({ "name": "Axle", "children": [ { "name": "Loop", "prefab": "cart" } ] })");
  EXPECT_THAT(Errors(TryLoad(scene)), testing::HasSubstr("prefabs form a cycle"));
  Prefab("axle", R"({ "name": "Axle", "tag": "Mended" })");
  Load(scene);
  EXPECT_EQ(Find("/Use")->tag(), "Mended");
  // The seat comes from cart's own file and is still there after the failed load and the mended
  // base.
  EXPECT_NE(Find("/Use/Seat"), nullptr);
}

// A prefab and an instance of it, at least one of them faulty, with a part of the error expected.
struct BadInstance {
  const char* prefab;    // the prefab's file
  const char* instance;  // the scene's entry
  const char* mentions;
};

class BadInstanceTest : public PrefabTest, public testing::WithParamInterface<BadInstance> {};

// A problem in the instance's own entries, or anywhere in the prefab, is reported with the
// instance's path however often the prefab has been used before.
TEST_P(BadInstanceTest, IsReportedAtTheInstance) {
  Prefab("crate", GetParam().prefab);
  const std::string good = R"({ "name": "Fine", "prefab": "crate" })";
  // A plain instance of the same prefab stands before the faulty one, so the prefab has already
  // been used when the case's entry is read.
  const std::string scene = R"({ "objects": [ )" + good + ", " + GetParam().instance + " ] }";
  // The second load meets a prefab the first has already dealt with, and must report the same
  // error.
  for (int load = 0; load < 2; ++load)
    EXPECT_THAT(Errors(TryLoad(scene)), testing::HasSubstr(GetParam().mentions)) << load;
}

// A sound prefab, for the cases whose fault lies in the instance's entry.
constexpr const char* kCrate = R"({ "name": "Crate", "children": [ { "name": "Lid",
  "components": [ { "type": "Probe", "called": 1 } ] } ] })";

// Cases with kCrate fault the instance: its name, a wrongly typed or unknown entry, or a value for
// a child. The others fault the prefab itself. Paths in the messages start at the instance, so the
// prefab's Lid is reported as /T/Lid and not under the name Crate. The instance named "Fine" is
// sound on its own but clashes with the one placed before it.
INSTANTIATE_TEST_SUITE_P(
    Entries, BadInstanceTest,
    testing::Values(
        BadInstance{kCrate, R"({ "name": "A/B", "prefab": "crate" })", "cannot hold '/'"},
        BadInstance{kCrate, R"({ "name": "", "prefab": "crate" })", "every object needs a name"},
        BadInstance{kCrate, R"({ "name": "T", "prefab": "crate", "tag": 3 })",
                    "/T: tag: expected a string"},
        BadInstance{kCrate, R"({ "name": "T", "prefab": "crate", "active": 1 })",
                    "/T: active: expected a boolean"},
        BadInstance{kCrate, R"({ "name": "T", "prefab": "crate", "scale": [1, 2] })",
                    "/T: scale: expected an array of 3 numbers"},
        BadInstance{kCrate, R"({ "name": "T", "prefab": "crate", "colour": 1 })",
                    "/T: colour: unknown object entry 'colour'"},
        BadInstance{kCrate, R"({ "name": "Fine", "prefab": "crate" })",
                    "/Fine: name: another object has this path"},
        BadInstance{kCrate, R"({ "name": "T", "prefab": "crate", "children": [ { "name": "Lid",
                      "components": [ { "type": "Probe", "called": "x" } ] } ] })",
                    "/T/Lid: Probe.called: expected a number"},
        BadInstance{R"({ "name": "Crate", "children": [ { "name": "Lid", "components": [
                      { "type": "Probe", "calls": 1 } ] } ] })",
                    R"({ "name": "T", "prefab": "crate" })", "/T/Lid: Probe.calls: unknown field"},
        BadInstance{R"({ "name": "Crate", "children": [ { "name": "Lid", "components": [
                      { "type": "Probe", "called": "x" } ] } ] })",
                    R"({ "name": "T", "prefab": "crate" })", "/T/Lid: Probe.called: expected a"},
        BadInstance{R"({ "name": "Crate", "children": [ { "name": "Lid" }, { "name": "Lid" } ] })",
                    R"({ "name": "T", "prefab": "crate" })", "/T/Lid: name: another object"},
        BadInstance{R"({ "name": "Crate", "children": [ { "name": "Lid", "components": [
                      { "type": "Nothing" } ] } ] })",
                    R"({ "name": "T", "prefab": "crate" })", "unknown component type 'Nothing'"}));

// An instance is made of its prefab as it stands at this load: a change to a prefab it holds
// deep down, or to what it merges into, shows at the next load, and the parts an instance
// leaves alone are still its prefab's.
TEST_F(PrefabTest, AnInstanceFollowsThePrefabsUnderIt) {
  // P takes the prefab as it is. Q lays a position, a new value for R and an extra child over it,
  // so the two show what changes and what is left alone.
  const std::string scene = R"({ "objects": [ { "name": "P", "prefab": "pair" },
    { "name": "Q", "prefab": "pair", "position": [1, 2, 3], "children": [
      { "name": "R", "components": [ { "type": "Probe", "called": 9 } ] },
      { "name": "Extra" } ] } ] })";
  Prefab("leaf", R"({ "name": "Leaf", "components": [ { "type": "Probe", "called": 4 } ] })");
  Prefab("pair", R"({ "name": "Pair", "children": [ { "name": "L", "prefab": "leaf" },
    { "name": "R", "components": [ { "type": "Probe", "called": 5 } ],
      "children": [ { "name": "Deep", "prefab": "leaf", "tag": "Player" } ] } ] })");
  // The first pass checks the plain build. The second rewrites leaf alone, so the 6 has to come
  // through pair, whose file stays the same.
  for (int called : {4, 6}) {
    Prefab("leaf", R"({ "name": "Leaf", "components": [ { "type": "Probe", "called": )" +
                       std::to_string(called) + " } ] }");
    Load(scene);
    // Leaf is reached both as a direct child and a level deeper under R, in the plain instance and
    // in the altered one.
    for (const char* path : {"/P/L", "/P/R/Deep", "/Q/L", "/Q/R/Deep"})
      EXPECT_EQ(Get<int>(path, "Probe.called"), called) << path;
    EXPECT_EQ(Get<int>("/P/R", "Probe.called"), 5);
    // Q's entry changes R's Probe but does not replace R: its child Deep, with the tag pair gave
    // it, is still there.
    EXPECT_EQ(Get<int>("/Q/R", "Probe.called"), 9);
    EXPECT_EQ(Find("/Q/R/Deep")->tag(), "Player");
    EXPECT_EQ(Find("/Q")->transform()->localPosition(), Vector3(1, 2, 3));
    // L, R and Extra: the entry for R merged instead of adding a fourth child, and the new one
    // goes after the prefab's own, at index 2.
    EXPECT_EQ(Find("/Q")->transform()->childCount(), 3);
    EXPECT_EQ(Find("/Q/Extra")->transform()->GetSiblingIndex(), 2);
  }
}

// Each instance reads its prefab's values into a component of its own: a value given in part
// keeps the rest of what the component starts with.
TEST_F(PrefabTest, AnInstanceReadsItsPrefabsValuesAsAPlainEntryWould) {
  // The tint leaves out its alpha, and the reference names a scene path instead of something
  // inside the prefab.
  Prefab("lamp", R"({ "name": "Lamp", "components": [ { "type": "Probe", "tint": [0.5, 0.25, 0],
    "wait": 2.5, "recordUpdates": true, "other": "/Lamp2" } ] })");
  // Own spells out the same values without a prefab, as the yardstick. Lamp1 refers to Lamp2,
  // which comes after it in the file, so the path has to be resolved once both exist.
  Load(R"({ "objects": [ { "name": "Lamp1", "prefab": "lamp" }, { "name": "Lamp2",
    "prefab": "lamp" }, { "name": "Own", "components": [ { "type": "Probe",
    "tint": [0.5, 0.25, 0], "wait": 2.5, "recordUpdates": true, "other": "/Lamp2" } ] } ] })");
  for (const char* path : {"/Lamp1", "/Lamp2", "/Own"}) {
    auto* probe = Find(path)->GetComponent<Probe>();
    // The alpha of 1 is what the component starts with. 0.5, 0.25 and 2.5 are exact in binary, so
    // comparing for equality is sound.
    EXPECT_EQ(probe->tint, (Color{0.5f, 0.25f, 0, 1})) << path;
    EXPECT_EQ(probe->wait, 2.5f) << path;
    EXPECT_TRUE(probe->recordUpdates) << path;
    // Lamp2 refers to itself here, as the path is looked up in the scene and not relative to the
    // instance.
    EXPECT_EQ(probe->other.get(), Find("/Lamp2")) << path;
  }
}
