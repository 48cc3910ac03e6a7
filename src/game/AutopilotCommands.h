// AutopilotCommands.h — the script driver's `autopilot` family: switch the testers' driver on
// or off, and play the level on to its level-complete card.
#pragma once

class AutopilotCommands {
public:
  static void Register();
};
