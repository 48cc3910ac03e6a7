/*
 * Checks loading of scene and prefab files, both what a good file produces and how a bad one is
 * reported. Scenes are given as JSON text; Load is used where success is expected, and TryLoad
 * hands back the errors for inspection. Loaded values are then read and changed through an object
 * path plus a dotted field path, the same names that Describe registers. The probe types must
 * therefore be registered before any scene that mentions them is loaded. Component references,
 * button bindings and prefab overrides are checked by their effect on the live objects.
 */
#include <fstream>

#include "platform/runtime/Probe.h"
#include "platform/ui/Button.h"
#include "support/SceneTest.h"

// One faulty scene with a label for the failure output.
struct BadScene {
  const char* what;
  const char* json;
  // Matched as a substring of the first error, so a case may give only the stable part of a
  // message.
  const char* mentions;  // the object path, field and problem the error names
};

class SceneFileErrorTest : public SceneTest<BadScene> {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    RegisterProbes();
  }
};

// A scene is loaded first so that there is something to lose. After the failed load /Before must
// still be there as the only root, which shows that neither a replacement nor half of the new
// scene got in.
TEST_P(SceneFileErrorTest, NamesFileObjectAndFieldAndKeepsTheLoadedScene) {
  Load(R"({ "objects": [ { "name": "Before" } ] })");
  auto errors = TryLoad(GetParam().json);
  ASSERT_FALSE(errors.empty()) << GetParam().what;
  std::string text = errors.front().ToString();
  EXPECT_NE(text.find(".json"), std::string::npos) << text;
  EXPECT_NE(text.find(GetParam().mentions), std::string::npos) << text;
  EXPECT_TRUE(Exists("/Before"));
  EXPECT_EQ(Runtime::Get().roots().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, SceneFileErrorTest,
    testing::Values(
        BadScene{"unknown type", R"({ "objects": [ { "name": "A", "children": [ { "name": "B",
          "components": [ { "type": "Nope" } ] } ] } ] })",
                 "/A/B: components[0]: unknown component type 'Nope'"},
        BadScene{"unknown field", R"({ "objects": [ { "name": "A", "components": [
          { "type": "Probe", "speed": 3 } ] } ] })",
                 "/A: Probe.speed: unknown field 'speed'"},
        BadScene{"wrong kind", R"({ "objects": [ { "name": "A", "components": [
          { "type": "Probe", "wait": "slow" } ] } ] })",
                 "/A: Probe.wait: expected a number, got \"slow\""},
        BadScene{"integer", R"({ "objects": [ { "name": "A", "components": [
          { "type": "Probe", "called": 1.5 } ] } ] })",
                 "/A: Probe.called: expected an integer"},
        BadScene{"dangling path", R"({ "objects": [ { "name": "A", "components": [
          { "type": "Probe", "other": "/Nowhere" } ] } ] })",
                 "/A: Probe.other: no object at path '/Nowhere'"},
        BadScene{"reference to a missing component", R"({ "objects": [ { "name": "B" },
          { "name": "A", "components": [ { "type": "Probe", "peer": "/B" } ] } ] })",
                 "/A: Probe.peer: no Probe on '/B'"},
        BadScene{"deep record field", R"({ "objects": [ { "name": "A", "components": [
          { "type": "Table", "levelDetail": [ {}, { "WinReward": true } ] } ] } ] })",
                 "/A: Table.levelDetail[1].WinReward: expected a number"},
        BadScene{"unknown operation",
                 R"({ "objects": [ { "name": "M", "components": [ { "type": "Probe" } ] },
          { "name": "Play", "components": [ { "type": "Button", "onClick": [
            { "target": "/M", "call": "Probe.Pong" } ] } ] } ] })",
                 "/Play: Button.onClick[0].call: unknown operation 'Probe.Pong'"},
        BadScene{"argument of the wrong kind",
                 R"({ "objects": [ { "name": "M", "components": [ { "type": "Probe" } ] },
          { "name": "Play", "components": [ { "type": "Button", "onClick": [
            { "target": "/M", "call": "Probe.Add", "arg": "two" } ] } ] } ] })",
                 "/Play: Button.onClick[0].arg: expected a number"},
        BadScene{"vector size", R"({ "objects": [ { "name": "A", "position": [1, 2] } ] })",
                 "/A: position: expected an array of 3 numbers"},
        BadScene{"unknown prefab",
                 R"({ "objects": [ { "name": "A", "prefab": "no-such-prefab" } ] })",
                 "cannot open the file"},
        BadScene{"prefab path", R"({ "objects": [ { "name": "A", "prefab": "../secrets" } ] })",
                 "/A: prefab: expected the plain name of a prefab"},
        BadScene{"syntax", R"({ "objects": [ { "name": "A", } )", "parse error"},
        BadScene{"integer beyond 32 bits", R"({ "objects": [ { "name": "A", "components": [
          { "type": "Probe", "called": 3e9 } ] } ] })",
                 "/A: Probe.called: expected an integer from -2147483648 to 2147483647, got "
                 "3000000000"},
        BadScene{"integer far beyond", R"({ "objects": [ { "name": "A", "components": [
          { "type": "Probe", "called": 1e18 } ] } ] })",
                 "/A: Probe.called: expected an integer from -2147483648 to 2147483647, got 1e+18"},
        BadScene{"position beyond a float",
                 R"({ "objects": [ { "name": "A", "position": [1e308, 0, 0] } ] })",
                 "/A: position: expected a number from -3.402823e+38 to 3.402823e+38, got 1e+308"},
        BadScene{"float field beyond a float", R"({ "objects": [ { "name": "A", "components": [
          { "type": "Probe", "wait": -1e39 } ] } ] })",
                 "/A: Probe.wait: expected a number from"},
        BadScene{"colour beyond 1", R"({ "objects": [ { "name": "A", "components": [
          { "type": "Table", "tint": [0, 1e19, 0] } ] } ] })",
                 "/A: Table.tint[1]: expected a number from 0 to 1, got 1e+19"},
        BadScene{"slash in a name", R"({ "objects": [ { "name": "P", "children": [
          { "name": "a/b" } ] } ] })",
                 "/P: name: the name \"a/b\" cannot hold '/'"},
        BadScene{"component sign in a name", R"({ "objects": [ { "name": "@Button" } ] })",
                 "/: name: the name \"@Button\" cannot start with '@'"},
        BadScene{"control character in a name", R"({ "objects": [ { "name": "A\u0000B" } ] })",
                 "/: name: the name \"A\\u0000B\" cannot hold control characters"},
        BadScene{"siblings of one name", R"({ "objects": [ { "name": "P", "children": [
          { "name": "B" }, { "name": "C" }, { "name": "B" } ] } ] })",
                 "/P/B: name: another object has this path"},
        BadScene{"roots of one name", R"({ "objects": [ { "name": "R" }, { "name": "R" } ] })",
                 "/R: name: another object has this path"},
        BadScene{"unknown scene entry", R"({ "objects": [], "lights": [] })",
                 "lights: unknown scene entry 'lights'"}));

