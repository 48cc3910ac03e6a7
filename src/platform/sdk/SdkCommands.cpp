/*
 * Turns script lines into calls on the simulated services and checks of their state. Register ties
 * each command name to a handler, which reads the subcommand from word 1 and its arguments from
 * the words after it. A line that is malformed or cannot apply throws ScriptError, while a check
 * hands its result, the expected text and the actual text to line.Expect. Net and Http also store
 * their settings in one shared ScriptedWorld, which InstallScriptedWorld connects to downloads and
 * reachability.
 */
#include "platform/sdk/SdkCommands.h"

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "platform/runtime/Runtime.h"
#include "platform/script/ScriptDriver.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/sdk/LocalAnalytics.h"
#include "platform/sdk/LocalConsent.h"
#include "platform/system/Application.h"
#include "platform/system/WebRequest.h"

namespace {
// The outside world of a scripted run; it outlives restarts, as the machine's network would.
struct ScriptedWorld {
  // Keyed by the exact address. A later serve or fail for the same address replaces the earlier
  // answer, and an answer stays after it has been used.
  std::map<std::string, WebRequest::Response, std::less<>> answers;
  // Empty until the first net command; while it is empty, the machine's real network interfaces
  // decide.
  std::optional<bool> reachable;
};
ScriptedWorld& world() {
  static ScriptedWorld w;
  return w;
}

// Reads word i as a slot name. An unknown name throws, so callers can use the result without a
// check.
AdSlot Slot(const ScriptLine& line, size_t i) {
  auto slot = kAdSlotNames.Parse(line.Word(i));
  if (!slot)
    throw ScriptError("interstitial, rewarded, appopen or loading, not '" + line.Word(i) + "'");
  return *slot;
}

std::string Yes(bool b) {
  return b ? "true" : "false";
}

void Ads(ScriptLine& line) {
  LocalAdNetwork& ads = LocalAdNetwork::Get();
  const std::string& sub = line.Word(1);
  if (sub == "ready") {
    ads.SetReady(Slot(line, 2), line.Bool(3));
  } else if (sub == "fail-load") {
    // FailLoad, Close, Reward and CompleteInitialization return false when they find nothing to
    // act on. Each false becomes an error, so a script that is out of step with the game does not
    // pass unnoticed.
    if (!ads.FailLoad(Slot(line, 2)))
      throw ScriptError("no load of " + line.Word(2) + " is waiting to fail");
  } else if (sub == "close") {
    if (!ads.Close()) throw ScriptError("no advertisement is on screen");
  } else if (sub == "reward") {
    if (!ads.Reward()) throw ScriptError("no rewarded advertisement is on screen");
  } else if (sub == "init") {
    const std::string& which = line.Word(2);
    if (which != "banner" && which != "mediation")
      throw ScriptError("ads init banner|mediation, not '" + which + "'");
    if (!ads.CompleteInitialization(which == "banner" ? AdSdk::Banner : AdSdk::Mediation))
      throw ScriptError("the " + which + " SDK is not waiting to initialize");
  } else if (sub == "expect-showing") {
    auto on = ads.showing();
    std::string got = on ? std::string(kAdSlotNames.Name(*on)) : "none";
    // Called only for its error: a misspelt slot name would otherwise look like an ordinary
    // mismatch. The word "none" skips it, since it stands for an empty screen.
    if (line.Word(2) != "none") Slot(line, 2);
    line.Expect(got == line.Word(2), line.Word(2), got);
  } else if (sub == "expect-banner") {
    const std::string& which = line.Word(2);
    if (which != "standard" && which != "rect")
      throw ScriptError("ads expect-banner standard|rect, not '" + which + "'");
    bool got = ads.IsBannerOnScreen(which == "standard");
    line.Expect(got == line.Bool(3), line.Word(3), Yes(got));
  } else if (sub == "expect-banner-taps") {
    const std::string& which = line.Word(2);
    if (which != "standard" && which != "rect")
      throw ScriptError("ads expect-banner-taps standard|rect N, not '" + which + "'");
    int got = ads.bannerTaps(which == "standard");
    line.Expect(got == line.Number(3), line.Word(3), std::to_string(got));
  } else if (sub == "expect-loads") {
    int got = ads.loads(Slot(line, 2));
    line.Expect(got == line.Number(3), line.Word(3), std::to_string(got));
  } else {
    throw ScriptError(
        "ads ready|fail-load|close|reward|init|expect-showing|expect-banner|"
        "expect-banner-taps|expect-loads, not '" +
        sub + "'");
  }
}

void Consent(ScriptLine& line) {
  LocalConsent& consent = LocalConsent::Get();
  const std::string& sub = line.Word(1);
  if (sub == "status") {
    auto status = kConsentStatusNames.Parse(line.Word(2));
    if (!status)
      throw ScriptError("unknown, required, not-required or obtained, not '" + line.Word(2) + "'");
    consent.SetStatus(*status);
  } else if (sub == "form-available") {
    consent.SetFormAvailable(line.Bool(2));
  } else if (sub == "fail") {
    const std::string& step = line.Word(2);
    if (step == "update")
      consent.FailNext(ConsentStep::Update);
    else if (step == "load")
      consent.FailNext(ConsentStep::Load);
    else if (step == "show")
      consent.FailNext(ConsentStep::Show);
    else
      throw ScriptError("consent fail update|load|show, not '" + step + "'");
  } else if (sub == "answer") {
    const std::string& answer = line.Word(2);
    if (answer != "obtained" && answer != "declined")
      throw ScriptError("consent answer obtained|declined, not '" + answer + "'");
    if (!consent.Answer(answer == "obtained")) throw ScriptError("no consent form is on screen");
  } else if (sub == "expect-form") {
    bool got = consent.formOnScreen();
    line.Expect(got == line.Bool(2), line.Word(2), Yes(got));
  } else {
    throw ScriptError("consent status|form-available|fail|answer|expect-form, not '" + sub + "'");
  }
}

void Net(ScriptLine& line) {
  if (line.Word(1) != "reachable") throw ScriptError("net reachable true|false");
  // Stored as well as applied, because Application::Reset drops the override and
  // InstallScriptedWorld has to put it back.
  world().reachable = line.Bool(2);
  Application::SetReachabilityOverride(world().reachable);
}

void Http(ScriptLine& line) {
  const std::string& sub = line.Word(1);
  const std::string& url = line.Word(2);
  if (sub == "serve") {
    // A relative name is looked up in line.folder; an absolute one replaces the folder, as the
    // path operator / does.
    std::filesystem::path file = line.folder / line.Word(3);
    std::error_code error;
    // A device or a pipe could be read for ever.
    if (!std::filesystem::is_regular_file(file, error))
      throw ScriptError("cannot read '" + file.string() + "': not a file");
    // If the size cannot be read, file_size returns the largest value of its type, so the limit
    // below stops that case too, before a buffer is allocated.
    auto size = std::filesystem::file_size(file, error);
    if (size > WebRequest::kMaxBodyBytes)
      throw ScriptError("'" + file.string() + "' is larger than a download may be (32 MiB)");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError("cannot read '" + file.string() + "'");
    std::vector<unsigned char> bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size));
    // Keeps only the bytes really read, in case the file shrank after it was measured: a size of
    // 100 with 60 bytes read leaves a body of 60.
    bytes.resize(size_t(in.gcount()));
    world().answers.insert_or_assign(url, WebRequest::Response::Body(std::move(bytes)));
  } else if (sub == "fail") {
    const std::string& error = line.Word(3);
    if (error.empty()) throw ScriptError("http fail needs an error text");
    world().answers.insert_or_assign(url, WebRequest::Response::Failure(error));
  } else {
    throw ScriptError("http serve|fail, not '" + sub + "'");
  }
}

