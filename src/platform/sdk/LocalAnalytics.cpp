/*
 * Records analytics events in memory and writes them to a file as JSON lines. LogEvent adds each
 * event to events_, then either appends it to the file or parks it in unwritten_, which
 * SetAnalyticsCollectionEnabled writes out when collection is turned on. The mutex guards the
 * path, the flag and both lists. The dependency check has its own thread, joined before another
 * starts and before Open, Close or destruction goes on.
 */
#include "platform/sdk/LocalAnalytics.h"

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"

LocalAnalytics& LocalAnalytics::Get() {
  static LocalAnalytics analytics;
  return analytics;
}
AnalyticsService& AnalyticsService::Get() {
  return LocalAnalytics::Get();
}

LocalAnalytics::~LocalAnalytics() {
  // A std::thread destroyed while still joinable ends the process.
  WaitForCheck();
}

void LocalAnalytics::Open(const std::filesystem::path& folder) {
  // Joined before the lock is taken: the check's callback may call into this object and need the
  // mutex, and waiting with it held would then deadlock.
  WaitForCheck();
  std::lock_guard lock(mutex_);
  file_ = folder / "analytics.jsonl";
  enabled_ = false;
  events_.clear();
  unwritten_.clear();
}

void LocalAnalytics::Close() {
  WaitForCheck();
  std::lock_guard lock(mutex_);
  // An empty path is what makes Append return without writing; the events in memory stay readable.
  file_.clear();
  enabled_ = false;
}

void LocalAnalytics::WaitForCheck() {
  if (check_.joinable()) check_.join();
}

void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onChecked) {
  // Assigning over a joinable thread would end the process. The new thread works on a copy of the
  // path, and onChecked runs on that thread, not on the main one.
  WaitForCheck();
  std::filesystem::path file = this->file();
  check_ = std::thread([file, onChecked = std::move(onChecked)] {
    // The one dependency of the local sink: a folder it may write its file into.
    DependencyStatus status = DependencyStatus::Available;
    // With an error code the folder test returns false instead of throwing, so a missing folder is
    // reported as a permission problem.
    std::error_code ec;
    if (file.empty()) {
      status = DependencyStatus::UnavailableOther;
    } else if (!std::filesystem::is_directory(file.parent_path(), ec) ||
               access(file.parent_path().c_str(), W_OK) != 0) {
      status = DependencyStatus::UnavailablePermission;
    }
    onChecked(status);
  });
}

void LocalAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  enabled_ = enabled;
  if (!enabled_) return;
  // Events parked while collection was off go out in the order they were logged, ahead of any
  // later one. Clearing the list keeps them from being written again at the next enabling.
  for (const AnalyticsEvent& e : unwritten_) Append(e);
  unwritten_.clear();
}

void LocalAnalytics::LogEvent(const std::string& name,
                              const std::vector<AnalyticsParameter>& parameters) {
  std::lock_guard lock(mutex_);
  AnalyticsEvent event{name, parameters};
  events_.push_back(event);
  if (enabled_)
    Append(event);
  else
    unwritten_.push_back(std::move(event));
}

void LocalAnalytics::Append(const AnalyticsEvent& event) {
  if (file_.empty()) return;  // closed: the process is ending
  nlohmann::ordered_json line;
  line["event"] = event.name;
  // Starts as an object so that an event without parameters writes {} rather than null. If a name
  // repeats, the last value stays.
  nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& p : event.parameters)
    std::visit([&](const auto& v) { parameters[p.name] = v; }, p.value);
  line["parameters"] = std::move(parameters);
  std::ofstream out(file_, std::ios::app);
  // Text that is not valid UTF-8 gets replacement characters; by default dump would throw.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (!out) Debug::LogError("cannot append an analytics event to " + file_.string());
}

std::vector<AnalyticsEvent> LocalAnalytics::events() const {
  std::lock_guard lock(mutex_);
  // A copy, since the list may change once the lock is released.
  return events_;
}

void LocalAnalytics::ClearEvents() {
  std::lock_guard lock(mutex_);
  // Parked events are kept, so they still reach the file when collection is enabled.
  events_.clear();
}

bool LocalAnalytics::collectionEnabled() const {
  std::lock_guard lock(mutex_);
  return enabled_;
}

std::filesystem::path LocalAnalytics::file() const {
  std::lock_guard lock(mutex_);
  return file_;
}
