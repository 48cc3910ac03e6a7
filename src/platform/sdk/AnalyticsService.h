// AnalyticsService.h — the analytics SDK: named events, some with string or number parameters.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/EnumNames.h"

enum class DependencyStatus { Available, UnavailablePermission, UnavailableOther };

inline constexpr EnumNames<DependencyStatus, 3> kDependencyStatusNames{
    {"Available", "UnavailablePermission", "UnavailableOther"}};

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;
};

class AnalyticsService {
public:
  static AnalyticsService& Get();  // the platform's implementation
  virtual ~AnalyticsService() = default;

  // Completes on a thread of its own, not the main thread.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onChecked) = 0;
  // Thread-safe.
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name,
                        const std::vector<AnalyticsParameter>& parameters) = 0;
};