// "P=V": a text parameter equals V, a number parameter is V within 1e-4.
bool HasParameter(const AnalyticsEvent& e, const std::string& expected) {
  // Splits at the first '=', so "a=b=c" asks whether a has the value "b=c". Analytics has already
  // refused words without an '='. The first parameter with the right name settles the result.
  size_t eq = expected.find('=');
  std::string name = expected.substr(0, eq), value = expected.substr(eq + 1);
  for (const AnalyticsParameter& p : e.parameters) {
    if (p.name != name) continue;
    // The logged type picks the comparison: the text "1" differs from "1.0", while the number 1
    // matches both.
    if (auto* text = std::get_if<std::string>(&p.value)) return *text == value;
    try {
      size_t used = 0;
      // stod stops at the first character it cannot use: "12abc" gives 12 with used at 3 of 5
      // characters, so it is no match. Text that holds no number, or one out of range, throws and
      // counts as no match too.
      double d = std::stod(value, &used);
      return used == value.size() && std::abs(std::get<double>(p.value) - d) <= 1e-4;
    } catch (const std::exception&) {
      return false;
    }
  }
  return false;
}

// Writes an event for the failure messages: shop with gems at 5 becomes "shop gems=5". Numbers
// have the stream's default six significant digits, so 0.1234567 shows as 0.123457 and a small
// difference may not be visible.
std::string Describe(const AnalyticsEvent& e) {
  std::ostringstream s;
  s << e.name;
  for (const AnalyticsParameter& p : e.parameters) {
    s << " " << p.name << "=";
    std::visit([&](const auto& v) { s << v; }, p.value);
  }
  return s.str();
}

