/*
 * Keeps two framebuffers: one with colour and depth at several samples a pixel, one with a single
 * resolved colour. The constructor settles the sample count, Begin builds the buffers when the
 * frame's size changes and binds the first, and End copies the picture through the second into
 * framebuffer 0. A sample count of 0 makes Begin and End return at once.
 */
#include "desktop/MultisampleTarget.h"

#include <GL/glew.h>

#include <algorithm>
#include <string>

#include "platform/runtime/Log.h"

MultisampleTarget::MultisampleTarget(int wanted) {
  if (wanted < 0) {
    // A software rasteriser works every sample out on the processor: the city's frame costs
    // three times as much with four samples, so it draws without; a phone's GPU takes them
    // nearly for free.
    std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    bool software = renderer.find("llvmpipe") != std::string::npos ||
                    renderer.find("softpipe") != std::string::npos ||
                    renderer.find("SwiftShader") != std::string::npos;
    wanted = software ? 0 : kDefaultSamples;
  }
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  samples_ = std::min(wanted, int(most));
  // One sample smooths nothing, so it counts as off: wanted 8 with a limit of 4 gives 4, wanted 1
  // gives 0.
  if (samples_ < 2) samples_ = 0;
  Debug::Log("graphics: the 3D view takes " + std::to_string(samples_) + " samples a pixel");
}

MultisampleTarget::~MultisampleTarget() {
  Release();
}

// OpenGL ignores the name 0 when deleting, so this may run before anything was made, or twice
// over. Zeroing the size makes a later Begin build the buffers again.
void MultisampleTarget::Release() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteFramebuffers(1, &resolved_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteRenderbuffers(1, &resolvedColor_);
  framebuffer_ = resolved_ = color_ = depth_ = resolvedColor_ = 0;
  width_ = height_ = 0;
}

void MultisampleTarget::Begin(int width, int height) {
  if (!samples_) return;
  if (width != width_ || height != height_) {
    Release();
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width,
                                     height);
    glGenRenderbuffers(1, &resolvedColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolvedColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &resolved_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              resolvedColor_);
    // The check looks at whichever framebuffer is bound, so this one is tested before the other
    // takes its place.
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) {
      Debug::Log("the 3D view cannot be multisampled on this context; edges stay sharp");
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      Release();
      // Later frames then skip the attempt and draw straight into the window.
      samples_ = 0;
      return;
    }
    // Recorded only once both framebuffers are complete; End takes its copy rectangle from these.
    width_ = width;
    height_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void MultisampleTarget::End() {
  if (!samples_) return;
  // Samples resolve only into a frame of the same format, which the window's need not be:
  // first into one of the target's own, then across.
  auto copy = [&](unsigned from, unsigned to) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // Both rectangles are equal because a multisampled source cannot be scaled. Only colour is
    // copied; depth stays behind.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  };
  copy(framebuffer_, resolved_);
  copy(resolved_, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
