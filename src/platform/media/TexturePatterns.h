// TexturePatterns.h — the city's surfaces painted in code: the same pixels on every machine
// for a given size, each tiling seamlessly with itself.
//
// Asphalt is one road piece two lanes wide, running along v: a solid line near each edge and a
// dashed one down the middle. A facade is one window bay of one floor. Pavement is a square of
// four by four slabs; grass and water are even all over.
#pragma once
#include <vector>

enum class TexturePattern;

namespace TexturePatterns {
// True for the patterns painted here (the rest are plain fills).
bool Painted(TexturePattern pattern);
// width * height * 4 bytes, rows top to bottom.
std::vector<unsigned char> Paint(TexturePattern pattern, int width, int height);
}  // namespace TexturePatterns
