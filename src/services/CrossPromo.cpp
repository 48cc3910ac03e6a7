#include "services/CrossPromo.h"

#include <charconv>
#include <limits>
#include <optional>

#include "platform/runtime/Log.h"
#include "platform/system/Application.h"
#include "platform/system/WebRequest.h"
#include "platform/system/XmlDocument.h"
#include "platform/ui/CanvasGroup.h"

namespace {
// Waits for a download. A named awaitable: g++ 12 can destroy a temporary awaitable's captures
// twice, which would release the request early.
Routine Download(std::shared_ptr<WebRequest> request) {
  WaitUntil done([r = request.get()] { return r->isDone(); });
  co_await done;
}

// A 16-bit decimal integer, with an optional sign and surrounding blanks.
std::optional<int> ParseId(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  size_t first = text->find_first_not_of(" \t\r\n");
  size_t last = text->find_last_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  std::string_view digits(text->data() + first, last - first + 1);
  if (digits.front() == '+') digits.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size() ||
      value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
    return std::nullopt;
  return value;
}
}  // namespace

void CrossPromo::SetShown(bool shown) {
  auto* group = GetComponent<CanvasGroup>();
  if (!group) throw MissingReferenceException("the panel has no CanvasGroup to show or hide");
  group->setAlpha(shown ? 1.0f : 0.0f);
}

void CrossPromo::FeedError(const std::string& what) {
  Debug::LogError("cross-promotion feed " + feedUrl_ + ": " + what);
}

Routine CrossPromo::GetFeed() {
  SetShown(false);
  switch (Application::platform()) {
    case RuntimePlatform::Android:
      feedUrl_ = XMLUrlAndroid;
      break;
    case RuntimePlatform::IPhonePlayer:
      feedUrl_ = XMLUrlIOS;
      break;
    default:
      feedUrl_ = XMLUrlWeb;
  }
  auto request = WebRequest::Get(feedUrl_);
  co_await Download(request);
  if (!request->error().empty()) {
    Debug::Log("ICON ERROR: " + request->error());
    co_return;
  }
  XmlDocument feed;
  if (!feed.Load(request->text())) {
    FeedError("not well-formed XML: " + feed.error());
    co_return;
  }
  if (ProcessGamesCount(feed.SelectNodes("games/count")))
    ProcessGames(feed.SelectNodes("games/game"));
}

bool CrossPromo::ProcessGamesCount(const std::vector<XmlNode>& nodes) {
  for (const XmlNode& node : nodes) {
    auto count = ParseId(node.attribute("id"));
    if (!count) {
      FeedError("a \"count\" element has no 16-bit \"id\"");
      return false;
    }
    countAds = *count;
  }
  return true;
}

void CrossPromo::ProcessGames(const std::vector<XmlNode>& nodes) {
  pickGame = pickGame < countAds ? pickGame + 1 : 1;
  bool picked = false;
  for (const XmlNode& node : nodes) {
    auto id = ParseId(node.attribute("id"));
    if (!id) {
      FeedError("a \"game\" element has no 16-bit \"id\"");
      return;
    }
    if (*id != pickGame) continue;
    auto thumb = node.childText("thumbURL");
    auto page = node.childText("Link");
    if (!thumb || !page) {
      FeedError("game " + std::to_string(*id) + " lacks its \"thumbURL\" or \"Link\"");
      return;
    }
    thumbURL = *thumb;
    link = *page;
    const std::string& self = Application::identifier();
    if (!self.empty() && link.find(self) != std::string::npos) {
      Debug::Log("ICON name matched");
      // A feed that promotes only this game would be fetched again without end.
      if (selfLinkRefetches_ >= countAds) {
        FeedError("every promoted game is this game; the feed is not fetched again");
        return;
      }
      ++selfLinkRefetches_;
      StartCoroutine("GetFeed");
      return;
    }
    selfLinkRefetches_ = 0;
    picked = true;
  }
  // However many entries match, the last one is shown and one icon downloads at a time: one
  // in flight fetches the newest pick once it is through.
  if (!picked) return;
  Debug::Log("starting thumb setting : " + thumbURL);
  if (iconDownload_.expired()) StartCoroutine("setThumb");
}

Routine CrossPromo::setThumb() {
  std::shared_ptr<WebRequest> request;
  do {
    request = WebRequest::Get(thumbURL);
    iconDownload_ = request;
    co_await Download(request);
  } while (request->url() != thumbURL);
  if (request->downloadProgress() != 1.0f) co_return;
  const auto& image = request->Texture(kMostIconSide);
  if (!image) {
    Debug::LogError("cross-promotion icon " + request->url() + ": " + request->error());
    co_return;
  }
  promoImage->SetTexture(
      Texture::FromPixels(request->url(), image->width, image->height, image->rgba));
  SetShown(true);
}

void CrossPromo::PromoGameLink() {
  // A hidden panel still lies under the player's finger, and before its first feed it shows
  // no game: a tap then opens nothing.
  auto* group = GetComponent<CanvasGroup>();
  if (link.empty() || (group && group->alpha() < 1.0f)) return;
  Application::OpenURL(link);
  selfLinkRefetches_ = 0;
  StartCoroutine("GetFeed");
}
