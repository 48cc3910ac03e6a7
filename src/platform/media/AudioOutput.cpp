/*
 * Keeps two process-wide stores: a list of sounds started and a table of current voices by source.
 * Start appends an entry and returns its index, which stays good until Clear because entries are
 * otherwise only marked as stopped, not removed. Whether a sound is playing is worked out from the
 * game time on each query.
 */
#include "platform/media/AudioOutput.h"

#include <algorithm>

#include "platform/media/AudioClip.h"
#include "platform/runtime/Time.h"

namespace {
std::vector<HeardSound>& Sounds() {
  static std::vector<HeardSound> sounds;
  return sounds;
}
std::map<std::string, Voice>& VoiceTable() {
  static std::map<std::string, Voice> voices;
  return voices;
}
}  // namespace

void AudioOutput::SetVoice(const std::string& source, const Voice& voice) {
  VoiceTable()[source] = voice;
}

void AudioOutput::EndVoice(const std::string& source) {
  VoiceTable().erase(source);
}

const std::map<std::string, Voice>& AudioOutput::Voices() {
  return VoiceTable();
}

// For a start of 10 and a length of 2, a sound plays until just before 12, or until 11 if stopped
// at 11. A loop ignores the length.
bool HeardSound::PlayingAt(double time) const {
  if (stop >= 0 && time >= stop) return false;
  return loop || time < start + length;
}

size_t AudioOutput::Start(const AudioClip& clip, std::string source, bool oneShot, bool loop,
                          float volume) {
  Sounds().push_back({.clip = clip.name,
                      .source = std::move(source),
                      .oneShot = oneShot,
                      .loop = loop,
                      .start = Time::time,
                      .length = clip.length,
                      .volume = std::clamp(volume, 0.0f, 1.0f)});
  return Sounds().size() - 1;
}

void AudioOutput::Stop(size_t index) {
  auto& s = Sounds();
  // A sound that has already ended keeps its record, so a late Stop does not rewrite it.
  if (index < s.size() && s[index].PlayingAt(Time::time)) s[index].stop = Time::time;
}

const std::vector<HeardSound>& AudioOutput::Heard() {
  return Sounds();
}

int AudioOutput::PlayingCount(std::string_view clip) {
  int n = 0;
  for (const auto& s : Sounds())
    if (s.clip == clip && s.PlayingAt(Time::time)) ++n;
  return n;
}

void AudioOutput::Clear() {
  Sounds().clear();
  VoiceTable().clear();
}
