#include "desktop/SceneRenderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/TextureCache.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveShapes.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace {
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
uniform mat4 model;
uniform mat4 viewProjection;
uniform mat3 normalMatrix;
out vec3 worldNormal;
out vec2 texCoord;
void main() {
  gl_Position = viewProjection * model * vec4(position, 1.0);
  worldNormal = normalMatrix * normal;
  texCoord = uv;
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 worldNormal;
in vec2 texCoord;
uniform vec4 color;
uniform bool textured;
uniform bool seeThrough;
uniform sampler2D image;
uniform vec3 towardsSun;
out vec4 fragment;
void main() {
  vec4 c = color;
  if (textured) c *= texture(image, vec2(texCoord.x, 1.0 - texCoord.y));
  vec3 n = normalize(worldNormal);
  float sky = 0.30 + 0.12 * n.y;
  float sun = 0.65 * max(dot(n, towardsSun), 0.0);
  fragment = vec4(c.rgb * (sky + sun), seeThrough ? c.a : 1.0);
}
)";

// The sun stands high, behind the viewer's left shoulder when looking along +z.
const glm::vec3 kTowardsSun = glm::normalize(glm::vec3(-0.35f, 1.0f, -0.45f));
const glm::vec4 kNoCameraColor{0.08f, 0.08f, 0.1f, 1};

unsigned Compile(GLenum kind, const char* source) {
  unsigned shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  int ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("a shader does not compile: ") + log);
  }
  return shader;
}

unsigned Link() {
  unsigned vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
  unsigned fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  unsigned program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  int ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) throw std::runtime_error("the shaders do not link");
  return program;
}

glm::mat4 LocalMatrix(const Transform& t) {
  const Quaternion& q = t.localRotation;
  glm::mat4 m =
      glm::translate(glm::mat4(1), {t.localPosition.x, t.localPosition.y, t.localPosition.z});
  m *= glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
  return glm::scale(m, {t.localScale.x, t.localScale.y, t.localScale.z});
}

struct DrawItem {
  const MeshRenderer* renderer;
  glm::mat4 model;
  float depth = 0;  // distance along the view, for drawing see-through shapes back to front
};

// The six planes of the view's frustum, each pointing inwards (x, y, z, distance).
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& viewProjection) {
  glm::mat4 m = glm::transpose(viewProjection);
  std::array<glm::vec4, 6> planes{m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                  m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  return planes;
}

bool OutsideView(const std::array<glm::vec4, 6>& planes, glm::vec3 centre, float radius) {
  return std::any_of(planes.begin(), planes.end(), [&](const glm::vec4& p) {
    return glm::dot(glm::vec3(p), centre) + p.w < -radius;
  });
}

// How far the shape reaches from its object's origin, scaled by its longest axis.
float Reach(const DrawItem& d, float shapeRadius) {
  float longest = std::max({glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[1])),
                            glm::length(glm::vec3(d.model[2]))});
  return shapeRadius * longest;
}

// What the walk over the loaded objects found.
struct Sighting {
  Camera* camera = nullptr;
  std::vector<DrawItem> draws;
};

void Walk(GameObject* o, const glm::mat4& parent, Sighting& seen) {
  if (!o->activeSelf()) return;
  glm::mat4 world = parent * LocalMatrix(*o->transform());
  for (Component* c : o->components()) {
    if (!c->enabled()) continue;
    if (auto* r = dynamic_cast<MeshRenderer*>(c)) {
      seen.draws.push_back({r, world});
    } else if (auto* camera = dynamic_cast<Camera*>(c);
               camera && (!seen.camera || camera->depth > seen.camera->depth)) {
      seen.camera = camera;
    }
  }
  for (Transform* child : o->transform()->children()) Walk(child->gameObject(), world, seen);
}
}  // namespace

SceneRenderer::SceneRenderer(TextureCache& textures) : textures_(textures), program_(Link()) {
  for (size_t i = 0; i < shapes_.size(); ++i) {
    ShapeData data = PrimitiveShapes::Make(PrimitiveMesh(i));
    Shape& s = shapes_[i];
    glGenVertexArrays(1, &s.vertexArray);
    glBindVertexArray(s.vertexArray);
    glGenBuffers(1, &s.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(ShapeVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &s.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(ShapeVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ShapeVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ShapeVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ShapeVertex, uv)));
    s.count = int(data.indices.size());
    for (const ShapeVertex& v : data.vertices)
      s.radius = std::max(s.radius, glm::length(glm::make_vec3(v.position)));
  }
  glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
  for (Shape& s : shapes_) {
    glDeleteBuffers(1, &s.vertices);
    glDeleteBuffers(1, &s.indices);
    glDeleteVertexArrays(1, &s.vertexArray);
  }
  glDeleteProgram(program_);
}

