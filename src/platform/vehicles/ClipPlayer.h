// ClipPlayer.h — plays one animation clip at a time on its object: once, looping, back and
// forth, or holding the last pose.
#pragma once
#include <string>

#include "platform/runtime/Behaviour.h"

// A named animation and how long it runs.
struct AnimationClip {
  std::string name;
  float length = 1;  // seconds

  static void Describe(TypeBuilder<AnimationClip>& t) {
    t.Field<&AnimationClip::name>("name").Field<&AnimationClip::length>("length");
  }
};

enum class WrapMode { Once, Loop, PingPong, ClampForever };

class ClipPlayer : public Behaviour {
public:
  AnimationClip clip;  // the clip Play starts
  WrapMode wrapMode = WrapMode::Once;
  bool isPlaying = false;
  float time = 0;  // seconds into the clip

  // Starts `clip` from its beginning; a clip already playing carries on.
  void Play();
  void Stop();

  static void Describe(TypeBuilder<ClipPlayer>& t) {
    t.Field<&ClipPlayer::clip>("clip")
        .Field<&ClipPlayer::wrapMode>("wrapMode")
        .Field<&ClipPlayer::isPlaying>("isPlaying")
        .Field<&ClipPlayer::time>("time")
        .Method<&ClipPlayer::Play>("Play")
        .Method<&ClipPlayer::Stop>("Stop");
  }

protected:
  void Update() override;

private:
  float played_ = 0;     // seconds since the clip started, for ping-pong
  std::string playing_;  // the clip that is playing
};
