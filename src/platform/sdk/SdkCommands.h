// SdkCommands.h — the script driver's commands for the outside world: ads, consent, net, http,
// analytics and app.
#pragma once

class SdkCommands {
public:
  static void Register();  // once per process
  // Scripted runs: downloads are answered by `http serve` and `http fail` only (anything else
  // is unreachable), and the network is as `net reachable` said. Again after each restart.
  static void InstallScriptedWorld();
};
