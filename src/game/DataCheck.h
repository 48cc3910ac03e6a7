// DataCheck.h — reads every scene and prefab of the data folder and reports each problem:
// load errors, then the rules the game's code relies on (scene graph, controls, references,
// table sizes, the levels on the city's roads).
#pragma once
#include <iosfwd>

class DataCheck {
public:
  // Prints one line per problem, with its file and object path; returns the number found.
  static int Run(std::ostream& out);
};
