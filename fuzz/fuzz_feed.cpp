// The cross-promotion feed: each input is the downloaded XML a promotion panel reads, through
// the panel's own routine (parsing, the rotation, the pick and its icon download).
#include "FuzzData.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/WebRequest.h"
#include "services/CrossPromo.h"

namespace {
constexpr const char* kFeedUrl = "https://feeds.example.com/web.xml";
constexpr const char* kPanel = R"({ "objects": [ { "name": "Promo", "components": [
    { "type": "CanvasGroup" },
    { "type": "CrossPromo", "XMLUrlWeb": "https://feeds.example.com/web.xml",
      "promoImage": "/Promo/Icon" } ],
  "children": [ { "name": "Icon", "components": [ { "type": "RawImage" } ] } ] } ] })";

std::string feed;

CrossPromo& Panel() {
  static CrossPromo* panel = [] {
    const std::string scene = kPanel;
    auto file =
        FuzzData::Write("promo.json", reinterpret_cast<const uint8_t*>(scene.data()), scene.size());
    Runtime::Get().LoadSceneFile(file, "Promo");
    // Only the feed answers; every icon address is unreachable.
    WebRequest::SetResponder([](const std::string& url) -> std::optional<WebRequest::Response> {
      if (url != kFeedUrl) return std::nullopt;
      return WebRequest::Response::Body(feed);
    });
    return Runtime::Get().FindPath("/Promo")->GetComponent<CrossPromo>();
  }();
  return *panel;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CrossPromo& panel = Panel();
  FuzzData::Write("feed.xml", data, size);
  feed.assign(reinterpret_cast<const char*>(data), size);
  panel.StopAllCoroutines();
  panel.StartCoroutine("GetFeed");
  // The feed arrives, is read, and the icon download fails.
  for (int frame = 0; frame < 4; ++frame) Runtime::Get().Frame(1.0 / 60);
  return 0;
}
