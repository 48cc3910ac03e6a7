/*
 * Keeps two depth textures of the sun's view, a still layer and the whole map, and remembers in
 * stale_ where they differ. Each pass is BeginStill or BeginMoving, the caller's drawing, then
 * End. BeginMoving first mends the stale texels from the still layer, so BeginStill must have run
 * once before it. SunViewProjection gives the matrix to draw with, and Footprint the areas to pass
 * to BeginMoving.
 */
#include "desktop/ShadowMap.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

ShadowMap::Target ShadowMap::Make() {
  Target t;
  glGenTextures(1, &t.depth);
  glBindTexture(GL_TEXTURE_2D, t.depth);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  // Compared in the sampler, filtered: each look-up blends four texels' answers.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  // A look-up answers 1, sunlit, where its depth is no farther from the sun than the stored one.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
  // There is no colour attachment, and OpenGL 3.3 counts the framebuffer incomplete while a draw
  // or read buffer still names one.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Release(t);
    throw std::runtime_error("the sun's shadow target cannot be made on this context");
  }
  return t;
}

void ShadowMap::Release(Target& t) {
  glDeleteFramebuffers(1, &t.framebuffer);
  glDeleteTextures(1, &t.depth);
  t = {};
}

ShadowMap::ShadowMap() : still_(Make()) {
  try {
    all_ = Make();
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the first target is
    // released here.
    Release(still_);
    throw;
  }
}

ShadowMap::~ShadowMap() {
  Release(still_);
  Release(all_);
}

glm::mat4 ShadowMap::SunViewProjection(glm::vec3 centre, glm::vec3 towardsSun) {
  // With steps of 8, an x of 13 becomes 16, as does anything between 12 and 20; the height is
  // dropped.
  centre = glm::vec3(std::round(centre.x / kStep), 0, std::round(centre.z / kStep)) * kStep;
  // lookAt breaks down when up is parallel to the view, so a sun almost overhead takes z as up.
  glm::vec3 up = std::abs(towardsSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 view = glm::lookAt(centre + towardsSun * kSunDistance, centre, up);
  glm::mat4 projection =
      glm::ortho(-kHalfWidth, kHalfWidth, -kHalfWidth, kHalfWidth, 1.0f, 2 * kSunDistance);
  glm::mat4 sun = projection * view;
  // The world's origin in texels. If it falls at 100.3, the projection is shifted by -0.3 texels,
  // turned back into clip units, so the texel grid stays fixed to the world.
  glm::vec4 origin = sun * glm::vec4(0, 0, 0, 1) * (kSize / 2.0f);
  glm::vec2 shift = (glm::round(glm::vec2(origin)) - glm::vec2(origin)) * (2.0f / kSize);
  projection[3][0] += shift.x;
  projection[3][1] += shift.y;
  return projection * view;
}

ShadowMap::Texels& ShadowMap::Texels::operator|=(const Texels& other) {
  // An empty rectangle's zeros would otherwise drag the union to the map's corner.
  if (other.empty()) return *this;
  if (empty()) return *this = other;
  x0 = std::min(x0, other.x0);
  y0 = std::min(y0, other.y0);
  x1 = std::max(x1, other.x1);
  y1 = std::max(y1, other.y1);
  return *this;
}

// A metre is 1024 / 120, about 8.53 texels. A radius of 3 at texel 512 reaches 26.6, giving 485 up
// to, not including, 539. A shape wholly off the map is clamped to an empty rectangle.
ShadowMap::Texels ShadowMap::Footprint(const glm::mat4& sunViewProjection, glm::vec3 centre,
                                       float radius) {
  glm::vec2 at = (glm::vec2(sunViewProjection * glm::vec4(centre, 1)) * 0.5f + 0.5f) * float(kSize);
  // A texel more each way for the rounding of the shape's edges.
  float reach = radius * kSize / (2 * kHalfWidth) + 1;
  auto clamp = [](float t) { return std::clamp(int(std::floor(t)), 0, kSize); };
  return {clamp(at.x - reach), clamp(at.y - reach), clamp(at.x + reach + 1),
          clamp(at.y + reach + 1)};
}

// Only one previous frame is remembered, so passes cannot be nested. End does not put the viewport
// back; the caller sets its own.
void ShadowMap::Bind(const Target& t) {
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  previous_ = unsigned(previous);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glViewport(0, 0, kSize, kSize);
}

void ShadowMap::BeginStill() {
  Bind(still_);
  glClear(GL_DEPTH_BUFFER_BIT);
  // The still layer has changed, so the next BeginMoving must copy all of it.
  stale_ = {0, 0, kSize, kSize};
}

void ShadowMap::BeginMoving(const Texels& area) {
  Bind(all_);
  if (!stale_.empty()) {
    // Only the reading side changes; the whole map stays bound for drawing. End binds both sides
    // again.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.framebuffer);
    glBlitFramebuffer(stale_.x0, stale_.y0, stale_.x1, stale_.y1, stale_.x0, stale_.y0, stale_.x1,
                      stale_.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  }
  // Set after the copy, for the next one to mend. Depths drawn outside `area` would stay behind in
  // later frames.
  stale_ = area;
}

void ShadowMap::End() {
  glBindFramebuffer(GL_FRAMEBUFFER, previous_);
}
