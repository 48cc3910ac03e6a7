// DataCheck.h — reads every scene and prefab of the data folder and reports each problem.
#pragma once
#include <iosfwd>

class DataCheck {
public:
  // Prints one line per problem; returns the number of problems.
  static int Run(std::ostream& out);
};
