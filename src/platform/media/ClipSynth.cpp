/*
 * Makes each sound by adding notes and drum hits into a Track, a buffer of samples that Done
 * scales to a chosen peak. Render sends the two music names to Play, which walks a table of
 * sections bar by bar, and other names to Effect. Noise starts from fixed seeds, so the order of
 * random draws is part of each sound. A name, its length and its rendering are written separately
 * in kEffects, Length and the render code, so a new sound needs all three.
 */
#include "platform/media/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {
constexpr float kTau = 6.28318530718f;
constexpr float kEdgeSeconds = 0.005f;  // fade in and out, so tones do not click

// Note 69 is 440 Hz and twelve notes double the frequency, so 81 gives 880 Hz.
float Midi(int note) {
  return 440.0f * std::pow(2.0f, float(note - 69) / 12.0f);
}

// A small, fixed noise source: the same sounds on every run.
class Noise {
public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits of the state, divided by 2^23, span 0 to just under 2, so the result runs
    // from -1 to just under 1.
    return float(state_ >> 8) / float(1u << 23) - 1.0f;
  }
  // Gives 0 to n - 1 for a positive n. It uses up one draw, like Next.
  int Below(int n) { return int((Next() + 1) * 0.5f * float(n)) % n; }

private:
  uint32_t state_;
};

// Notes are summed where they overlap and may exceed 1 until Done brings the whole track to its
// peak.
class Track {
public:
  Track(float seconds, int rate) : rate_(rate), samples_(size_t(seconds * float(rate)), 0.0f) {}

  // A note with an attack and a release; `shape` makes one sample of the wave at a phase.
  template <class Shape>
  void Note(float start, float length, float frequency, float volume, float attack, float release,
            Shape shape) {
    auto from = size_t(start * float(rate_));
    auto count = size_t((length + release) * float(rate_));
    // Samples past the end of the track are dropped, so a late note is cut short rather than
    // growing the buffer. The shape is called once a sample in time order, which shapes that carry
    // state from one sample to the next rely on.
    for (size_t i = 0; i < count && from + i < samples_.size(); ++i) {
      float t = float(i) / float(rate_);
      float env = std::min(1.0f, t / attack);
      // The release follows the full length, so a note lasts length + release. The siren and the
      // squeal pass a release of 0: their loop ends before t passes length, and this division is
      // not reached.
      if (t > length) env *= std::max(0.0f, 1 - (t - length) / release);
      samples_[from + i] += shape(frequency * t, t) * env * volume;
    }
  }
  void Kick(float start, float volume) {
    Note(start, 0.18f, 1, volume, 0.002f, 0.05f, [](float, float t) {
      // The phase is the integral of a falling frequency, 45 + 60 * exp(-30t): the drum starts at
      // 105 Hz and drops towards 45. The note's own frequency is unused.
      return std::sin(kTau * (45 * t + 60 * (1 - std::exp(-t * 30)) / 30)) * std::exp(-t * 14);
    });
  }
  void Snare(float start, float volume, Noise& noise) {
    Note(start, 0.14f, 190, volume, 0.001f, 0.06f, [&](float phase, float t) {
      return (noise.Next() * 0.8f + std::sin(kTau * phase) * 0.4f) * std::exp(-t * 22);
    });
  }
  void Hat(float start, float volume, Noise& noise) {
    float last = 0;
    Note(start, 0.04f, 1, volume, 0.001f, 0.02f, [&](float, float t) {
      float n = noise.Next();
      float high = n - last;  // a crude high pass: only the hiss is left
      last = n;
      return high * std::exp(-t * 60);
    });
  }
  std::vector<float> Done(float peak) {
    float most = 0;
    // The loudest sample lands on the peak, so volumes within a track matter only relative to one
    // another. A silent track is left alone, which avoids dividing by zero.
    for (float s : samples_) most = std::max(most, std::abs(s));
    if (most > 0)
      for (float& s : samples_) s *= peak / most;
    // The samples are moved out, so the track must not be used after this.
    return std::move(samples_);
  }
  float seconds() const { return float(samples_.size()) / float(rate_); }

private:
  int rate_;
  std::vector<float> samples_;
};