void SceneRenderer::Draw(int width, int height) {
  Sighting seen;
  for (GameObject* root : Runtime::Get().roots()) Walk(root, glm::mat4(1), seen);
  Camera* camera = seen.camera;
  shapesFound_ = int(seen.draws.size());
  drawn_ = 0;
  if (camera && !(camera->farClipPlane() > camera->nearClipPlane())) {
    if (reported_.get() != camera)
      Debug::LogError(camera->Label() + ": farClipPlane must lie beyond nearClipPlane");
    reported_ = camera;
    camera = nullptr;
  }
  glm::vec4 sky = kNoCameraColor;
  if (camera) {
    const Color& c = camera->backgroundColor;
    sky = {c.r, c.g, c.b, 1};
  }
  glClearColor(sky.r, sky.g, sky.b, sky.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera || width <= 0 || height <= 0) return;

  // The game's axes are left-handed (z forward); OpenGL looks down -z, so the view flips z.
  Vector3 eye = camera->transform()->position();
  Quaternion q = camera->transform()->rotation();
  glm::mat4 view = glm::scale(glm::mat4(1), {1, 1, -1}) *
                   glm::inverse(glm::translate(glm::mat4(1), {eye.x, eye.y, eye.z}) *
                                glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z)));
  glm::mat4 projection =
      glm::perspective(glm::radians(camera->fieldOfView()), float(width) / float(height),
                       camera->nearClipPlane(), camera->farClipPlane());
  glm::mat4 viewProjection = projection * view;

  const auto frustum = FrustumPlanes(viewProjection);
  std::vector<DrawItem> opaque, seeThrough;
  for (DrawItem& d : seen.draws) {
    if (OutsideView(frustum, glm::vec3(d.model[3]),
                    Reach(d, shapes_[size_t(d.renderer->mesh)].radius)))
      continue;
    d.depth = -(view * d.model[3]).z;
    (d.renderer->color.a < 1 ? seeThrough : opaque).push_back(d);
  }
  drawn_ = int(opaque.size() + seeThrough.size());
  std::sort(seeThrough.begin(), seeThrough.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });

  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniformMatrix4fv(glGetUniformLocation(program_, "viewProjection"), 1, GL_FALSE,
                     glm::value_ptr(viewProjection));
  glUniform3fv(glGetUniformLocation(program_, "towardsSun"), 1, glm::value_ptr(kTowardsSun));
  glUniform1i(glGetUniformLocation(program_, "image"), 0);
  glActiveTexture(GL_TEXTURE0);
  const int model = glGetUniformLocation(program_, "model");
  const int normalMatrix = glGetUniformLocation(program_, "normalMatrix");
  const int color = glGetUniformLocation(program_, "color");
  const int textured = glGetUniformLocation(program_, "textured");
  for (const auto* list : {&opaque, &seeThrough}) {
    glDepthMask(list == &opaque ? GL_TRUE : GL_FALSE);
    glUniform1i(glGetUniformLocation(program_, "seeThrough"), list == &seeThrough);
    for (const DrawItem& d : *list) {
      const MeshRenderer& r = *d.renderer;
      glm::mat3 normals = glm::inverseTranspose(glm::mat3(d.model));
      // The view mirrors z, so a shape's outside reads clockwise on screen; a mirrored object
      // turns it round once more.
      glFrontFace(glm::determinant(glm::mat3(d.model)) < 0 ? GL_CCW : GL_CW);
      glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(d.model));
      glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, glm::value_ptr(normals));
      glUniform4f(color, r.color.r, r.color.g, r.color.b, r.color.a);
      unsigned texture = textures_.Get(r.texture.get());
      glUniform1i(textured, texture != 0);
      glBindTexture(GL_TEXTURE_2D, texture);
      const Shape& s = shapes_[size_t(r.mesh)];
      glBindVertexArray(s.vertexArray);
      glDrawElements(GL_TRIANGLES, s.count, GL_UNSIGNED_INT, nullptr);
    }
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_DEPTH_TEST);
}
