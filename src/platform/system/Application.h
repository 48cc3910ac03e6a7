// Application.h — services of the running application: quitting, opening web addresses, what
// and where the game runs, the network, the screen. Main thread only.
#pragma once
#include <optional>
#include <string>
#include <vector>

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

enum class NetworkReachability {
  NotReachable,
  ReachableViaLocalAreaNetwork,
  ReachableViaCarrierDataNetwork
};

class Application {
public:
  // Asks the frame loop to end after the current frame.
  static void Quit();
  static bool quitRequested();

  // Opens an http or https address in the desktop's browser (only recorded when headless).
  // Anything else is refused with a logged error. Accepted addresses are kept in order.
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& openedURLs();
  static void SetHeadless(bool headless);

  // The application's own identifier, a build setting.
  static void SetIdentifier(std::string identifier);
  static const std::string& identifier();

  static RuntimePlatform platform();  // LinuxPlayer unless overridden
  static void SetPlatformOverride(std::optional<RuntimePlatform> platform);

  // On desktop: reachable when a network interface other than loopback is up with an address.
  static NetworkReachability internetReachability();
  static void SetReachabilityOverride(std::optional<bool> reachable);

  // The desktop front end keeps the screen saver off while set.
  static void SetKeepScreenOn(bool on);
  static bool keepScreenOn();

  // For tests: no quit request, no opened addresses, no overrides, screen not kept on. The
  // headless flag and the identifier stay as set.
  static void Reset();
};
