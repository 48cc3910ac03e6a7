// NumberText.h — numbers as the game's texts show them: the shortest form that reads back as
// the same number ("3", "2.5").
#pragma once
#include <string>

std::string NumberText(float value);
