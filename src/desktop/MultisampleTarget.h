// MultisampleTarget.h — the 3D view drawn with several samples a pixel and resolved into the
// window's frame, so that edges are smooth on desktop OpenGL and OpenGL ES alike, whatever
// the window's own pixel format offers. Without multisampling on the context it stands aside
// and the view draws straight into the window.
#pragma once

class MultisampleTarget {
public:
  static constexpr int kDefaultSamples = 4;

  // Up to `wanted` samples a pixel, as many as the context offers; below 0, kDefaultSamples
  // on a GPU and none on a software rasteriser. Needs the context current.
  explicit MultisampleTarget(int wanted);
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;
  ~MultisampleTarget();

  // Binds the target at the frame's size (made again when the size changes).
  void Begin(int width, int height);
  // Resolves the samples into the window's frame and binds it again.
  void End();
  int samples() const { return samples_; }  // 0 when the view draws straight into the window

private:
  void Release();

  int samples_ = 0;
  int width_ = 0, height_ = 0;
  unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;  // the samples
  unsigned resolved_ = 0, resolvedColor_ = 0;         // one colour a pixel
};
