/*
 * Builds a vertex and a fragment shader into one program, or throws with the driver's log and
 * leaves no GL object behind. The GL context must be current from construction to destruction.
 */
#include "desktop/GlProgram.h"

#include <GL/glew.h>

#include <stdexcept>

namespace {
// Shaders and programs report a failure alike: a status flag and the driver's log. The failed
// object is deleted before the log is thrown.
void ThrowOnFailure(unsigned object, GLenum status, PFNGLGETSHADERIVPROC getStatus,
                    PFNGLGETSHADERINFOLOGPROC getLog, PFNGLDELETESHADERPROC destroy,
                    const char* failure) {
  int ok = 0;
  getStatus(object, status, &ok);
  if (ok) return;
  char log[1024];
  getLog(object, sizeof log, nullptr, log);
  destroy(object);
  throw std::runtime_error(failure + std::string(log));
}

unsigned Compile(GLenum kind, const std::string& prefix, const char* source) {
  unsigned shader = glCreateShader(kind);
  // GL joins the two strings in order, so the prefix's version line comes ahead of the source, as
  // GLSL requires.
  const char* parts[] = {prefix.c_str(), source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  ThrowOnFailure(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader,
                 "a shader does not compile: ");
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
    // The second compile deletes only its own shader when it fails, so the first is released here.
    glDeleteShader(vertex);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // An attached shader is only marked for deletion and goes when the program does.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  // A throwing constructor never runs the destructor, so the failed program is deleted by this
  // call.
  ThrowOnFailure(program_, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram,
                 "the shaders do not link: ");
}

GlProgram::~GlProgram() {
  glDeleteProgram(program_);
}

// Gives -1 for a name the linked program does not use; glUniform calls ignore that location.
int GlProgram::Uniform(const char* uniformName) const {
  return glGetUniformLocation(program_, uniformName);
}
