#include "desktop/GlProgram.h"

#include <GL/glew.h>

#include <stdexcept>

namespace {
unsigned Compile(GLenum kind, const std::string& prefix, const char* source) {
  unsigned shader = glCreateShader(kind);
  const char* parts[] = {prefix.c_str(), source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  int ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("a shader does not compile: ") + log);
  }
  return shader;
}
}  // namespace

GlProgram::GlProgram(const std::string& prefix, const char* vertexSource,
                     const char* fragmentSource) {
  unsigned vertex = Compile(GL_VERTEX_SHADER, prefix, vertexSource);
  unsigned fragment = 0;
  try {
    fragment = Compile(GL_FRAGMENT_SHADER, prefix, fragmentSource);
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  int ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    glDeleteProgram(program_);
    throw std::runtime_error(std::string("the shaders do not link: ") + log);
  }
}

GlProgram::~GlProgram() {
  glDeleteProgram(program_);
}

int GlProgram::Uniform(const char* uniformName) const {
  return glGetUniformLocation(program_, uniformName);
}
