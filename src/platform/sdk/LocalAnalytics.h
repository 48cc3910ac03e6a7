// LocalAnalytics.h — the desktop's analytics sink. Every event is kept in memory for scripts
// and tests; while collection is enabled each one is appended as one JSON line to
// analytics.jsonl in the user data folder, and events logged before collection was enabled
// are written when it is. The dependency check runs on a thread of its own.
#pragma once
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/AnalyticsService.h"

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
};

class LocalAnalytics : public AnalyticsService {
public:
  static LocalAnalytics& Get();
  ~LocalAnalytics() override;

  // A new process writing to this folder: no event kept, collection off.
  void Open(const std::filesystem::path& folder);

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onChecked) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void LogEvent(const std::string& name) override { LogEvent(name, {}); }
  void LogEvent(const std::string& name,
                const std::vector<AnalyticsParameter>& parameters) override;

  // Waits for a dependency check in progress, then writes nothing more until Open.
  void Close();
  // Waits for a dependency check in progress to complete.
  void WaitForCheck();
  std::vector<AnalyticsEvent> events() const;  // since Open or the last ClearEvents
  void ClearEvents();
  bool collectionEnabled() const;
  std::filesystem::path file() const;

private:
  void Append(const AnalyticsEvent& event);  // with the lock held

  mutable std::mutex mutex_;
  std::filesystem::path file_;
  bool enabled_ = false;
  std::vector<AnalyticsEvent> events_;
  std::vector<AnalyticsEvent> unwritten_;
  std::thread check_;
};
