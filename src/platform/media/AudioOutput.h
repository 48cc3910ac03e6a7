// AudioOutput.h — what the player would hear. Headless runs have no audio device, so every
// sound started and stopped is recorded here for tests and scripts to read; the desktop
// front end plays the same list.
#pragma once
#include <map>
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
  float volume = 1;      // 0 silent .. 1 as the clip was made
  bool PlayingAt(double time) const;
};

// A sound made while it plays from what the game sets each frame: an engine.
struct Voice {
  std::string kind;  // "car", "bike", "bus", "rotor"
  float pitch = 0;   // 0 idle .. 1 flat out
  float volume = 0;  // 0 silent .. 1
};

class AudioOutput {
public:
  // The voice of an object (by its path): made or changed; and ended.
  static void SetVoice(const std::string& source, const Voice& voice);
  static void EndVoice(const std::string& source);
  static const std::map<std::string, Voice>& Voices();

  // Returns the index of the new entry, for Stop.
  static size_t Start(const AudioClip& clip, std::string source, bool oneShot, bool loop,
                      float volume = 1);
  static void Stop(size_t index);
  static const std::vector<HeardSound>& Heard();
  // How many sounds of that clip are playing now.
  static int PlayingCount(std::string_view clip);
  static void Clear();
};
