// Typewriter.h — texts shown one character at a time. Texts are UTF-8, so a letter such as
// "é" is one character of several bytes, never split.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Routine.h"

class Text;

// The characters of a text, in order.
std::vector<std::string> Letters(std::string_view text);

// `co_await TypeLetters(target, text, afterLetter)`: appends the text's characters to the
// target's text one by one, running the routine `afterLetter` makes after each.
Routine TypeLetters(ObjectRef<Text> target, std::string text, std::function<Routine()> afterLetter);
// The same, waiting `pause` seconds of game time after each character.
Routine TypeLetters(ObjectRef<Text> target, std::string text, double pause);
