// AudioPlayer.h — plays through SDL2_mixer what the game's audio sources start and stop
// (AudioOutput's list) and the engines' voices, made as they play. Clips made in code
// (ClipSynth) are rendered when first played; sound files come from the data folder. With
// no sound device the sounds go to SDL's dummy driver: the game runs the same, silently.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

struct EngineState;
struct Mix_Chunk;

class AudioPlayer {
public:
  AudioPlayer();  // opens the device; logs and stays silent when none opens at all
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;
  ~AudioPlayer();

  // Once a frame: starts the sounds begun since the last call, stops those the game stopped.
  void Sync();
  void StopAll();  // a process restart

private:
  struct Playing {
    size_t entry;  // in AudioOutput::Heard()
    int channel;
  };
  struct Engine {
    int channel;
    std::unique_ptr<EngineState> state;  // read by the mixer's thread until the channel halts
  };

  Mix_Chunk* Chunk(const std::string& clip);
  Mix_Chunk* Silence();  // the loop an engine's voice is made over
  void SyncVoices();

  bool open_ = false;
  size_t next_ = 0;  // first entry of the list not yet seen
  std::vector<Playing> playing_;
  std::vector<size_t> owner_;  // entry each channel last started, so a reused one is kept
  std::map<std::string, Mix_Chunk*> chunks_;  // by clip name; nullptr when it cannot load
  std::map<std::string, Engine> engines_;     // by the sounding object's path
  Mix_Chunk* silence_ = nullptr;
};
