// AudioSource.h — plays audio clips from an object: one clip of its own, started from the
// beginning and stopped, looping or not, plus one-shot clips laid over it.
#pragma once
#include <cstddef>

#include "platform/media/AudioClip.h"
#include "platform/runtime/Asset.h"
#include "platform/runtime/Component.h"

class AudioSource : public Component {
public:
  AssetRef<AudioClip> clip;  // the source's own clip, for Play
  bool loop = false;
  bool playOnAwake = false;  // starts `clip` whenever the source becomes active
  float volume = 1;          // 0 silent .. 1, for the sounds it starts from now on

  // Starts `clip` from the beginning; a sound of it still playing is cut off first.
  void Play();
  void Stop();
  // Plays a clip once over whatever this source plays; Stop does not cut it.
  void PlayOneShot(AudioClip* oneShot);
  // The source's own clip is playing (one-shots do not count).
  bool isPlaying() const;

  static void Describe(TypeBuilder<AudioSource>& t) {
    t.Field<&AudioSource::clip>("clip")
        .Field<&AudioSource::loop>("loop")
        .Field<&AudioSource::playOnAwake>("playOnAwake")
        .Field<&AudioSource::volume>("volume")
        .Property<&AudioSource::isPlaying>("isPlaying")
        .Method<&AudioSource::Play>("Play")
        .Method<&AudioSource::Stop>("Stop");
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  static constexpr size_t kNone = size_t(-1);
  size_t playing_ = kNone;  // entry in AudioOutput of the own clip's sound
};
