// Letters.h — a text cut into the characters a typewriter shows one by one. Texts are UTF-8,
// so a letter such as "é" is one character of several bytes, never split.
#pragma once
#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> Letters(std::string_view text);
