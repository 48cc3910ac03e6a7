// SurfaceTable.h — how each kind of ground treats a tyre: its grip (a share of the tyre's own)
// and its rolling resistance. Colliders name their kind (`surface`: road, pavement, grass,
// ...); the table is data (data/surfaces.json), read once:
//   { "road": { "grip": 1, "rolling": 0.02 }, "grass": { "grip": 0.6, "rolling": 0.8 }, ... }
// `rolling` is the share of a wheel's speed its ground takes each second (1/s).
#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

struct Surface {
  float grip = 1;
  float rolling = 0.02f;
};

class SurfaceTable {
public:
  static const SurfaceTable& Get();  // the game's table, read on first use
  static SurfaceTable Parse(std::string_view text, const std::string& file);  // throws

  // A kind the table lacks (or none) rolls like road.
  const Surface& Of(std::string_view kind) const;

private:
  std::map<std::string, Surface, std::less<>> kinds_;
  Surface plain_;
};