// The three waves take a phase counted in whole cycles and use only its fraction, so it may grow
// without limit. Each stays within -1 to 1.
float Saw(float phase) {
  return 2 * (phase - std::floor(phase)) - 1;
}
float Square(float phase) {
  return phase - std::floor(phase) < 0.5f ? 1.0f : -1.0f;
}
float Triangle(float phase) {
  return 1 - 4 * std::abs(phase - std::floor(phase) - 0.5f);
}

// One piece: a key, a tempo, and sections, each a progression of chords a bar each, with the
// parts that play in it.
struct Section {
  std::array<int, 4> chords;  // root notes (MIDI) of four bars, repeated
  bool minor[4];
  int bars;
  // Sections with the same seed, chords and bar count get the same lead tune, which is how a theme
  // returns.
  uint32_t melodySeed;
  bool drums, arpeggio, lead;
};

struct Piece {
  float bpm;
  std::vector<Section> sections;
  float seconds() const {
    int bars = 0;
    for (const Section& s : sections) bars += s.bars;
    // Four beats a bar at 60 / bpm seconds each: the menu's 60 bars at 96 bpm take 150 seconds,
    // 152 with the tail.
    return float(bars) * 4 * 60 / bpm + 2;  // and a tail for the last notes to ring
  }
};

const Piece& MenuPiece() {
  // C major, relaxed: intro, theme, theme again higher, a turn to the relative minor, outro.
  static const Piece piece{
      96,
      {{{48, 45, 41, 43}, {false, true, false, false}, 8, 0, false, true, false},
       {{48, 45, 41, 43}, {false, true, false, false}, 16, 11, true, false, true},
       {{45, 41, 48, 43}, {true, false, false, false}, 8, 23, true, true, true},
       {{41, 43, 40, 45}, {false, false, true, true}, 8, 37, true, true, false},
       {{48, 45, 41, 43}, {false, true, false, false}, 16, 11, true, true, true},
       {{41, 43, 48, 48}, {false, false, false, false}, 4, 53, false, true, false}}};
  return piece;
}

const Piece& LevelPiece() {
  // A minor, driving: a pulse, the riff, a lift, a break, the riff again, a lift.
  static const Piece piece{
      124,
      {{{45, 41, 48, 43}, {true, false, false, false}, 8, 5, true, true, false},
       {{45, 41, 48, 43}, {true, false, false, false}, 16, 17, true, true, true},
       {{38, 45, 40, 45}, {true, true, false, true}, 16, 29, true, false, true},
       {{41, 43, 45, 45}, {false, false, true, true}, 8, 41, false, true, true},
       {{45, 41, 48, 43}, {true, false, false, false}, 16, 17, true, true, true},
       {{38, 45, 40, 45}, {true, true, false, true}, 16, 61, true, true, true}}};
  return piece;
}