// The first depth sits just past the limit. The second is large enough that a parser recursing
// once per bracket without a limit could exhaust the stack. Both must give exactly one ordinary
// error. The base fixture is used directly because the scene needs no probe types.
TEST_F(SceneTestBase, DeepNestingIsALoadErrorNotACrash) {
  for (size_t depth : {Value::kMaxDepth + 1, size_t(100000)}) {
    // The brackets form the value of "text", so they open inside the levels already taken by the
    // scene, its object and its component; the tail closes those again.
    std::string json = R"({ "objects": [ { "name": "A", "components": [ { "type": "Text",
      "text": )" + std::string(depth, '[') +
                       std::string(depth, ']') + "} ] } ] }";
    auto errors = TryLoad(json);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].ToString(), testing::HasSubstr("nest deeper than 128 levels"));
  }
}

class SceneFileTest : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    RegisterProbes();
  }
};

TEST_F(SceneFileTest, ReadsEveryKindOfFieldAndDeepPaths) {
  Load(R"({ "objects": [
    // comments are allowed
    { "name": "P", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
      "components": [ { "type": "Probe", "wait": 2.5 } ] },
    { "name": "T", "components": [ { "type": "Table", "probe": "/P", "spot": [4, 5, 6],
        "tint": [1, 0, 0], "label": "x", "levelDetail": [ { "WinReward": 800, "times": [1, 2] },
        { "WinReward": 25 } ] } ] } ] })");
  // A number in the path is an index into the list, counted from 0.
  EXPECT_EQ(Get<int>("/T", "Table.levelDetail.0.WinReward"), 800);
  EXPECT_EQ(Get<int>("/T", "Table.levelDetail.1.WinReward"), 25);
  // The path goes through the reference: probe was given as "/P", which resolves to the Probe on
  // that object, and wait is read there.
  EXPECT_FLOAT_EQ(Get<float>("/T", "Table.probe.wait"), 2.5f);
  EXPECT_EQ(Get<std::string>("/P", "GameObject.tag"), "Player");
  EXPECT_NEAR(Find("/P")->transform()->eulerAngles().y, 90, 1e-3);
  Set("/T", "Table.levelDetail.1.WinReward", 30);
  EXPECT_EQ(Get<int>("/T", "Table.levelDetail.1.WinReward"), 30);
  // The list has two records, so index 2 is one past the end. It throws, as an unknown field name
  // does, instead of returning a default.
  EXPECT_THROW(Get<int>("/T", "Table.levelDetail.2.WinReward"), FieldError);
  EXPECT_THROW(Get<int>("/T", "Table.nothing"), FieldError);
  // The object's own properties use the same paths under the name GameObject, and writing this one
  // really deactivates the object.
  Set("/P", "GameObject.activeSelf", false);
  EXPECT_FALSE(Active("/P"));
}

