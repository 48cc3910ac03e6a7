/*
 * Counts the seconds since the clip started and folds them into a position within it, as the wrap
 * mode asks.
 */
#include "platform/vehicles/ClipPlayer.h"

#include <cmath>

void ClipPlayer::Play() {
  if (isPlaying && playing_ == clip.name) return;
  isPlaying = true;
  playing_ = clip.name;
  time = played_ = 0;
}

void ClipPlayer::Stop() {
  isPlaying = false;
}

void ClipPlayer::Update() {
  if (!isPlaying) return;
  played_ += Time::deltaTime;
  float length = clip.length;
  if (length <= 0) {
    time = 0;
    // With no length to run through, Once and PingPong end here; the others stay playing at 0.
    isPlaying = wrapMode == WrapMode::Loop || wrapMode == WrapMode::ClampForever;
    return;
  }
  switch (wrapMode) {
    case WrapMode::Loop:
      time = std::fmod(played_, length);
      break;
    case WrapMode::PingPong: {
      float phase = std::fmod(played_, 2 * length);
      // A 2 s clip after 3 s is on its way back, at 1 s.
      time = phase <= length ? phase : 2 * length - phase;
      break;
    }
    case WrapMode::ClampForever:
      time = std::min(played_, length);
      break;
    case WrapMode::Once:
      time = std::min(played_, length);
      if (played_ >= length) isPlaying = false;
      break;
  }
}
