/*
 * Keeps the application's process-wide state in one static record and asks the system for two
 * things: opening an address in the browser and finding a network interface. OpenURL checks an
 * address, records it, then logs it or starts the opener, depending on the headless flag. The
 * platform and reachability overrides win over the built-in answers for as long as they are set.
 */
#include "platform/system/Application.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/runtime/Log.h"
#include "platform/system/WebAddress.h"

// POSIX leaves it to the program to declare this; the opener inherits the environment through it.
extern char** environ;

namespace {
struct State {
  bool quitRequested = false;
  std::vector<std::string> openedURLs;
  bool headless = false;
  std::string identifier;
  std::optional<RuntimePlatform> platform;
  std::optional<bool> reachable;
  bool keepScreenOn = false;
};

State& state() {
  static State s;
  return s;
}

// A refused address may hold anything; the log keeps one line per entry.
std::string Printable(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable; control characters and DEL
    // are escaped.
    if (byte >= 0x20 && byte != 0x7f) {
      out += c;
      continue;
    }
    // Room for a backslash, an x, two hex digits and the closing NUL: a newline becomes \x0a.
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
    out += escaped;
  }
  return out;
}

// The address goes to the opener as its one argument: no shell ever reads it.
void OpenInBrowser(const std::string& url) {
  char opener[] = "xdg-open";
  // argv takes pointers to non-const characters, so both the program name and the address are
  // local copies.
  std::string argument = url;
  char* argv[] = {opener, argument.data(), nullptr};
  pid_t pid = 0;
  // The error number is the return value, not errno. Zero means the child was started, not that a
  // page opened.
  const int failure = posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ);
  if (failure != 0) {
    Debug::LogError("cannot open \"" + url + "\": " + opener + ": " + std::strerror(failure));
    return;
  }
  // Reap the opener when it ends, without holding up the frame.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

bool HasNetworkInterface() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return false;
  bool found = false;
  for (const ifaddrs* i = interfaces; i && !found; i = i->ifa_next) {
    // An interface may be listed without an address, so the pointer is tested before the family is
    // read.
    const bool hasAddress =
        i->ifa_addr && (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
    const bool up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
    // Loopback is left out because it is normally up even on a machine with no network.
    found = hasAddress && up && !(i->ifa_flags & IFF_LOOPBACK);
  }
  freeifaddrs(interfaces);
  return found;
}
}  // namespace

void Application::Quit() {
  state().quitRequested = true;
}
bool Application::quitRequested() {
  return state().quitRequested;
}

void Application::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Debug::LogError("refused to open \"" + Printable(url) +
                    "\": only http and https addresses with a host are opened");
    return;
  }
  // Recorded before the headless test, so app expect-open works in both modes; refused addresses
  // are not listed.
  state().openedURLs.push_back(url);
  if (state().headless)
    Debug::Log("OpenURL (headless): " + url);
  else
    OpenInBrowser(url);
}

const std::vector<std::string>& Application::openedURLs() {
  return state().openedURLs;
}
void Application::SetHeadless(bool headless) {
  state().headless = headless;
}

void Application::SetIdentifier(std::string identifier) {
  state().identifier = std::move(identifier);
}
const std::string& Application::identifier() {
  return state().identifier;
}

RuntimePlatform Application::platform() {
  return state().platform.value_or(RuntimePlatform::LinuxPlayer);
}
void Application::SetPlatformOverride(std::optional<RuntimePlatform> platform) {
  state().platform = platform;
}

NetworkReachability Application::internetReachability() {
  // An override of false is not the same as no override: only an empty optional asks the
  // interfaces. That fallback contacts no host, so an interface that is up counts as reachable.
  const bool reachable = state().reachable ? *state().reachable : HasNetworkInterface();
  return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                   : NetworkReachability::NotReachable;
}
void Application::SetReachabilityOverride(std::optional<bool> reachable) {
  state().reachable = reachable;
}

void Application::SetKeepScreenOn(bool on) {
  state().keepScreenOn = on;
}
bool Application::keepScreenOn() {
  return state().keepScreenOn;
}

void Application::Reset() {
  // headless and identifier keep their values. A scripted run has to call InstallScriptedWorld
  // afterwards to get its reachability back.
  auto& s = state();
  s.quitRequested = false;
  s.openedURLs.clear();
  s.platform.reset();
  s.reachable.reset();
  s.keepScreenOn = false;
}
