// ClipSynth.h — the game's sounds made in code, so that it ships no third-party sound files:
// the menu and level music (bass, chords, a lead, an arpeggio and drums over sections that
// take more than two minutes before they come round again), the click, the coin, the typing
// tick, an impact, the siren and a tyre squeal, and plain tones. Samples are mono, −1..1.
#pragma once
#include <string>
#include <string_view>
#include <vector>

class ClipSynth {
public:
  static bool Knows(std::string_view name);
  static float Length(std::string_view name);  // seconds
  static std::vector<float> Render(std::string_view name, int rate);
  static std::vector<float> Tone(float frequency, float seconds, int rate);
};