TEST_F(SceneFileTest, ButtonsCallTheirBindingsWithArguments) {
  Load(R"({ "objects": [ { "name": "M", "components": [ { "type": "Probe" } ] },
    { "name": "Play", "components": [ { "type": "Button", "onClick": [
      { "target": "/M", "call": "Probe.Ping" }, { "target": "/M", "call": "Probe.Add", "arg": 5 } ] } ] } ] })");
  Press("/Play");
  // Both bindings run on one press: Ping adds 1 and Add adds its argument 5. The second press,
  // with the button not interactable, must leave the 6 alone.
  EXPECT_EQ(Get<int>("/M", "Probe.called"), 6);
  Set("/Play", "Button.interactable", false);
  Press("/Play");
  EXPECT_EQ(Get<int>("/M", "Probe.called"), 6);
}

TEST_F(SceneFileTest, PrefabEntriesAreOverriddenByTheObjectThatUsesThem) {
  // Kept so that the last line can put the runtime's data directory back.
  auto saved = Runtime::Get().dataDir();
  auto data = userDataDir() / "data";
  std::filesystem::create_directories(data / "prefabs");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the scene load reads it.
  std::ofstream(data / "prefabs" / "coin.json") << R"({ "name": "Coin", "tag": "Pickup",
    "components": [ { "type": "Probe", "wait": 1, "called": 2 } ],
    "children": [ { "name": "Shine", "active": false } ] })";
  Runtime::Get().SetDataDir(data);
  // Coin7 overrides wait, its name and the child's active flag, and takes the rest from the
  // prefab. The merge goes field by field within a component, and the child is matched by its
  // name, so Shine is switched on and not added twice. Copy holds a reference to the prefab itself
  // instead of an object in the scene.
  Load(R"({ "objects": [ { "name": "Coin7", "prefab": "coin", "position": [12, 0, 40],
    "components": [ { "type": "Probe", "wait": 3 } ], "children": [ { "name": "Shine", "active": true } ] },
    { "name": "Copy", "components": [ { "type": "Probe", "other": "prefab:coin" } ] } ] })");
  EXPECT_FLOAT_EQ(Get<float>("/Coin7", "Probe.wait"), 3);
  EXPECT_EQ(Get<int>("/Coin7", "Probe.called"), 2);
  EXPECT_EQ(Get<std::string>("/Coin7", "GameObject.tag"), "Pickup");
  EXPECT_TRUE(Active("/Coin7/Shine"));
  GameObject* tmpl = Find("/Copy")->GetComponent<Probe>()->other.get();
  ASSERT_NE(tmpl, nullptr);
  EXPECT_FALSE(tmpl->activeInHierarchy());  // a template never runs
  // The copy starts active although its template is not, and it carries the prefab's field values,
  // hence called is 2.
  GameObject* made = Instantiate(tmpl, {1, 1, 1}, Quaternion::identity());
  EXPECT_TRUE(made->activeInHierarchy());
  EXPECT_EQ(made->GetComponent<Probe>()->called, 2);
  Runtime::Get().SetDataDir(saved);
}

// A scene name is checked before it is turned into a file name. Separators of either kind and ".."
// are refused with the "plain name" message, while a well-formed name with no file behind it gets
// as far as the failed open.
TEST_F(SceneFileTest, SceneNamesArePlainNames) {
  for (const char* bad : {"../etc/passwd", "a/b", "", "..", "x\\y"}) {
    auto errors = Runtime::Get().LoadScene(bad);
    ASSERT_EQ(errors.size(), 1u) << bad;
    EXPECT_NE(errors[0].message.find("plain name"), std::string::npos);
  }
  auto missing = Runtime::Get().LoadScene("NoSuchScene");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_NE(missing[0].ToString().find("NoSuchScene.json: cannot open the file"),
            std::string::npos);
}
