/*
 * Exercises the local consent service: the status it keeps on disk, the scripted failures, the
 * form on screen and the decision by geography. The service answers at the end of a frame, so the
 * helpers start a request, run one frame and only then read the result. Open's second argument
 * picks the mode: with false the service keeps the status it was told, with true an update works
 * it out from the request's geography.
 */
#include "platform/sdk/LocalConsent.h"

#include <fstream>

#include "platform/input/Input.h"
#include "platform/runtime/Log.h"
#include "support/ServicesScene.h"

namespace {
class LocalConsentTest : public ServicesScene {
protected:
  // The service's answers, delivered at the end of the frame.
  std::optional<FormError> Update(DebugGeography geography = DebugGeography::EEA) {
    ConsentRequestParameters request;
    request.debugSettings.debugGeography = geography;
    // Starts as an error, so a callback that never runs shows up as a failure and not as the empty
    // optional that means success.
    std::optional<FormError> result{FormError{-1, "no answer"}};
    Consent().Update(request, [&](const std::optional<FormError>& e) { result = e; });
    Frames(1);
    return result;
  }
  std::shared_ptr<ConsentForm> LoadForm(std::optional<FormError>* error = nullptr) {
    std::shared_ptr<ConsentForm> form;
    Consent().LoadForm([&](std::shared_ptr<ConsentForm> f, const std::optional<FormError>& e) {
      form = std::move(f);
      if (error) *error = e;
    });
    // The callback writes to locals by reference, so the frame has to run before this function
    // returns.
    Frames(1);
    return form;
  }
};

TEST_F(LocalConsentTest, StatusIsKeptAcrossRuns) {
  Consent().SetStatus(ConsentStatus::Obtained);
  Consent().Open(userDataDir(), false);
  EXPECT_EQ(Consent().status(), ConsentStatus::Obtained);
  // A folder without a status file starts at Unknown, so the status belongs to the folder and not
  // to the process.
  Consent().Open(userDataDir() / "elsewhere", false);
  EXPECT_EQ(Consent().status(), ConsentStatus::Unknown);
}

TEST_F(LocalConsentTest, DamagedStatusFileAsksAgain) {
  // Well-formed JSON with an unknown status word, so it is the value that gets rejected, not the
  // syntax.
  std::ofstream(userDataDir() / "consent.json") << R"({"status": "maybe"})";
  Consent().Open(userDataDir(), false);
  EXPECT_EQ(Consent().status(), ConsentStatus::Unknown);
  EXPECT_TRUE(Debug::Contains("consent.json: not a consent status file"));
}

TEST_F(LocalConsentTest, ScriptedServiceKeepsWhatItWasTold) {
  Consent().SetStatus(ConsentStatus::Required);
  EXPECT_EQ(Update(), std::nullopt);
  EXPECT_EQ(Consent().status(), ConsentStatus::Required);
  EXPECT_FALSE(Consent().isConsentFormAvailable());

  Consent().FailNext(ConsentStep::Update);
  EXPECT_TRUE(Update().has_value());
  EXPECT_EQ(Update(), std::nullopt) << "a failure is for the next call only";

  std::optional<FormError> error;
  EXPECT_FALSE(LoadForm(&error));
  EXPECT_TRUE(error.has_value()) << "no form was made available";
  Consent().SetFormAvailable(true);
  Consent().FailNext(ConsentStep::Load);
  EXPECT_FALSE(LoadForm(&error));
  EXPECT_TRUE(LoadForm(&error));
  EXPECT_FALSE(error.has_value());
}

TEST_F(LocalConsentTest, FormStaysUntilAnswered) {
  Consent().SetStatus(ConsentStatus::Required);
  Consent().SetFormAvailable(true);
  auto form = LoadForm();
  ASSERT_TRUE(form);
  int dismissed = 0;
  // Success adds 1 and an error adds 100, so one number shows both count and outcome: two clean
  // dismissals give 2, one failure among them 101.
  form->Show([&](const std::optional<FormError>& e) { dismissed += e ? 100 : 1; });
  Advance(10);
  EXPECT_TRUE(Consent().formOnScreen());
  EXPECT_TRUE(Active("/ConsentForm"));
  // The key stays down until the end of the test. It reads as up while the form covers the game
  // and as down once the form is gone.
  Input::SetKey(KeyCode::Escape, true);
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape)) << "the form covers the game";

  Call("/ConsentForm", "ConsentScreen.Decline");
  Frames(1);
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(Consent().status(), ConsentStatus::Required) << "declining obtains nothing";
  EXPECT_FALSE(Exists("/ConsentForm"));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));

  // The same form object can be shown again after it was dismissed.
  form->Show([&](const std::optional<FormError>& e) { dismissed += e ? 100 : 1; });
  EXPECT_TRUE(Consent().Answer(true));
  EXPECT_FALSE(Consent().Answer(true)) << "nothing left to answer";
  Frames(1);
  EXPECT_EQ(dismissed, 2);
  Consent().Open(userDataDir(), false);
  EXPECT_EQ(Consent().status(), ConsentStatus::Obtained);
}

TEST_F(LocalConsentTest, FormFailsToShowWhenTold) {
  Consent().SetFormAvailable(true);
  auto form = LoadForm();
  Consent().FailNext(ConsentStep::Show);
  std::optional<FormError> error;
  form->Show([&](const std::optional<FormError>& e) { error = e; });
  Frames(1);
  EXPECT_TRUE(error.has_value());
  EXPECT_FALSE(Consent().formOnScreen());
}

TEST_F(LocalConsentTest, PlayedServiceDecidesByGeography) {
  Consent().Open(userDataDir(), true);
  EXPECT_EQ(Update(DebugGeography::EEA), std::nullopt);
  EXPECT_EQ(Consent().status(), ConsentStatus::Required);
  EXPECT_TRUE(Consent().isConsentFormAvailable());

  // A new folder keeps the Required status of the first half out of this one.
  Consent().Open(userDataDir() / "other", true);
  Update(DebugGeography::NotEEA);
  EXPECT_EQ(Consent().status(), ConsentStatus::NotRequired);
  EXPECT_FALSE(Consent().isConsentFormAvailable());
}
}  // namespace
