/*
 * Remembers the AudioOutput index of its own clip's sound, which Stop and isPlaying use to find it
 * again. The index of a one-shot is dropped.
 */
#include "platform/media/AudioSource.h"

#include "platform/media/AudioOutput.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::Play() {
  Stop();
  if (!clip) return;
  playing_ = AudioOutput::Start(*clip, gameObject()->Path(), false, loop, volume);
}

void AudioSource::Stop() {
  if (playing_ == kNone) return;
  AudioOutput::Stop(playing_);
  playing_ = kNone;
}

void AudioSource::PlayOneShot(AudioClip* oneShot) {
  if (oneShot) AudioOutput::Start(*oneShot, gameObject()->Path(), true, false);
}

bool AudioSource::isPlaying() const {
  const auto& heard = AudioOutput::Heard();
  // kNone is the largest size_t, so the bounds check also covers having no sound.
  return playing_ < heard.size() && heard[playing_].PlayingAt(Time::time);
}
