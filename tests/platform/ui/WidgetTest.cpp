/*
 * Loads a canvas scene and checks its widgets by what can be read back: field values, the alpha
 * left after canvas groups, screen rectangles and the effect of a button press on a lamp. Tests
 * change fields by object path and look again without running a further frame themselves. A
 * parameterised suite at the end loads broken widgets and checks the object path, field and
 * message of the error.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectLayout.h"
#include "support/SceneTest.h"

class WidgetTest : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    LoadFixture("platform/ui/fixtures/widgets.json");
    Frames(1);
  }
};

TEST_F(WidgetTest, FieldsLoadFromTheSceneAndFillAmountStaysInRange) {
  EXPECT_EQ(Get<std::string>("/Canvas/Panel/Bar", "Image.sprite"), "white");
  EXPECT_EQ(Get<int>("/Canvas/Panel/Bar", "Image.imageType"), 1);
  EXPECT_FLOAT_EQ(Get<float>("/Canvas/Panel/Bar", "Image.fillAmount"), 1.0f);
  // Out-of-range values are clamped when set, not rejected: -0.25 reads back as 0.
  Set("/Canvas/Panel/Bar", "Image.fillAmount", -0.25f);
  EXPECT_FLOAT_EQ(Get<float>("/Canvas/Panel/Bar", "Image.fillAmount"), 0.0f);
  Set("/Canvas/Panel/Bar", "Image.fillAmount", 0.4f);
  EXPECT_FLOAT_EQ(Get<float>("/Canvas/Panel/Bar", "Image.fillAmount"), 0.4f);
  EXPECT_EQ(Get<std::string>("/Canvas/Panel/Label", "Text.text"), "Coins");
  EXPECT_EQ(Get<int>("/Canvas/Panel/Label", "Text.fontSize"), 30);
  EXPECT_EQ(Get<std::string>("/Canvas/Panel/Icon", "RawImage.texture"), "shine");
}

TEST_F(WidgetTest, CanvasGroupsDimEverythingBelowThem) {
  auto* bar = Find("/Canvas/Panel/Bar")->GetComponent<Graphic>();
  // Alphas multiply down the tree. With the panel's group at 1 the bar shows 0.8, so the 0.4 here
  // comes from a panel alpha of 0.5.
  EXPECT_FLOAT_EQ(bar->visibleAlpha(), 0.4f);
  Set("/Canvas/Panel", "CanvasGroup.alpha", 3.0f);  // clamped to 1
  EXPECT_FLOAT_EQ(Get<float>("/Canvas/Panel", "CanvasGroup.alpha"), 1.0f);
  EXPECT_FLOAT_EQ(bar->visibleAlpha(), 0.8f);
  Set("/Canvas/Panel", "CanvasGroup.alpha", 0.0f);
  EXPECT_FLOAT_EQ(bar->visibleAlpha(), 0.0f);
}

TEST_F(WidgetTest, LayoutsNestInsideTheirParents) {
  // Panel: centred 200 px left of and 100 px below the top right corner, 400 x 200.
  ScreenRect ok = Find("/Canvas/Panel/Ok")->GetComponent<RectLayout>()->screenRect();
  // The panel's centre is at x = 1280 - 200 = 1080; half of the button's 120 width less is 1020.
  // Vertically, y grows upwards: the panel's centre is at 720 - 100 = 620 and its bottom edge at
  // 520, the button's centre 40 above that, and its lower edge 20 below its centre, at 540.
  EXPECT_FLOAT_EQ(ok.x, 1080 - 60);
  EXPECT_FLOAT_EQ(ok.y, 520 + 40 - 20);
  EXPECT_FLOAT_EQ(ok.width, 120);
  // This point lies on the lower edge, which counts as inside.
  EXPECT_TRUE(ok.Contains({1080, 540}));
  EXPECT_FALSE(ok.Contains({1080, 600}));
  // Moves the panel 400 px left, from 1080 to 680, and the button must follow. The rectangle is
  // fetched again because ok is a copy.
  Set("/Canvas/Panel", "RectLayout.offset", Vector2{-600, -100});
  EXPECT_TRUE(
      Find("/Canvas/Panel/Ok")->GetComponent<RectLayout>()->screenRect().Contains({680, 540}));
}

TEST_F(WidgetTest, AButtonClicksOnlyWhileInteractableAndActive) {
  // A click switches the lamp off, so a lamp still lit means that no click came through. The
  // obstacles are tried one at a time, and the second is an inactive parent, not the button
  // itself.
  Set("/Canvas/Panel/Ok", "Button.interactable", false);
  Press("/Canvas/Panel/Ok");
  EXPECT_TRUE(Active("/Lamp"));
  Set("/Canvas/Panel/Ok", "Button.interactable", true);
  Find("/Canvas/Panel")->SetActive(false);
  Press("/Canvas/Panel/Ok");
  EXPECT_TRUE(Active("/Lamp"));
  Find("/Canvas/Panel")->SetActive(true);
  Press("/Canvas/Panel/Ok");
  EXPECT_FALSE(Active("/Lamp"));
}

struct BadWidget {
  // The whole component object as JSON.
  const char* component;
  const char* field;    // expected in the error
  const char* message;  // expected in the error
};

class WidgetLoadErrorTest : public SceneTest<BadWidget> {};

TEST_P(WidgetLoadErrorTest, NamesTheObjectAndTheField) {
  const BadWidget& c = GetParam();
  auto errors = TryLoad(std::string(R"({ "objects": [ { "name": "W", "components": [ )") +
                        c.component + " ] } ] }");
  // Exactly one error, so a bad field is not reported twice or under another name.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].objectPath, "/W");
  EXPECT_EQ(errors[0].field, c.field);
  EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
}

INSTANTIATE_TEST_SUITE_P(Widgets, WidgetLoadErrorTest,
                         testing::Values(BadWidget{R"({ "type": "Image", "sprite": "whyte" })",
                                                   "Image.sprite", "unknown sprite 'whyte'"},
                                         BadWidget{R"({ "type": "RawImage", "texture": 3 })",
                                                   "RawImage.texture", "texture"},
                                         BadWidget{R"({ "type": "Image", "fillAmount": "full" })",
                                                   "Image.fillAmount", "number"},
                                         BadWidget{R"({ "type": "CanvasGroup", "opacity": 1 })",
                                                   "CanvasGroup.opacity", "unknown field"},
                                         BadWidget{R"({ "type": "RectLayout", "size": [10] })",
                                                   "RectLayout.size", ""}));
