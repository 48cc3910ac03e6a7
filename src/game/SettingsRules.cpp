/*
 * Tests each build setting that is present against one row of a table: its name, a predicate for
 * the value and a phrase for the message. Check looks up each row's setting, runs the predicate
 * and reports the expected form beside the actual value as JSON. The predicates test the value's
 * type first, so a value of the wrong type fails before its content is read.
 */
#include "game/SettingsRules.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/runtime/Settings.h"
#include "platform/system/WebAddress.h"

namespace {
// What a setting must hold: `valid` says whether the value does, `expected` says what it is.
struct Rule {
  const char* name;
  const char* expected;
  bool (*valid)(const Value& v);
};

// Rejects empty text and ASCII control characters; bytes from 0x80 up pass, so UTF-8 names are
// accepted.
bool IsPlainText(const std::string& s) {
  return !s.empty() &&
         std::none_of(s.begin(), s.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// Dot-separated parts of letters, digits, and `extra`, each part starting as `first` allows.
bool IsDotted(const std::string& s, int minimumParts, const char* extra, int (*first)(int)) {
  int parts = 0;
  size_t start = 0;
  // The `<=` matters: after "com." start equals the size, and one more round finds the empty last
  // part and fails. An empty string fails the same way, while "com.game" ends with start at 9,
  // past its size of 8.
  while (start <= s.size()) {
    size_t end = std::min(s.find('.', start), s.size());
    std::string_view part(s.data() + start, end - start);
    if (part.empty() || !first(static_cast<unsigned char>(part.front())) ||
        !std::all_of(part.begin(), part.end(),
                     [&](unsigned char c) { return std::isalnum(c) || std::strchr(extra, c); }))
      return false;
    ++parts;
    start = end + 1;
  }
  return parts >= minimumParts;
}

bool Text(const Value& v) {
  return v.isString() && IsPlainText(v.asString());
}
bool Identifier(const Value& v) {
  // Needs two parts that each start with a letter: "com.game" passes, "game" and "com.2game" do
  // not.
  return v.isString() && IsDotted(v.asString(), 2, "_", std::isalpha);
}
bool Host(const Value& v) {
  // 253 characters is the longest a DNS name can be in text form; one part is enough, so
  // "localhost" passes.
  return v.isString() && v.asString().size() <= 253 && IsDotted(v.asString(), 1, "-", std::isalnum);
}
bool Address(const Value& v) {
  return v.isString() && IsWebAddress(v.asString());
}
bool DeviceId(const Value& v) {
  const std::string* s = v.isString() ? &v.asString() : nullptr;
  return s && (s->empty() ||
               (s->size() == 32 && std::all_of(s->begin(), s->end(),
                                               [](unsigned char c) { return std::isxdigit(c); })));
}
bool Switch(const Value& v) {
  return v.isBool();
}
bool Seconds(const Value& v) {
  // Both ends are allowed, so 0 means no wait.
  return v.isNumber() && v.asNumber() >= 0 && v.asNumber() <= 3600;
}
bool Revenue(const Value& v) {
  return v.isNumber() && v.asNumber() >= 0 && v.asNumber() <= 1000;
}

// scenes.first and scenes.modeSelection must name scenes: the scene graph rules check them.
constexpr Rule kRules[] = {
    {"app.identifier", "an application identifier such as \"com.example.game\"", Identifier},
    {"app.storeHost", "a host name such as \"play.example.com\"", Host},
    {"app.privacyPolicyUrl", "an http or https address", Address},
    {"analytics.adPlatform", "a name", Text},
    {"consent.testDeviceId", "32 hexadecimal digits, or \"\" for none", DeviceId},
    {"sdk.manualInit", "true or false", Switch},
    {"ads.networkName", "a name", Text},
    {"ads.loadSeconds", "seconds from 0 to 3600", Seconds},
    {"ads.fill", "true or false", Switch},
    {"ads.rewardSeconds", "seconds from 0 to 3600", Seconds},
    {"ads.revenue", "US dollars from 0 to 1000", Revenue},
    {"scenes.first", "a scene name", Text},
    {"scenes.modeSelection", "a scene name", Text},
};
}  // namespace

void SettingsRules::Check(const std::filesystem::path& file, DataProblems& problems) {
  for (const Rule& rule : kRules) {
    const Value* v = Settings::Find(rule.name);
    // A setting that isn't given has no value to judge and is skipped.
    if (v && !rule.valid(*v))
      problems.Add(file.string(), "", rule.name,
                   std::string("expected ") + rule.expected + ", got " + v->ToJson());
  }
}
