#include "desktop/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/media/AudioClip.h"
#include "platform/media/AudioOutput.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"

namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 32;
constexpr float kToneVolume = 0.2f;
constexpr float kEdgeSeconds = 0.005f;  // fade in and out, so tones do not click

bool OpenDevice() {
  return Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// A sine tone as a mono 16-bit WAV in memory; the mixer converts it for the device.
std::vector<uint8_t> ToneWav(float frequency, float seconds) {
  const auto samples = uint32_t(std::lround(seconds * kRate));
  std::vector<uint8_t> wav;
  wav.reserve(44 + samples * 2);
  for (char c : std::string_view("RIFF")) wav.push_back(uint8_t(c));
  Put(wav, 36 + samples * 2, 4);
  for (char c : std::string_view("WAVEfmt ")) wav.push_back(uint8_t(c));
  Put(wav, 16, 4);
  Put(wav, 1, 2);  // PCM
  Put(wav, 1, 2);  // mono
  Put(wav, kRate, 4);
  Put(wav, kRate * 2, 4);
  Put(wav, 2, 2);
  Put(wav, 16, 2);
  for (char c : std::string_view("data")) wav.push_back(uint8_t(c));
  Put(wav, samples * 2, 4);
  const float edge = kEdgeSeconds * kRate;
  for (uint32_t i = 0; i < samples; ++i) {
    float envelope = std::min({1.0f, float(i) / edge, float(samples - i) / edge});
    float v = std::sin(2 * 3.14159265f * frequency * float(i) / kRate) * envelope * kToneVolume;
    Put(wav, uint32_t(uint16_t(int16_t(std::lround(v * 32767)))), 2);
  }
  return wav;
}
}  // namespace

AudioPlayer::AudioPlayer() {
  SDL_InitSubSystem(SDL_INIT_AUDIO);
  open_ = OpenDevice();
  if (!open_) {
    std::string why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    open_ = OpenDevice();
    if (open_)
      Debug::Log("no sound device (" + why + "): sounds play silently");
    else
      Debug::LogError(std::string("no audio at all: ") + Mix_GetError());
  }
  if (open_) owner_.assign(size_t(Mix_AllocateChannels(kChannels)), size_t(-1));
}

AudioPlayer::~AudioPlayer() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* AudioPlayer::Chunk(const std::string& name) {
  auto it = chunks_.find(name);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (auto* clip = static_cast<AudioClip*>(Assets::Find(AudioClip::kKind, name))) {
    if (clip->file.empty()) {
      auto wav = ToneWav(clip->frequency, clip->length);
      chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    } else {
      chunk = Mix_LoadWAV((Runtime::Get().dataDir() / clip->file).c_str());
    }
    if (!chunk) Debug::LogError("cannot play the audio clip '" + name + "': " + Mix_GetError());
  }
  return chunks_[name] = chunk;
}

void AudioPlayer::Sync() {
  if (!open_) return;
  const auto& heard = AudioOutput::Heard();
  if (heard.size() < next_) {  // the list was cleared: a restart
    StopAll();
  }
  for (; next_ < heard.size(); ++next_) {
    const HeardSound& s = heard[next_];
    if (!s.PlayingAt(Time::time)) continue;  // started and stopped within the frame
    Mix_Chunk* chunk = Chunk(s.clip);
    if (!chunk) continue;
    int channel = Mix_PlayChannel(-1, chunk, s.loop ? -1 : 0);
    if (channel < 0) continue;  // every channel busy: this one is not heard
    owner_[size_t(channel)] = next_;
    playing_.push_back({next_, channel});
  }
  std::erase_if(playing_, [&](const Playing& p) {
    if (owner_[size_t(p.channel)] != p.entry || !Mix_Playing(p.channel)) return true;
    if (heard[p.entry].stop < 0) return false;
    Mix_HaltChannel(p.channel);
    return true;
  });
}

void AudioPlayer::StopAll() {
  if (open_) Mix_HaltChannel(-1);
  playing_.clear();
  next_ = 0;
}
