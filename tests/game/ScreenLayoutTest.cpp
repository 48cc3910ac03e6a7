#include <algorithm>
#include <map>
#include <vector>

#include "menus/ModeManager.h"
#include "platform/input/OnScreenControls.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Card.h"
#include "platform/ui/RectLayout.h"
#include "support/SceneTest.h"

// Every screen of the game at the window shapes of phones and tablets: each control lies on
// the screen, and no two controls that show together cover one another.
namespace {
struct Shape {
  const char* name;
  float width, height;
};
constexpr Shape kShapes[] = {{"16:9", 1280, 720}, {"19.5:9", 1560, 720}, {"4:3", 960, 720}};

struct Control {
  std::string path;
  ScreenRect rect;
};

// The card a control sits on, or nullptr for the screen's own layer.
const GameObject* CardOf(const GameObject* o) {
  for (Transform* t = o->transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Card>()) return t->gameObject();
  return nullptr;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void Collect(GameObject* o, std::map<const GameObject*, std::vector<Control>>& layers) {
  auto* layout = o->GetComponent<RectLayout>();
  Transform* parent = o->transform()->parent();
  bool drive = parent && parent->gameObject()->GetComponent<OnScreenControls>();
  if (layout && (o->GetComponent<Button>() || drive)) {
    const GameObject* card = CardOf(o);
    // A card's controls show together; on the screen's layer only what is shown now.
    if (card || o->activeInHierarchy()) layers[card].push_back({o->Path(), layout->screenRect()});
  }
  for (Transform* child : o->transform()->children()) Collect(child->gameObject(), layers);
}
}  // namespace

class ScreenLayout : public SceneTest<const char*> {};
class ScreenLayoutAnchors : public SceneTestBase {
protected:
  // A layout anchored to the top right corner, and a strip stretched along the bottom.
  void LoadCornerAndStrip() {
    Load(R"({ "objects": [
      { "name": "Corner", "components": [ { "type": "RectLayout", "anchor": [1, 1],
          "offset": [-50, -40], "size": [80, 60] } ] },
      { "name": "Strip", "components": [ { "type": "RectLayout", "anchor": [0.5, 0],
          "offset": [0, 90], "size": [0, 180], "stretch": [1, 0] } ] },
      { "name": "Tint", "components": [ { "type": "RectLayout", "size": [0, 0],
          "stretch": [1, 1], "wholeScreen": true } ] } ] })");
  }
  ScreenRect rect(const char* path) { return Find(path)->GetComponent<RectLayout>()->screenRect(); }
};

TEST_P(ScreenLayout, EveryControlOnScreenAndNoneCoveringAnother) {
  ModeManager::modeNo = 1;
  ASSERT_TRUE(Runtime::Get().LoadScene(GetParam()).empty());
  Frames(3);
  for (const Shape& shape : kShapes) {
    RectLayout::FitWindow(shape.width, shape.height);
    Vector2 screen = RectLayout::ScreenSize();
    std::map<const GameObject*, std::vector<Control>> layers;
    for (GameObject* root : Runtime::Get().roots()) Collect(root, layers);
    ASSERT_FALSE(layers.empty()) << "no control found";
    for (const auto& [card, controls] : layers) {
      for (size_t i = 0; i < controls.size(); ++i) {
        const ScreenRect& r = controls[i].rect;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= screen.x && r.y + r.height <= screen.y)
            << shape.name << ": " << controls[i].path << " lies off the screen";
        for (size_t j = i + 1; j < controls.size(); ++j)
          EXPECT_FALSE(Overlap(r, controls[j].rect))
              << shape.name << ": " << controls[i].path << " covers " << controls[j].path;
      }
    }
  }
  RectLayout::FitWindow(RectLayout::kScreenSize.x, RectLayout::kScreenSize.y);
}

// A layout anchored to an edge stays at that edge whatever the window's shape; one that
// stretches spans the screen.
TEST_F(ScreenLayoutAnchors, FollowTheEdgesOfAWideOrTallScreen) {
  LoadCornerAndStrip();
  RectLayout::FitWindow(2340, 1080);  // 19.5:9, at 1.5 times the reference
  EXPECT_EQ(RectLayout::ScreenSize(), (Vector2{1560, 720}));
  EXPECT_FLOAT_EQ(rect("/Corner").x, 1560 - 90);
  EXPECT_FLOAT_EQ(rect("/Strip").width, 1560);
  RectLayout::FitWindow(1024, 768);  // 4:3
  EXPECT_EQ(RectLayout::ScreenSize(), (Vector2{1280, 960}));
  EXPECT_FLOAT_EQ(rect("/Corner").y, 960 - 70);
  EXPECT_FLOAT_EQ(rect("/Strip").width, 1280);
  RectLayout::FitWindow(RectLayout::kScreenSize.x, RectLayout::kScreenSize.y);
}

// A notch's margins: the layouts fit what is left, the reference scale kept along its shorter
// side; margins that leave too little, or run negative, are refused.
TEST_F(ScreenLayoutAnchors, KeepClearOfTheMarginsAPhoneAsksFor) {
  LoadCornerAndStrip();
  RectLayout::FitWindow(2400, 1080);
  ASSERT_TRUE(RectLayout::KeepClear({120, 0, 90, 0}));  // window pixels, at 1.5 a layout pixel
  EXPECT_EQ(RectLayout::ScreenSize(), (Vector2{1600, 720}));
  EXPECT_FLOAT_EQ(rect("/Corner").x + 90, 1600 - 60);
  EXPECT_FLOAT_EQ(rect("/Strip").x, 80);
  EXPECT_FLOAT_EQ(rect("/Strip").width, 1600 - 80 - 60);
  ScreenRect tint = rect("/Tint");  // a menu's tint covers the notch's strip too
  EXPECT_EQ((std::vector<float>{tint.x, tint.y, tint.width, tint.height}),
            (std::vector<float>{0, 0, 1600, 720}));

  RectLayout::FitWindow(1920, 1080);
  ASSERT_TRUE(RectLayout::KeepClear({0, 108, 0, 0}));  // a notch at the top: a smaller scale
  EXPECT_FLOAT_EQ(RectLayout::ScreenSize().y, 800);
  EXPECT_FLOAT_EQ(rect("/Corner").y + 70, 720);

  EXPECT_FALSE(RectLayout::KeepClear({-1, 0, 0, 0}));
  EXPECT_FALSE(RectLayout::KeepClear({900, 0, 600, 0}));  // a fifth of the width left
  EXPECT_FLOAT_EQ(rect("/Corner").y + 70, 720) << "refused margins change nothing";
  ASSERT_TRUE(RectLayout::KeepClear({}));
  RectLayout::FitWindow(RectLayout::kScreenSize.x, RectLayout::kScreenSize.y);
  EXPECT_FLOAT_EQ(rect("/Strip").width, 1280);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenLayout,
                         testing::Values("Consent", "MainMenu", "ModeSelection",
                                         "CharacterSelection", "LevelSelection", "GamePlay",
                                         "GamePlayMain"));
