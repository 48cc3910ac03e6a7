// GlProgram.h — a linked pair of shaders, each compiled behind the context's version line.
#pragma once
#include <string>

class GlProgram {
public:
  // Throws std::runtime_error with the compiler's words when a shader does not build.
  GlProgram(const std::string& prefix, const char* vertexSource, const char* fragmentSource);
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  unsigned name() const { return program_; }
  int Uniform(const char* uniformName) const;

private:
  unsigned program_ = 0;
};
