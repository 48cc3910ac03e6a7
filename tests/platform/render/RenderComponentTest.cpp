/*
 * Loads small scene texts and checks how render components take their fields from them. One
 * fixture loads a good scene, then reads and writes fields by object path and "Component.field"
 * name. The other splices a single broken component into a scene and compares the one load error
 * that comes back.
 */
#include "platform/render/MeshRenderer.h"
#include "support/SceneTest.h"

class MeshRendererTest : public SceneTestBase {};

TEST_F(MeshRendererTest, ShapesReadAndPrintByName) {
  Load(R"({ "objects": [
    { "name": "Crate", "components": [ { "type": "MeshRenderer", "color": [1, 0, 0] } ] },
    { "name": "Road", "components": [
        { "type": "MeshRenderer", "mesh": "plane", "texture": "white" } ] } ] })");
  // The crate's entry gives no mesh, so "box" is the default; its three-number colour comes back
  // with an alpha of 1.
  EXPECT_EQ(Get<std::string>("/Crate", "MeshRenderer.mesh"), "box");
  EXPECT_EQ(Get<Color>("/Crate", "MeshRenderer.color"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(Get<std::string>("/Road", "MeshRenderer.texture"), "white");
  for (const char* shape :
       {"box", "sphere", "cylinder", "capsule", "plane", "car", "carGlass", "bus", "busGlass",
        "motorbike", "helicopter", "rotor", "figure", "rider", "arm", "wheel"}) {
    // Sets by name and reads back by name, so a shape that parses but prints differently fails
    // here.
    SetValue("/Crate", "MeshRenderer.mesh", Value(std::string(shape)));
    EXPECT_EQ(Get<std::string>("/Crate", "MeshRenderer.mesh"), shape);
  }
}

struct BadRender {
  std::string component, field, message;
};

class RenderLoadErrorTest : public SceneTest<BadRender> {};

TEST_P(RenderLoadErrorTest, NamesTheObjectAndTheField) {
  const BadRender& c = GetParam();
  auto errors = TryLoad(std::string(R"({ "objects": [ { "name": "R", "components": [ )") +
                        c.component + " ] } ] }");
  // Stops the test on another count, because errors[0] is read next and an empty list has no such
  // element.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].objectPath, "/R");
  EXPECT_EQ(errors[0].field, c.field);
  // A substring lets a case pin just the telling part, such as "got a number".
  EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    Components, RenderLoadErrorTest,
    testing::Values(
        BadRender{R"({ "type": "MeshRenderer", "mesh": "cube" })", "MeshRenderer.mesh",
                  "expected box, sphere, cylinder, capsule, plane, car, carGlass, bus, busGlass, "
                  "motorbike, helicopter, rotor, figure, rider, arm or wheel, got "
                  "\"cube\""},
        BadRender{R"({ "type": "MeshRenderer", "mesh": 1 })", "MeshRenderer.mesh", "got a number"},
        BadRender{R"({ "type": "MeshRenderer", "texture": "wite" })", "MeshRenderer.texture",
                  "unknown texture 'wite'"},
        BadRender{R"({ "type": "Camera", "fieldOfView": 180 })", "Camera.fieldOfView",
                  "below 180, got 180"},
        BadRender{R"({ "type": "Camera", "nearClipPlane": 0 })", "Camera.nearClipPlane",
                  "above 0, got 0"},
        BadRender{R"({ "type": "Camera", "farClipPlane": -5 })", "Camera.farClipPlane",
                  "above 0, got -5"}));
