/*
 * Plays through SDL_mixer what the game records in AudioOutput. Each Sync starts the sounds added
 * to the heard list since the last one, matches engine voices to channels, then drops or halts
 * finished sounds. An engine is a looping silent chunk whose effect callback overwrites the buffer
 * with synthesised samples on the mixer's thread, fed through the atomics of EngineState. owner_
 * records which list entry last took a channel, so a reused channel is not mistaken for the
 * earlier sound's.
 */
#include "desktop/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/media/AudioClip.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/ClipSynth.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"

// An engine, made sample by sample on the mixer's thread from what the game last set.
struct EngineState {
  std::atomic<int> kind{0};  // 0 car, 1 bike, 2 bus, 3 rotor
  std::atomic<float> pitch{0}, volume{0};
  // Touched only by the mixer's thread, so not atomic. They persist between callbacks, which keeps
  // the wave continuous from one buffer to the next.
  float heardPitch = 0, heardVolume = 0, phase = 0, rotor = 0, low = 0;
  uint32_t noise = 12345;
};

namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 32;
constexpr int kMusicRate = 22050;  // music is long: half the rate keeps it small
constexpr float kEngineVolume = 0.45f;
constexpr float kTau = 6.28318530718f;

bool OpenDevice() {
  return Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) == 0;
}

// Lowest byte first whatever the host's byte order: 44100 in 4 bytes becomes 44 AC 00 00.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// Samples as a mono 16-bit WAV in memory; the mixer converts it for the device.
std::vector<uint8_t> Wav(const std::vector<float>& samples, int rate) {
  const auto count = uint32_t(samples.size());
  std::vector<uint8_t> wav;
  wav.reserve(44 + count * 2);
  for (char c : std::string_view("RIFF")) wav.push_back(uint8_t(c));
  // The RIFF size leaves out its own 8 leading bytes: 3 samples give 42 here and a 50-byte file.
  Put(wav, 36 + count * 2, 4);
  for (char c : std::string_view("WAVEfmt ")) wav.push_back(uint8_t(c));
  Put(wav, 16, 4);
  Put(wav, 1, 2);  // PCM
  Put(wav, 1, 2);  // mono
  Put(wav, uint32_t(rate), 4);
  Put(wav, uint32_t(rate) * 2, 4);
  Put(wav, 2, 2);
  Put(wav, 16, 2);
  for (char c : std::string_view("data")) wav.push_back(uint8_t(c));
  Put(wav, count * 2, 4);
  // Clamping comes before scaling, so 1.5 becomes 32767 instead of overflowing 16 bits.
  for (float v : samples)
    Put(wav, uint32_t(uint16_t(int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)))), 2);
  return wav;
}

// An unknown name falls back to 0, the car.
int KindOf(const std::string& kind) {
  if (kind == "bike") return 1;
  if (kind == "bus") return 2;
  if (kind == "rotor") return 3;
  if (kind == "squeal") return 4;
  if (kind == "siren") return 5;
  return 0;
}

float EngineSample(EngineState& e, float rate) {
  // Each sample closes 0.2% of the gap to the target, about 63% after 500 samples, so values set
  // once a frame glide instead of clicking.
  e.heardPitch += (e.pitch.load() - e.heardPitch) * 0.002f;
  e.heardVolume += (e.volume.load() - e.heardVolume) * 0.002f;
  e.noise = e.noise * 1664525u + 1013904223u;
  // The top 24 bits, scaled to run from -1 to just under 1.
  float noise = float(e.noise >> 8) / float(1u << 23) - 1;
  float p = e.heardPitch, v;
  switch (e.kind.load()) {
    case 1: {  // a single cylinder's buzz
      // 42 Hz at pitch 0, 202 Hz at pitch 1.
      e.phase += (42 + 160 * p) / rate;
      float f = e.phase - std::floor(e.phase);
      v = (f < 0.3f ? 1.0f : -0.4f) * 0.5f + noise * 0.08f;
      break;
    }
    case 3: {  // blades beating the air over a turbine's whine
      e.rotor += (15 + 8 * p) / rate;
      e.phase += (850 + 300 * p) / rate;
      // The sixth power narrows the cosine to a short thump per turn: where the base is 0.5, the
      // beat is only 1/64.
      float beat = std::pow(0.5f + 0.5f * std::cos(kTau * e.rotor), 6.0f);
      e.low += (noise - e.low) * 0.1f;
      v = e.low * 2.2f * (0.25f + beat) + std::sin(kTau * e.phase) * 0.06f;
      break;
    }
    case 4: {  // tyres scrubbing: a wavering whistle over hiss
      e.phase += (1900 + 500 * p + 150 * noise) / rate;
      v = std::sin(kTau * e.phase) * 0.5f + noise * 0.12f;
      break;
    }
    case 5: {  // the siren's wail, up and down over four seconds
      // sweep goes from 0 to 1 in two seconds and back in two, taking the tone from 650 to 1300
      // Hz.
      e.rotor += 1 / (4 * rate);
      float sweep = 0.5f - 0.5f * std::cos(kTau * e.rotor);
      e.phase += (650 + 650 * sweep) / rate;
      v = std::sin(kTau * e.phase) * 0.45f;
      break;
    }
    default: {  // a car's or a bus's firing pulses, rounded off
      bool bus = e.kind.load() == 2;
      e.phase += ((bus ? 20 : 30) + (bus ? 60 : 110) * p) / rate;
      float f = e.phase - std::floor(e.phase);
      // Falls from 1 to -1 over the first half of the cycle, then holds -0.6. The low-pass below
      // smooths the jumps, more strongly for a bus.
      float pulse = f < 0.5f ? 1 - 4 * f : -0.6f;
      e.low += (pulse + noise * 0.15f - e.low) * (bus ? 0.08f : 0.15f);
      v = e.low * 0.8f;
      break;
    }
  }
  return v * e.heardVolume * kEngineVolume;
}

