// FontLocator.h — finds a font file installed on the desktop, by family name, through
// fontconfig.
#pragma once
#include <filesystem>
#include <string>

class FontLocator {
public:
  // The best installed TrueType file for the family; empty when fontconfig finds none.
  static std::filesystem::path Find(const std::string& family);
};
