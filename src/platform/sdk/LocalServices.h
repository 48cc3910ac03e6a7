// LocalServices.h — starting the desktop's advertising, consent and analytics services.
#pragma once
#include <filesystem>

// Who decides what the simulated services do: the player's own run, or a script or a test.
enum class ServiceMode { Scripted, Autonomous };

class LocalServices {
public:
  // Once per process, before the first frame.
  static void Boot(ServiceMode mode);
  // A new process: the services forget everything and read their files from `folder`.
  static void Reopen(const std::filesystem::path& folder);
  // The process ends: the services' threads are joined and nothing writes to their files.
  static void Close();
  static ServiceMode mode();
};