void EngineEffect(int, void* stream, int bytes, void* state) {
  auto& e = *static_cast<EngineState*>(state);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  auto* out = static_cast<int16_t*>(stream);  // the device is opened with 16-bit samples
  // One sample is made per frame and copied to every channel, so the phase advances once: 4096
  // bytes in stereo are 1024 frames.
  for (int i = 0; i < bytes / 2 / channels; ++i) {
    auto sample =
        int16_t(std::lround(std::clamp(EngineSample(e, float(rate)), -1.0f, 1.0f) * 32767));
    for (int c = 0; c < channels; ++c) out[i * channels + c] = sample;
  }
}
}  // namespace

AudioPlayer::AudioPlayer() {
  SDL_InitSubSystem(SDL_INIT_AUDIO);
  open_ = OpenDevice();
  if (!open_) {
    // Read before the calls below can replace the error text. The subsystem is then restarted
    // because the driver variable is read at initialisation.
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
    // Channels halt before the engines are freed, since the effect callback reads their
    // EngineState.
    Mix_HaltChannel(-1);
    engines_.clear();
    for (auto& [name, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    if (silence_) Mix_FreeChunk(silence_);
    Mix_CloseAudio();
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* AudioPlayer::Chunk(const std::string& name) {
  auto it = chunks_.find(name);
  // A null is cached too, so a clip that failed to load is neither retried nor reported again.
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (auto* clip = static_cast<AudioClip*>(Assets::Find(AudioClip::kKind, name))) {
    if (clip->file.empty()) {
      bool music = clip->length > 30;
      int rate = music ? kMusicRate : kRate;
      auto wav = Wav(clip->synth.empty() ? ClipSynth::Tone(clip->frequency, clip->length, rate)
                                         : ClipSynth::Render(clip->synth, rate),
                     rate);
      // wav may go out of scope afterwards: the chunk holds its own converted samples, and the 1
      // closes the stream.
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
    Mix_Volume(channel, int(std::lround(s.volume * MIX_MAX_VOLUME)));
    owner_[size_t(channel)] = next_;
    playing_.push_back({next_, channel});
  }
  // Runs before the cleanup below: if an engine takes the channel of a sound that just ended,
  // owner_ no longer matches and the entry is dropped without halting the engine. A negative stop
  // means the sound has not been stopped.
  SyncVoices();
  std::erase_if(playing_, [&](const Playing& p) {
    if (owner_[size_t(p.channel)] != p.entry || !Mix_Playing(p.channel)) return true;
    if (heard[p.entry].stop < 0) return false;
    Mix_HaltChannel(p.channel);
    return true;
  });
}

void AudioPlayer::SyncVoices() {
  const auto& voices = AudioOutput::Voices();
  for (auto it = engines_.begin(); it != engines_.end();) {
    // A voice whose channel has stopped is erased here and given a new channel in the loop below.
    if (voices.contains(it->first) && Mix_Playing(it->second.channel)) {
      ++it;
      continue;
    }
    Mix_HaltChannel(it->second.channel);  // its effect goes with it
    it = engines_.erase(it);
  }
  for (const auto& [source, voice] : voices) {
    auto it = engines_.find(source);
    if (it == engines_.end()) {
      auto state = std::make_unique<EngineState>();
      int channel = Mix_PlayChannel(-1, Silence(), -1);
      // The voice stays unmatched, so the next Sync tries again, unlike a one-off sound, which is
      // passed over for good.
      if (channel < 0) continue;  // every channel busy
      owner_[size_t(channel)] = size_t(-1);
      // The callback keeps this raw pointer. The state sits on the heap, so moving its unique_ptr
      // into the map leaves the address valid.
      Mix_RegisterEffect(channel, EngineEffect, nullptr, state.get());
      it = engines_.emplace(source, Engine{channel, std::move(state)}).first;
    }
    it->second.state->kind = KindOf(voice.kind);
    it->second.state->pitch = voice.pitch;
    it->second.state->volume = voice.volume;
  }
}

Mix_Chunk* AudioPlayer::Silence() {
  if (!silence_) {
    // A quarter second of zeros, looped for as long as the engine runs.
    auto wav = Wav(std::vector<float>(size_t(kRate / 4), 0.0f), kRate);
    silence_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
  }
  return silence_;
}

void AudioPlayer::StopAll() {
  if (open_) Mix_HaltChannel(-1);
  engines_.clear();
  playing_.clear();
  // Entries are then read from the start of the list again; loaded chunks stay cached.
  next_ = 0;
}
