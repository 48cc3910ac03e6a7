// SceneShaders.h — the 3D view's shaders, written once for desktop OpenGL 3.3 and OpenGL ES
// 3.0: the window puts the version line (and ES's precisions) in front of each.
#pragma once

namespace SceneShaders {
// In front of the shapes' and the particles' shaders (after the version line): where the eye
// is, and the haze it sees things through.
inline constexpr const char* kView = R"(
uniform mat4 viewProjection;
uniform vec3 eye;
uniform vec3 hazeColor;
uniform vec2 fogRange;
// How far into the haze a point lies, from 0 (clear) to 1 (only haze).
float Haze(vec3 position) {
  return smoothstep(fogRange.x, fogRange.y, distance(eye, position));
}
)";

// Shapes lit by the sun (shadowed where the sun's depths say so) and the sky, fading into the
// haze with distance. Shapes are drawn as instances: every shape of one kind and texture in
// one call.
inline constexpr const char* kShapeVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
// Each instance: where it stands, how its normals turn, its colour, and its texture's tiling
// (xy) and offset (zw).
layout(location = 3) in mat4 model;
layout(location = 7) in mat3 normalMatrix;
layout(location = 10) in vec4 instanceColor;
layout(location = 11) in vec4 texturePlacing;
layout(location = 12) in float instanceGlow;
// The part's own colour, and in w how far the instance's colour and texture paint over it.
layout(location = 13) in vec4 finish;
uniform mat4 sunViewProjection;
uniform vec3 towardsSun;
out vec3 world;
out vec2 texCoord;
out vec3 sunPosition;  // in the sun's depth map, whose projection is square-on
// Lit at the corners and blended across (a software renderer pays for every pixel's sums):
// the sun's light on the front face (x) and on the back one (y), the share of the sky in the
// front's ambient light (z, the back's is the rest), the glint on the front (w).
out vec4 light;
flat out vec4 color;
flat out vec4 partColor;
flat out float glow;
void main() {
  world = (model * vec4(position, 1.0)).xyz;
  vec3 n = normalize(normalMatrix * normal);
  float facing = dot(n, towardsSun);
  // The 32nd power by squaring, cheaper than pow().
  float shine = max(dot(n, normalize(towardsSun + normalize(eye - world))), 0.0);
  shine *= shine;
  shine *= shine;
  shine *= shine;
  shine *= shine;
  shine *= shine;
  light = vec4(max(facing, 0.0) * 0.8, max(-facing, 0.0) * 0.8, n.y * 0.5 + 0.5,
               facing > 0.0 ? shine * 0.2 : 0.0);
  texCoord = uv * texturePlacing.xy + texturePlacing.zw;
  color = instanceColor;
  partColor = finish;
  glow = instanceGlow;
  // Looked up a little off the surface, so that a surface does not shadow itself.
  sunPosition = (sunViewProjection * vec4(world + n * 0.08, 1.0)).xyz * 0.5 + 0.5;
  gl_Position = viewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kShapeFragment = R"(
in vec3 world;
in vec2 texCoord;
in vec3 sunPosition;
in vec4 light;
flat in vec4 color;
flat in vec4 partColor;
flat in float glow;
uniform bool textured;
uniform bool seeThrough;
uniform bool shadowed;
uniform sampler2D image;
uniform sampler2DShadow sunDepths;
uniform vec3 skyColor;
out vec4 fragment;

const vec3 sunColor = vec3(1.0, 0.96, 0.9);

// One look-up: the sampler compares the four nearest depths and blends them, which softens
// the edge enough at this map's size.
float Sunlit() {
  vec3 p = sunPosition;
  if (!shadowed || any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0)))) return 1.0;
  return texture(sunDepths, p);
}

void main() {
  vec4 c = color;
  if (textured) c *= texture(image, vec2(texCoord.x, 1.0 - texCoord.y));
  c.rgb = mix(partColor.rgb, c.rgb, partColor.a);
  // A face seen from behind (a double-sided shape's inside) is lit as the side it shows.
  float sun = gl_FrontFacing ? light.x : light.y;
  float sky = gl_FrontFacing ? light.z : 1.0 - light.z;
  float shine = gl_FrontFacing ? light.w : 0.0;
  if (sun > 0.0) {
    float sunlit = Sunlit();
    sun *= sunlit;
    shine *= sunlit;
  }
  vec3 ambient = mix(vec3(0.16, 0.15, 0.14), skyColor * 0.4 + 0.1, sky);
  vec3 lit = c.rgb * (ambient + sunColor * sun) + sunColor * shine;
  lit = mix(lit, c.rgb, glow);
  fragment = vec4(mix(lit, hazeColor, Haze(world)), seeThrough ? c.a : 1.0);
}
)";

// Smoke, dust and sparks: round soft points a given size in metres, fading into the haze.
inline constexpr const char* kParticleVertex = R"(
uniform float pixelsPerMetre;
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
layout(location = 2) in float size;
out vec4 tint;
out float haze;
void main() {
  gl_Position = viewProjection * vec4(position, 1.0);
  gl_PointSize = max(1.0, size * pixelsPerMetre / gl_Position.w);
  tint = color;
  haze = Haze(position);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec4 tint;
in float haze;
out vec4 fragment;
void main() {
  vec2 d = gl_PointCoord * 2.0 - 1.0;
  float r = dot(d, d);
  if (r > 1.0) discard;
  fragment = vec4(mix(tint.rgb, hazeColor, haze), tint.a * (1.0 - r));
}
)";

// The sun's depth pass: positions only.
inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 3) in mat4 model;
uniform mat4 sunViewProjection;
void main() {
  gl_Position = sunViewProjection * model * vec4(position, 1.0);
}
)";

inline constexpr const char* kDepthFragment = R"(
out vec4 fragment;
void main() {
  fragment = vec4(1.0);
}
)";

// The sky behind everything: the camera's background colour overhead, paling into the haze
// at the horizon, with a glow round the sun. One triangle over the whole screen.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 inverseViewProjection;
uniform vec3 eye;
// From the eye to the far point under the pixel: the far plane's points share one w, so the
// ray blends across the screen exactly.
out vec3 ray;
void main() {
  vec2 screen = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = inverseViewProjection * vec4(screen, 1.0, 1.0);
  ray = far.xyz / far.w - eye;
  gl_Position = vec4(screen, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 ray;
uniform vec3 skyColor;
uniform vec3 hazeColor;
uniform vec3 towardsSun;
out vec4 fragment;
void main() {
  vec3 towards = normalize(ray);
  vec3 c = mix(hazeColor, skyColor, smoothstep(0.0, 0.35, towards.y));
  // The glow round the sun: the 256th power, by squaring.
  float glow = max(dot(towards, towardsSun), 0.0);
  for (int i = 0; i < 8; ++i) glow *= glow;
  c += vec3(1.0, 0.9, 0.7) * 0.6 * glow;
  fragment = vec4(c, 1.0);
}
)";
}  // namespace SceneShaders
