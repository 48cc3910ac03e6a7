// MenuTest.h — what the menu tests share: the services every screen reaches through their
// Instance references, the clicks heard, and the scene loaded last.
#pragma once
#include <algorithm>
#include <string>

#include "platform/media/AudioOutput.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/system/WebRequest.h"
#include "support/SceneTest.h"

class MenuTest : public SceneTestBase {
protected:
  // The main menu's promotion feed never reaches the network from a test.
  void SetUp() override {
    SceneTestBase::SetUp();
    WebRequest::SetResponder([](const std::string&) { return std::nullopt; });
  }
  void TearDown() override {
    WebRequest::SetResponder({});
    SceneTestBase::TearDown();
  }
  // The facade and the shop as the consent scene leaves them, their SDKs initialized.
  void LoadServices() {
    LoadFixture("menus/fixtures/services.json");
    Frames(2);
  }
  // A real scene of the game, by name, with the services already running.
  void LoadScene(const std::string& name) {
    for (const auto& e : Runtime::Get().LoadScene(name)) ADD_FAILURE() << e.ToString();
  }
  static int Clicks() {
    const auto& heard = AudioOutput::Heard();
    return int(std::count_if(heard.begin(), heard.end(),
                             [](const HeardSound& s) { return s.clip == "click"; }));
  }
  // A log line that reads exactly `text`.
  static bool Logged(const std::string& text) {
    const auto& lines = Debug::Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.text == text; });
  }
  static std::string Scene() { return Runtime::Get().activeSceneName(); }
  static LocalAdNetwork& Ads() { return LocalAdNetwork::Get(); }
};
