/*
 * Splits UTF-8 text into characters and appends them to a label from a coroutine, awaiting a
 * caller-supplied routine after each; the timed form supplies a pause.
 */
#include "platform/ui/Typewriter.h"

#include "platform/ui/Text.h"

std::vector<std::string> Letters(std::string_view text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    // Starting at one byte keeps the loop advancing even on a stray continuation byte; "é" (C3 A9)
    // gives n = 2.
    size_t n = 1;
    // Continuation bytes (10xxxxxx) belong to the character before them.
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    out.emplace_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// Parameters are taken by value so that the coroutine frame keeps them across suspensions; a view
// or reference could dangle.
Routine TypeLetters(ObjectRef<Text> target, std::string text,
                    std::function<Routine()> afterLetter) {
  for (const std::string& letter : Letters(text)) {
    target->text += letter;
    co_await afterLetter();
  }
}

namespace {
Routine Pause(double seconds) {
  co_await WaitForSeconds(seconds);
}
}  // namespace

Routine TypeLetters(ObjectRef<Text> target, std::string text, double pause) {
  return TypeLetters(std::move(target), std::move(text), [pause] { return Pause(pause); });
}
