// AudioOutput.h — what the player would hear. Headless runs have no audio device, so every
// sound started and stopped is recorded here for tests and scripts to read; the desktop
// front end plays the same list.
#pragma once
#include <string>
#include <string_view>
#include <vector>

class AudioClip;

struct HeardSound {
  std::string clip;      // the clip's asset name
  std::string source;    // path of the object whose audio source played it
  bool oneShot = false;  // PlayOneShot: overlaps whatever the source plays
  bool loop = false;     // repeats until stopped
  double start = 0;      // game time it started
  double stop = -1;      // game time it was stopped or cut off; -1 while it may still play
  double length = 0;     // the clip's length, seconds
  bool PlayingAt(double time) const;
};

class AudioOutput {
public:
  // Returns the index of the new entry, for Stop.
  static size_t Start(const AudioClip& clip, std::string source, bool oneShot, bool loop);
  static void Stop(size_t index);
  static const std::vector<HeardSound>& Heard();
  // How many sounds of that clip are playing now.
  static int PlayingCount(std::string_view clip);
  static void Clear();
};