std::vector<float> Play(const Piece& piece, int rate) {
  Track track(piece.seconds(), rate);
  // One noise source serves the drums of the whole piece, while each section's melody has its own,
  // so changing the drums leaves the tunes alone.
  Noise noise(7);
  const float beat = 60 / piece.bpm;
  float bar0 = 0;
  for (const Section& s : piece.sections) {
    Noise melody(s.melodySeed);
    int step = 0;  // the lead's place on the scale, kept from bar to bar
    for (int bar = 0; bar < s.bars; ++bar) {
      int root = s.chords[size_t(bar % 4)];
      bool minor = s.minor[bar % 4];
      // The third is three semitones up in a minor chord and four in a major one: root 45 minor
      // gives 45, 48, 52.
      std::array<int, 3> chord{root, root + (minor ? 3 : 4), root + 7};
      float t = bar0 + float(bar) * 4 * beat;
      // Bass: root on the beat, the fifth and the octave between.
      for (int b = 0; b < 4; ++b) {
        // For root 48 the four beats play 36, 36, 43 and 48.
        int note = root - 12 + (b == 2 ? 7 : 0) + (b == 3 ? 12 : 0);
        track.Note(t + float(b) * beat, beat * 0.8f, Midi(note), 0.32f, 0.005f, 0.05f,
                   [](float p, float) { return Triangle(p) * 0.8f + Saw(p) * 0.2f; });
      }
      // Pad: the chord held through the bar, slightly detuned.
      for (int n : chord)
        track.Note(t, 4 * beat, Midi(n + 12), 0.07f, 0.3f, 0.4f,
                   [](float p, float) { return Saw(p) * 0.5f + Saw(p * 1.004f) * 0.5f; });
      // Eight half-beat notes cycle through the three chord notes two octaves up, so the bar ends
      // on the second of them.
      if (s.arpeggio)
        for (int i = 0; i < 8; ++i)
          track.Note(t + float(i) * beat / 2, beat * 0.4f, Midi(chord[size_t(i % 3)] + 24), 0.07f,
                     0.003f, 0.1f, [](float p, float) { return Triangle(p); });
      if (s.lead) {
        // The lead walks the chord's notes and the steps between, in eighths and quarters.
        static constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
        float at = 0;
        while (at < 4) {
          // One draw in three gives a quarter, the rest eighths. A quarter that starts at 3.5
          // rings into the next bar, whose own line still starts at 0.
          float length = melody.Below(3) == 0 ? 1.0f : 0.5f;
          // Moves at most two scale steps either way, within -3 to 9, so the tune stays in a
          // singable range.
          step = std::clamp(step + melody.Below(5) - 2, -3, 9);
          int octave = step < 0 ? -1 : step / 7;
          // The double remainder turns a negative step into a scale degree: -3 becomes 4, an
          // octave down. In a minor bar the third is lowered by one. For root 45 minor, step 9
          // gives 72 + 9 + 12 + 4 - 1 = 96, played as 84.
          int note = 72 + (root % 12) + 12 * octave + kMajor[size_t((step % 7 + 7) % 7)] +
                     (minor && (step % 7 + 7) % 7 == 2 ? -1 : 0);
          // One draw in six is a rest. The step has moved and the time still advances, so the line
          // carries on from there.
          if (melody.Below(6) != 0)
            track.Note(t + at * beat, length * beat * 0.9f, Midi(note - 12), 0.11f, 0.01f, 0.12f,
                       [](float p, float time) {
                         // This scales the phase, not the frequency, so the wobble in pitch widens
                         // as the note goes on.
                         float vibrato = 1 + 0.004f * std::sin(kTau * 5.5f * time);
                         return Square(p * vibrato) * 0.5f + Triangle(p * vibrato) * 0.5f;
                       });
          at += length;
        }
      }
      if (s.drums)
        for (int b = 0; b < 4; ++b) {
          float on = t + float(b) * beat;
          if (b % 2 == 0) track.Kick(on, 0.55f);
          if (b % 2 == 1) track.Snare(on, 0.22f, noise);
          track.Hat(on + beat / 2, 0.12f, noise);
          track.Hat(on, 0.08f, noise);
        }
    }
    bar0 += float(s.bars) * 4 * beat;
  }
  return track.Done(0.6f);
}

