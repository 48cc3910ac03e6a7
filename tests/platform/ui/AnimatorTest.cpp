/*
 * Drives Animator through a scene fixture: parameters switch motions on, motions move a panel's
 * layout offset or an object's local position, and an inverse-kinematics pass calls the components
 * beside the animator. Tests set parameters in code or by field path, advance simulated time and
 * read back positions or the log. A second, parameterised suite feeds broken animator JSON to the
 * loader and checks which object and field the error names.
 */
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectLayout.h"
#include "support/SceneTest.h"

// Counts the inverse-kinematics passes it hears and pins the right hand in them.
class IKProbe : public Behaviour {
public:
  int passes = 0;
  // Starts at -1 because 0 is a real layer, so a pass that was never heard stays distinguishable.
  int lastLayer = -1;
  static void Describe(TypeBuilder<IKProbe>& t) { t.Field<&IKProbe::passes>("passes"); }

protected:
  void OnAnimatorIK(int layer) override {
    ++passes;
    lastLayer = layer;
    auto* a = GetComponent<Animator>();
    a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
    a->SetIKPosition(AvatarIKGoal::RightHand, {1, 2, 3});
  }
};

class AnimatorTest : public SceneTestBase {
protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    // Registered before the fixture loads, because the scene's Rider carries IKProbe components.
    Runtime::Get().types().Add<IKProbe>();
    LoadFixture("platform/ui/fixtures/animator.json");
    Frames(1);
  }
  Animator* Anim(const std::string& path) { return Find(path)->GetComponent<Animator>(); }
  // The panel's horizontal offset: -400 when slid out, 0 when in place.
  float PanelX() { return Find("/InfoPanel")->GetComponent<RectLayout>()->offset.x; }
};

TEST_F(AnimatorTest, ParametersReadFromTheSceneAndSetByCodeOrScript) {
  Animator* a = Anim("/InfoPanel");
  EXPECT_FALSE(a->GetBool("Move"));
  a->SetFloat("speed", 2.5f);
  EXPECT_FLOAT_EQ(Get<float>("/InfoPanel", "Animator.parameters.speed"), 2.5f);
  Set("/InfoPanel", "Animator.parameters.Back", true);
  EXPECT_TRUE(a->GetBool("Back"));
  EXPECT_THROW(Set("/InfoPanel", "Animator.parameters.Back", 1.0f), FieldError);  // stays a bool
}

TEST_F(AnimatorTest, AParameterItDoesNotDefineIsLoggedOnceAsAnError) {
  Debug::Clear();  // the sign's complaint, seen below
  Animator* a = Anim("/Rider");
  a->SetBool("HandUpLoop", true);
  a->SetBool("HandUpLoop", true);
  a->SetBool("speed", true);  // a float, not a bool
  int errors = 0;
  // Two errors from three bad calls: the repeated HandUpLoop counts once, and speed once. The type
  // is part of the lookup, so a float does not answer to SetBool and keeps its value.
  for (const auto& line : Debug::Lines())
    if (line.level == LogLevel::Error) ++errors;
  EXPECT_EQ(errors, 2);
  EXPECT_TRUE(Debug::Contains("Animator on /Rider has no bool parameter 'HandUpLoop'"));
  EXPECT_TRUE(Debug::Contains("has no bool parameter 'speed'"));
  EXPECT_FALSE(a->GetBool("HandUpLoop"));
  EXPECT_FLOAT_EQ(a->GetFloat("speed"), 0.0f);
}

TEST_F(AnimatorTest, APanelSlidesInOnMoveAndOutOnBack) {
  Animator* a = Anim("/InfoPanel");
  a->SetBool("Move", true);
  a->SetBool("Back", false);
  // The slide covers 400 in half a second at an even pace, so a quarter of a second leaves it at
  // -200.
  Advance(0.25);
  EXPECT_NEAR(PanelX(), -200, 1e-3);
  Advance(0.25);
  EXPECT_NEAR(PanelX(), 0, 1e-3);
  Advance(1);
  EXPECT_NEAR(PanelX(), 0, 1e-3);  // holds while Move stays true
  a->SetBool("Back", true);
  a->SetBool("Move", false);
  Advance(0.5);
  EXPECT_NEAR(PanelX(), -400, 1e-3);
  // Back is still true at this point, so it is the change of Move from false to true that starts
  // the slide, not the values by themselves.
  a->SetBool("Move", true);  // turns true again: slides in again
  Advance(0.5);
  EXPECT_NEAR(PanelX(), 0, 1e-3);
}