void Analytics(ScriptLine& line) {
  const std::string& sub = line.Word(1);
  if (sub == "clear") {
    LocalAnalytics::Get().ClearEvents();
    return;
  }
  if (sub != "expect" && sub != "expect-not")
    throw ScriptError("analytics expect|expect-not|clear, not '" + sub + "'");
  const std::string& name = line.Word(2);
  std::vector<std::string> wanted(line.words.begin() + 3, line.words.end());
  for (const std::string& w : wanted)
    if (w.find('=') == std::string::npos || w.front() == '=')
      throw ScriptError("a parameter is NAME=VALUE, not '" + w + "'");
  auto events = LocalAnalytics::Get().events();
  bool found = false;
  std::string logged;
  for (const AnalyticsEvent& e : events) {
    // Every event goes into the text, not just those with the wanted name, so a failed check shows
    // what was logged instead.
    logged += (logged.empty() ? "" : "; ") + Describe(e);
    if (e.name != name) continue;
    // One event must hold all the wanted parameters; extra ones do not matter, and with none
    // wanted the name is enough. Events "buy gems=1" and "buy coins=2" together do not satisfy
    // "buy gems=1 coins=2".
    bool all = true;
    for (const std::string& w : wanted) all = all && HasParameter(e, w);
    found = found || all;
  }
  std::string expected = name;
  for (const std::string& w : wanted) expected += " " + w;
  // expect-not fails only on a full match, so an event with the same name but another parameter
  // value is allowed.
  bool want = sub == "expect";
  line.Expect(found == want, (want ? "an event " : "no event ") + expected,
              logged.empty() ? "no events" : logged);
}

void App(ScriptLine& line) {
  const std::string& sub = line.Word(1);
  if (sub == "pause" || sub == "resume") {
    // Goes straight to the runtime, past AppLifecycle: its paused flag stays as it was, the store
    // is not saved, and two pauses in a row are both delivered.
    Runtime::Get().ApplicationPause(sub == "pause");
  } else if (sub == "expect-open") {
    const auto& opened = Application::openedURLs();
    // The address must match exactly; its position in the list and repeated openings do not
    // matter.
    bool got = std::find(opened.begin(), opened.end(), line.Word(2)) != opened.end();
    std::string list;
    for (const auto& u : opened) list += (list.empty() ? "" : " ") + u;
    line.Expect(got, "the address " + line.Word(2) + " opened",
                list.empty() ? "no address opened" : list);
  } else if (sub == "expect-quit") {
    line.Expect(Application::quitRequested(), "a request to quit", "none");
  } else {
    throw ScriptError("app pause|resume|expect-open|expect-quit, not '" + sub + "'");
  }
}
}  // namespace

void SdkCommands::Register() {
  ScriptDriver::Register("ads", Ads);
  ScriptDriver::Register("consent", Consent);
  ScriptDriver::Register("net", Net);
  ScriptDriver::Register("http", Http);
  ScriptDriver::Register("analytics", Analytics);
  ScriptDriver::Register("app", App);
}

void SdkCommands::InstallScriptedWorld() {
  // The lambda looks in world() at each download, so http lines that run later take effect without
  // installing it again. It returns a copy, which leaves the stored answer ready for the next
  // request.
  WebRequest::SetResponder([](const std::string& url) -> std::optional<WebRequest::Response> {
    auto it = world().answers.find(url);
    if (it == world().answers.end()) return std::nullopt;
    return it->second;
  });
  Application::SetReachabilityOverride(world().reachable);
}
