// DataProblems.h — what the data check found, each with its file, object path and field.
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"

class DataProblems {
public:
  void Add(std::string file, std::string objectPath, std::string field, std::string message) {
    problems_.push_back(
        {std::move(file), std::move(objectPath), std::move(field), std::move(message)});
  }
  void Add(const std::vector<LoadError>& errors) {
    problems_.insert(problems_.end(), errors.begin(), errors.end());
  }
  const std::vector<LoadError>& all() const { return problems_; }

private:
  std::vector<LoadError> problems_;
};