// Each track's length must match the one ClipSynth::Length gives for the name. An unknown name
// returns no samples.
std::vector<float> Effect(std::string_view name, int rate) {
  Noise noise(3);
  if (name == "click") {
    Track t(0.06f, rate);
    t.Note(0, 0.02f, 2200, 0.5f, 0.001f, 0.02f,
           [](float p, float time) { return std::sin(kTau * p) * std::exp(-time * 90); });
    t.Hat(0, 0.3f, noise);
    return t.Done(0.5f);
  }
  if (name == "type") {
    Track t(0.03f, rate);
    t.Hat(0, 1, noise);
    return t.Done(0.25f);
  }
  if (name == "coin") {
    Track t(0.45f, rate);
    auto bell = [](float p, float time) {
      return (std::sin(kTau * p) + 0.4f * std::sin(kTau * p * 2.76f)) * std::exp(-time * 9);
    };
    t.Note(0, 0.07f, Midi(83), 0.6f, 0.002f, 0.05f, bell);
    // The second strike is five semitones higher and begins as the first goes into its release, so
    // the two overlap briefly.
    t.Note(0.07f, 0.3f, Midi(88), 0.6f, 0.002f, 0.08f, bell);
    return t.Done(0.55f);
  }
  if (name == "impact") {
    Track t(0.5f, rate);
    t.Kick(0, 1);
    float low = 0;
    t.Note(0, 0.35f, 1, 0.8f, 0.001f, 0.1f, [&](float, float time) {
      // Moves 8% of the way to each new noise value, so how dull it sounds depends on the sample
      // rate.
      low += (noise.Next() - low) * 0.08f;  // a dull crunch: the noise's low end
      return low * 3 * std::exp(-time * 9);
    });
    return t.Done(0.8f);
  }
  if (name == "siren") {
    // Two seconds up, two down, a whole number of waves: it loops without a seam.
    Track t(4, rate);
    float phase = 0;
    t.Note(0, 4, 1, 1, 0.01f, 0, [&](float, float time) {
      float sweep = 0.5f - 0.5f * std::cos(kTau * time / 4);
      // The phase is summed sample by sample because the frequency changes; multiplying it by the
      // time would bend the pitch wrongly. The sweep goes from 650 Hz to 1300 and back, averaging
      // 975, which makes 3900 waves in four seconds.
      phase += (650 + 650 * sweep) / float(rate);
      return Square(phase) * 0.4f + std::sin(kTau * phase) * 0.6f;
    });
    return t.Done(0.45f);
  }
  if (name == "squeal") {
    Track t(1, rate);
    float phase = 0;
    t.Note(0, 1, 1, 1, 0.01f, 0, [&](float, float) {
      // The pitch jitters between 1960 and 2240 Hz on every sample, which roughens the tone.
      phase += (2100 + 140 * noise.Next()) / float(rate);
      return std::sin(kTau * phase) * 0.7f + noise.Next() * 0.15f;
    });
    return t.Done(0.4f);
  }
  return {};
}

constexpr std::array<std::string_view, 8> kEffects{"click", "type",   "coin",      "impact",
                                                   "siren", "squeal", "menuMusic", "levelMusic"};
}  // namespace

bool ClipSynth::Knows(std::string_view name) {
  return std::find(kEffects.begin(), kEffects.end(), name) != kEffects.end();
}

float ClipSynth::Length(std::string_view name) {
  if (name == "menuMusic") return MenuPiece().seconds();
  if (name == "levelMusic") return LevelPiece().seconds();
  if (name == "click") return 0.06f;
  if (name == "type") return 0.03f;
  if (name == "coin") return 0.45f;
  if (name == "impact") return 0.5f;
  if (name == "siren") return 4;
  if (name == "squeal") return 1;
  return 0;
}

std::vector<float> ClipSynth::Render(std::string_view name, int rate) {
  if (name == "menuMusic") return Play(MenuPiece(), rate);
  if (name == "levelMusic") return Play(LevelPiece(), rate);
  return Effect(name, rate);
}

std::vector<float> ClipSynth::Tone(float frequency, float seconds, int rate) {
  const auto count = size_t(std::lround(seconds * float(rate)));
  const float edge = kEdgeSeconds * float(rate);
  std::vector<float> out(count);
  for (size_t i = 0; i < count; ++i) {
    // Rises over the first 5 ms and falls over the last, 240 samples each at a rate of 48000. A
    // tone shorter than 10 ms does not reach full level.
    float envelope = std::min({1.0f, float(i) / edge, float(count - i) / edge});
    out[i] = std::sin(kTau * frequency * float(i) / float(rate)) * envelope * 0.2f;
  }
  return out;
}