TEST_F(AnimatorTest, AMotionMovesTheLocalPositionAndStandsStillWithTime) {
  Set("/Door", "Animator.parameters.Open", true);
  Advance(0.5);
  EXPECT_NEAR(Find("/Door")->transform()->localPosition().y, 1.5f, 1e-3);
  // Advance still runs frames, but at scale 0 no scaled time passes for the motion.
  Time::timeScale = 0;
  Advance(1);
  EXPECT_NEAR(Find("/Door")->transform()->localPosition().y, 1.5f, 1e-3);
}

TEST_F(AnimatorTest, AUIMotionWithoutALayoutIsReportedOnce) {
  Advance(1);
  // One line in all, though the motion had SetUp's frame and then a whole second in which to
  // complain again. The object's own position must not be moved instead.
  EXPECT_EQ(Debug::Lines().size(), 1u);
  EXPECT_TRUE(
      Debug::Contains("Animator on /Sign moves a UI offset, but its object has no RectLayout"));
  EXPECT_EQ(Find("/Sign")->transform()->localPosition(), Vector3{});
}

TEST_F(AnimatorTest, TheIKPassCallsEveryComponentOfItsObjectOncePerFrame) {
  auto probes = Find("/Rider")->GetComponents<IKProbe>();
  ASSERT_EQ(probes.size(), 2u);
  // Measured from here, since SetUp has already run a frame and with it a pass.
  int before = probes[0]->passes;
  Frames(3);
  EXPECT_EQ(probes[0]->passes, before + 3);
  EXPECT_EQ(probes[1]->passes, before + 3);
  EXPECT_EQ(probes[0]->lastLayer, 0);
  Animator* a = Anim("/Rider");
  // The values a component sets during the pass can still be read after the frame, both in code
  // and as a field.
  EXPECT_FLOAT_EQ(a->GetIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
  EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::RightHand), (Vector3{1, 2, 3}));
  EXPECT_FLOAT_EQ(Get<float>("/Rider", "Animator.rightHand.positionWeight"), 1.0f);
  EXPECT_FLOAT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);
  probes[1]->setEnabled(false);
  Frames(1);
  EXPECT_EQ(probes[0]->passes, before + 4);
  EXPECT_EQ(probes[1]->passes, before + 3);  // a disabled component is not called
}

struct BadAnimator {
  // JSON members placed after the type, without the enclosing braces.
  const char* fields;
  const char* field;    // expected in the error
  const char* message;  // expected in the error
};

class AnimatorLoadErrorTest : public SceneTest<BadAnimator> {};

TEST_P(AnimatorLoadErrorTest, NamesTheObjectAndTheField) {
  const BadAnimator& c = GetParam();
  auto errors = TryLoad(std::string(R"({ "objects": [ { "name": "A", "components": [
    { "type": "Animator", )") +
                        c.fields + " } ] } ] }");
  // Exactly one error: a bad field must not set off others.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].objectPath, "/A");
  EXPECT_EQ(errors[0].field, c.field);
  EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
}

// Fields are read in the order written, and "when" is looked up among the parameters read so far;
// that is why motions placed before parameters is an error of its own. The speed case names a
// parameter that exists but is a number.
INSTANTIATE_TEST_SUITE_P(
    Animators, AnimatorLoadErrorTest,
    testing::Values(
        BadAnimator{R"("parameters": { "Move": "yes" })", "Animator.parameters.Move",
                    "a boolean or a number"},
        BadAnimator{R"("parameters": { "Move": false }, "motions": [ { "when": "Mvoe" } ])",
                    "Animator.motions[0].when", "no bool parameter 'Mvoe'"},
        BadAnimator{R"("parameters": { "speed": 0 }, "motions": [ { "when": "speed" } ])",
                    "Animator.motions[0].when", "no bool parameter 'speed'"},
        BadAnimator{R"("motions": [ { "when": "Move" } ], "parameters": { "Move": false })",
                    "Animator.motions[0].when", "before \"motions\""},
        BadAnimator{
            R"("parameters": { "Move": false }, "motions": [ { "when": "Move", "by": 1 } ])",
            "Animator.motions[0].by", "unknown field 'by'"}));
