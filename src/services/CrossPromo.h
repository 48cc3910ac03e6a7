// CrossPromo.h — one icon advertising another game of the maker, from a downloaded XML feed.
// Each time the feed is read the rotation moves on to the next promoted game, across every
// screen that carries the component; this game itself is skipped.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/system/XmlNode.h"
#include "platform/ui/RawImage.h"

class CanvasGroup;
class WebRequest;

class CrossPromo : public Behaviour {
public:
  std::string thumbURL;  // icon of the promoted game shown
  std::string link;      // its page
  std::string XMLUrlIOS;
  std::string XMLUrlWeb;
  std::string XMLUrlAndroid;
  ObjectRef<RawImage> promoImage;
  int countAds = 3;                           // promoted games in the rotation
  static inline double pickGame = 0;          // the game picked last, by every CrossPromo
  static constexpr int kMostIconSide = 1024;  // a larger icon is not decoded

  // Reads the count; false when a "count" element has no valid "id".
  bool ProcessGamesCount(const std::vector<XmlNode>& nodes);
  void ProcessGames(const std::vector<XmlNode>& nodes);
  void PromoGameLink();  // the icon's button

  static void Describe(TypeBuilder<CrossPromo>& t) {
    t.Field<&CrossPromo::thumbURL>("thumbURL")
        .Field<&CrossPromo::link>("link")
        .Field<&CrossPromo::XMLUrlIOS>("XMLUrlIOS")
        .Field<&CrossPromo::XMLUrlWeb>("XMLUrlWeb")
        .Field<&CrossPromo::XMLUrlAndroid>("XMLUrlAndroid")
        .Field<&CrossPromo::promoImage>("promoImage")
        .Field<&CrossPromo::countAds>("countAds")
        .Method<&CrossPromo::PromoGameLink>("PromoGameLink")
        .Routine<&CrossPromo::GetFeed>("GetFeed")
        .Routine<&CrossPromo::setThumb>("setThumb");
  }

protected:
  void Start() override { StartCoroutine("GetFeed"); }

private:
  Routine GetFeed();
  Routine setThumb();
  void SetShown(bool shown);
  void FeedError(const std::string& what);

  std::string feedUrl_;        // the address read last, for error lines
  int selfLinkRefetches_ = 0;  // feeds fetched again in a row because the pick was this game
  std::weak_ptr<WebRequest> iconDownload_;  // the one icon download in flight, if any
};
