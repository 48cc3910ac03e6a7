#include "platform/system/WebAddress.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
           return lower == std::tolower(static_cast<unsigned char>(c));
         });
}

// The address must name its host itself: curl's parser would read "http:///x" as host "x".
bool HasWebSchemeAndHost(std::string_view address) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (!StartsWithNoCase(address, scheme)) continue;
    const auto rest = address.substr(scheme.size());
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
  }
  return false;
}
}  // namespace

bool IsWebAddress(std::string_view address) {
  if (!HasWebSchemeAndHost(address)) return false;
  // curl rejects spaces, control characters and malformed hosts, ports and paths.
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
  return url &&
         curl_url_set(url.get(), CURLUPART_URL, std::string(address).c_str(), 0) == CURLUE_OK;
}
