// ServicesScene.h — the service tests' fixture: a fresh process with the simulated services
// as scripts have them, callbacks delivered at each frame's end, settings put back afterwards.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/runtime/Settings.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/sdk/LocalAnalytics.h"
#include "platform/sdk/LocalConsent.h"
#include "platform/system/Application.h"
#include "platform/system/WebRequest.h"
#include "support/SceneTest.h"

class ServicesScene : public SceneTestBase {
protected:
  void TearDown() override {
    WebRequest::SetResponder({});
    LocalAdNetwork::Get().Reset(false);
    Settings::Load(Runtime::Get().dataDir() / "settings.json");
    SceneTestBase::TearDown();
  }

  static LocalAdNetwork& Ads() { return LocalAdNetwork::Get(); }
  static LocalConsent& Consent() { return LocalConsent::Get(); }

  // Names of the analytics events logged so far, in order.
  static std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& e : LocalAnalytics::Get().events()) names.push_back(e.name);
    return names;
  }

  // Downloads answered from this table; anything else fails as unreachable.
  void Serve(const std::string& url, const std::string& body) {
    answers_[url] = WebRequest::Response::Body(body);
    InstallAnswers();
  }
  void FailDownload(const std::string& url, const std::string& error) {
    answers_[url] = WebRequest::Response::Failure(error);
    InstallAnswers();
  }
  int Requests(const std::string& url) { return requests_[url]; }

private:
  void InstallAnswers() {
    WebRequest::SetResponder([this](const std::string& url) -> std::optional<WebRequest::Response> {
      ++requests_[url];
      auto it = answers_.find(url);
      if (it == answers_.end()) return std::nullopt;
      return it->second;
    });
  }
  std::map<std::string, WebRequest::Response> answers_;
  std::map<std::string, int> requests_;
};
