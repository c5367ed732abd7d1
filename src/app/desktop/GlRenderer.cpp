#include "app/desktop/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/TrailRenderer.h"

namespace app {
namespace {

constexpr glm::vec3 kSunDirection{0.35f, 0.85f, -0.40f};  // toward the sun
constexpr glm::vec3 kSky{0.62f, 0.80f, 0.92f};
constexpr glm::vec4 kDefaultSea{0.09f, 0.43f, 0.60f, 1.0f};
constexpr glm::vec4 kNoMaterial{0.8f, 0.8f, 0.8f, 1.0f};
constexpr int kMaxColors = 4;
// The lit program's attributes: the mesh's three, then the instance's (model, normal, colours).
constexpr GLuint kInstanceModel = 3, kInstanceNormal = 7, kInstanceColors = 10;
// How much of the swell moves the water's surface (and what floats on it).
constexpr float kSwellLift = 0.18f;
// Islands the water shader knows of at once, and how far out their shallows reach.
constexpr std::size_t kMaxShores = 16;
constexpr float kShallowReach = 8.0f;
// Shadows: how dark at their middle, how many sides a disc has, how far above the ground they lie.
constexpr float kShadowAlpha = 0.38f;
constexpr int kShadowSides = 8;
constexpr float kShadowCore = 0.55f;  // the share of the radius that is fully dark
constexpr float kShadowLift = 0.07f;
// The sea's surface rises by up to this much with the swell (kSwellLift of its highest crest).
constexpr float kSeaTop = 0.045f;
// Soft shadows fade out with distance: from the widest views people are specks, their shadows noise.
constexpr float kShadowFar = 45.0f;

// Haze from a little past the camera's height out to some seven heights, so the far, upper edge
// of the tilted views fades toward the sky's colour and a camera pulled back sees as far again.
glm::vec2 FogRange(const glm::vec3& eye) {
    const float h = std::max(eye.y, 4.0f);
    return {1.6f * h, 7.0f * h};
}

// One instance per renderer: its model and normal matrices and its colours come per instance,
// so every renderer of a mesh is one draw.
const char* kLitVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aSlotShade;
in vec4 iModel0;
in vec4 iModel1;
in vec4 iModel2;
in vec4 iModel3;
in vec4 iNormal0;
in vec4 iNormal1;
in vec4 iNormal2;
in vec4 iColor0;
in vec4 iColor1;
in vec4 iColor2;
in vec4 iColor3;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
    // Slots past the renderer's materials find its last colour there; slot 4 is people's skin.
    int slot = int(aSlotShade.x + 0.5);
    vec4 color = slot == 0 ? iColor0 : slot == 1 ? iColor1 : slot == 2 ? iColor2 : slot == 3 ? iColor3
               : vec4(0.96, 0.74, 0.58, 1.0);
    vColor = vec4(color.rgb * aSlotShade.y, color.a);
    gl_Position = uViewProj * world;
}
)";

const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uSun;
uniform vec3 uEye;
uniform vec3 uSky;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    // Lit from the side that faces the viewer: open shapes (a quad, a plane) show either side,
    // whatever the winding looks like through the engine's left-handed axes.
    vec3 n = normalize(vNormal);
    if (dot(n, uEye - vWorld) < 0.0) n = -n;
    float sun = max(dot(n, uSun), 0.0);
    // Sky light from above, a little sea-blue light from below.
    vec3 ambient = mix(vec3(0.20, 0.30, 0.36), vec3(0.55, 0.60, 0.66), n.y * 0.5 + 0.5);
    vec3 color = vColor.rgb * (ambient + vec3(1.0, 0.96, 0.88) * sun * 0.75);
    float fog = smoothstep(uFog.x, uFog.y, distance(vWorld, uEye));
    fragColor = vec4(mix(color, uSky, fog), vColor.a);
}
)";

// The islands' shores, for both water shaders: the vertices find the distance to the nearest
// shore on the coarse grid, and only fragments near one work it out again precisely.
const char* kShoreDistance = R"(
uniform highp vec4 uShore[16];
uniform highp int uShores;
// How far (in units) the nearest shore is: each island an ellipse of its half sizes, or a
// rectangle when its width is given negative.
float shoreDistance(vec2 p) {
    float d = 1.0e4;
    for (int i = 0; i < uShores; ++i) {
        vec2 size = vec2(abs(uShore[i].z), uShore[i].w);
        vec2 off = p - uShore[i].xy;
        if (uShore[i].z < 0.0) {
            vec2 q = abs(off) - size;
            d = min(d, length(max(q, 0.0)) + min(max(q.x, q.y), 0.0));
        } else {
            d = min(d, (length(off / size) - 1.0) * min(size.x, size.y));
        }
    }
    return d;
}
)";

// Long swells move the surface; short ripples only bend the light (in the fragment shader),
// so a coarse grid still looks fine.
const char* kWaterVertex = R"(
in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform float uTime;
uniform float uLift;
out vec3 vWorld;
out float vHeight;
out float vShore;
float swell(vec2 p, float t) {
    return 0.10 * sin(dot(p, vec2(0.21, 0.13)) + t * 1.1)
         + 0.07 * sin(dot(p, vec2(-0.17, 0.26)) + t * 1.5)
         + 0.04 * sin(dot(p, vec2(0.45, -0.31)) + t * 2.3);
}
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    float h = swell(world.xz, uTime);
    // The swell's shape colours the crests; the surface itself moves less, so the water never
    // washes over a raft's deck.
    world.y += h * uLift;
    vWorld = world.xyz;
    vHeight = h;
    vShore = shoreDistance(world.xz);
    gl_Position = uViewProj * world;
}
)";

const char* kWaterFragment = R"(
in vec3 vWorld;
in float vHeight;
in float vShore;
uniform vec4 uColor;
uniform vec3 uSun;
uniform vec3 uEye;
uniform vec3 uSky;
uniform vec2 uFog;
uniform float uTime;
out vec4 fragColor;
// The slope of a sum of waves a*sin(dot(k, p) + w*t), for the normal.
vec2 slope(vec2 p, float t) {
    vec2 s = vec2(0.0);
    s += 0.10 * vec2(0.21, 0.13) * cos(dot(p, vec2(0.21, 0.13)) + t * 1.1);
    s += 0.07 * vec2(-0.17, 0.26) * cos(dot(p, vec2(-0.17, 0.26)) + t * 1.5);
    s += 0.04 * vec2(0.45, -0.31) * cos(dot(p, vec2(0.45, -0.31)) + t * 2.3);
    // Ripples, too small to move the grid.
    s += 0.060 * vec2(1.3, 0.7) * cos(dot(p, vec2(1.3, 0.7)) + t * 2.9);
    s += 0.050 * vec2(-0.9, 1.6) * cos(dot(p, vec2(-0.9, 1.6)) + t * 3.7);
    s += 0.035 * vec2(2.7, -1.9) * cos(dot(p, vec2(2.7, -1.9)) + t * 4.3);
    s += 0.020 * vec2(-3.9, -2.8) * cos(dot(p, vec2(-3.9, -2.8)) + t * 5.1);
    return s;
}
void main() {
    vec2 s = slope(vWorld.xz, uTime);
    vec3 n = normalize(vec3(-s.x, 1.0, -s.y));
    vec3 toEye = normalize(uEye - vWorld);
    float sun = max(dot(n, uSun), 0.0);
    float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 4.0);
    float glint = pow(max(dot(reflect(-uSun, n), toEye), 0.0), 90.0);
    // Clear turquoise over the sand round an island, deepening to the open sea's colour.
    // The grid's cells are 5 units across: beyond 8 units out its own distance is close enough.
    float shore = vShore;
    if (vShore < 8.0) shore = shoreDistance(vWorld.xz);
    float shallow = 1.0 - smoothstep(0.0, 8.0, shore);
    vec3 water = mix(uColor.rgb, vec3(0.16, 0.72, 0.78), shallow * 0.85);
    vec3 color = water * (0.55 + 0.5 * sun);
    color = mix(color, uSky, fresnel * 0.55);
    color += vec3(1.0, 0.97, 0.9) * glint * 0.7;
    // Lighter water on the crests.
    color = mix(color, vec3(0.75, 0.9, 0.95), smoothstep(0.12, 0.2, vHeight) * 0.25);
    // Foam breaking on the beach, its line moving in and out with the swell; the open sea
    // skips it.
    if (shore < 1.5) {
        float line = shore - 0.35 - 0.25 * sin(uTime * 1.3 + dot(vWorld.xz, vec2(0.7, 0.4)));
        float foam = (1.0 - smoothstep(0.0, 0.5, abs(line))) * (0.6 + 0.4 * sin(dot(vWorld.xz, vec2(3.1, 2.3))));
        color = mix(color, vec3(0.95, 0.98, 1.0), clamp(foam, 0.0, 1.0) * 0.85);
    }
    float fog = smoothstep(uFog.x, uFog.y, distance(vWorld, uEye));
    fragColor = vec4(mix(color, uSky, fog), uColor.a);
}
)";

const char* kEffectsVertex = R"(
in vec3 aPosition;
in vec4 aColor;
in float aSize;
uniform mat4 uViewProj;
uniform float uPointScale;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPosition, 1.0);
    gl_PointSize = max(1.0, aSize * uPointScale / max(gl_Position.w, 0.01));
    vColor = aColor;
}
)";

const char* kEffectsFragment = R"(
in vec4 vColor;
uniform float uPoints;
out vec4 fragColor;
void main() {
    float a = vColor.a;
    if (uPoints > 0.5) {
        float d = length(gl_PointCoord - vec2(0.5)) * 2.0;
        a *= 1.0 - smoothstep(0.55, 1.0, d);
    }
    if (a <= 0.003) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

float Unit(std::uint32_t h) {
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

// A trail takes the colour of its object's renderer, or else of the thing it follows (the
// first renderer under its parent: a shot's body beside its trail); white without either.
glm::vec4 TrailColorOf(const engine::GameObject& object) {
    const engine::MeshRenderer* r = object.GetComponent<engine::MeshRenderer>();
    if (!r && object.parent()) r = object.parent()->GetComponentInChildren<engine::MeshRenderer>();
    if (r)
        if (auto m = r->sharedMaterial()) return m->color().rgba();
    return glm::vec4(1.0f);
}

// The water shader's swell at a point, before its lift.
float Swell(const glm::vec2& p, float t) {
    return 0.10f * std::sin(glm::dot(p, glm::vec2(0.21f, 0.13f)) + t * 1.1f) +
           0.07f * std::sin(glm::dot(p, glm::vec2(-0.17f, 0.26f)) + t * 1.5f) +
           0.04f * std::sin(glm::dot(p, glm::vec2(0.45f, -0.31f)) + t * 2.3f);
}

glm::vec4 ColorOf(const engine::GameObject& object, const glm::vec4& fallback) {
    if (auto* r = object.GetComponent<engine::MeshRenderer>())
        if (auto m = r->sharedMaterial()) return m->color().rgba();
    return fallback;
}

}  // namespace

GlRenderer::~GlRenderer() {
    if (!gl_) return;
    for (auto& [name, mesh] : meshes_) {
        gl_->glDeleteBuffers(1, &mesh.vbo);
        gl_->glDeleteVertexArrays(1, &mesh.vao);
    }
    if (sea_.vbo) gl_->glDeleteBuffers(1, &sea_.vbo);
    if (sea_.vao) gl_->glDeleteVertexArrays(1, &sea_.vao);
    if (instanceVbo_) gl_->glDeleteBuffers(1, &instanceVbo_);
    for (EffectBuffer* b : {&effectBuffer_, &shadowBuffer_}) {
        if (b->vbo) gl_->glDeleteBuffers(1, &b->vbo);
        if (b->vao) gl_->glDeleteVertexArrays(1, &b->vao);
    }
}

bool GlRenderer::Init(const GlFunctions& gl, const MeshCatalog& catalog, std::string& error) {
    gl_ = &gl;
    catalog_ = &catalog;
    if (!lit_.Build(gl, kLitVertex, kLitFragment,
                    {"aPosition", "aNormal", "aSlotShade", "iModel0", "iModel1", "iModel2", "iModel3",
                     "iNormal0", "iNormal1", "iNormal2", "iColor0", "iColor1", "iColor2", "iColor3"},
                    error) ||
        !water_.Build(gl, (std::string(kShoreDistance) + kWaterVertex).c_str(),
                      (std::string(kShoreDistance) + kWaterFragment).c_str(), {"aPosition"}, error) ||
        !effects_.Build(gl, kEffectsVertex, kEffectsFragment, {"aPosition", "aColor", "aSize"}, error))
        return false;
    // The instances of a frame, in one buffer that grows to the busiest frame and stays.
    gl.glGenBuffers(1, &instanceVbo_);
    instanceCapacity_ = 1024;
    gl.glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr,
                    GL_DYNAMIC_DRAW);
    instances_.reserve(instanceCapacity_);
    // The open sea: 480 units across in cells of 5, following the camera.
    Upload(sea_, MeshData::Plane(96, 480.0f));

    // Effects and shadows each have a buffer of their own, so filling one never waits on the other's draws.
    for (EffectBuffer* b : {&effectBuffer_, &shadowBuffer_}) {
        gl.glGenVertexArrays(1, &b->vao);
        gl.glGenBuffers(1, &b->vbo);
        gl.glBindVertexArray(b->vao);
        gl.glBindBuffer(GL_ARRAY_BUFFER, b->vbo);
        const auto stride = static_cast<GLsizei>(sizeof(EffectVertex));
        gl.glEnableVertexAttribArray(0);
        gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<const void*>(offsetof(EffectVertex, position)));
        gl.glEnableVertexAttribArray(1);
        gl.glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<const void*>(offsetof(EffectVertex, color)));
        gl.glEnableVertexAttribArray(2);
        gl.glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<const void*>(offsetof(EffectVertex, size)));
    }
    gl.glBindVertexArray(0);
    shadows_.reserve(8192);
    shores_.reserve(64);
    renderers_.reserve(512);
    pose_.reserve(64);
    opaque_.reserve(1024);
    transparent_.reserve(256);
    ribbons_.reserve(4096);
    points_.reserve(1024);
    return true;
}

void GlRenderer::Upload(GpuMesh& gpu, const MeshData& data) {
    const GlFunctions& gl = *gl_;
    if (!gpu.vao) gl.glGenVertexArrays(1, &gpu.vao);
    if (!gpu.vbo) gl.glGenBuffers(1, &gpu.vbo);
    gl.glBindVertexArray(gpu.vao);
    gl.glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                    data.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    gl.glEnableVertexAttribArray(1);
    gl.glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // Slot and shade lie side by side: one pair.
    static_assert(offsetof(MeshVertex, shade) == offsetof(MeshVertex, slot) + sizeof(float));
    gl.glEnableVertexAttribArray(2);
    gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(offsetof(MeshVertex, slot)));
    // The instance attributes step once per instance; where in the instance buffer they start is
    // set at each draw.
    for (GLuint a = kInstanceModel; a < kInstanceColors + kMaxColors; ++a) {
        gl.glEnableVertexAttribArray(a);
        gl.glVertexAttribDivisor(a, 1);
    }
    PointInstances(0);
    gl.glBindVertexArray(0);
    gpu.count = static_cast<GLsizei>(data.vertices.size());
    const engine::Bounds box = data.bounds();
    gpu.boxMin = box.min();
    gpu.boxMax = box.max();
}

const GlRenderer::GpuMesh* GlRenderer::Mesh(std::string_view name, engine::Runtime& runtime) {
    // One look-up a renderer while the catalog stays as it was.
    auto it = meshes_.find(name);
    if (it != meshes_.end() && it->second.seen == catalog_->revision()) return &it->second;
    const std::uint32_t revision = catalog_->Revision(name);
    if (revision == 0) {
        if (unknown_.find(name) == unknown_.end()) {
            unknown_.emplace(name);
            runtime.services().log().Write("renderer: no mesh named \"" + std::string(name) +
                                           "\" in the front end; objects with it are not drawn");
        }
        return nullptr;
    }
    if (it == meshes_.end()) {
        it = meshes_.emplace(std::string(name), GpuMesh{}).first;
        it->second.order = static_cast<int>(meshes_.size());
    }
    GpuMesh& gpu = it->second;
    if (gpu.revision != revision) {
        Upload(gpu, *catalog_->Find(name));
        gpu.revision = revision;
    }
    const std::string_view base = name.substr(0, name.find('@'));
    gpu.motion = catalog_->MotionOf(base);
    gpu.posed = catalog_->HasPoses(base);
    gpu.seen = catalog_->revision();
    return &gpu;
}

std::string_view GlRenderer::DrawnMesh(const engine::MeshRenderer& r, const MeshCatalog& catalog,
                                       std::string& scratch) {
    const auto* animator = r.gameObject().GetComponentInParent<engine::Animator>();
    if (!animator || !animator->isActiveAndEnabled() || animator->currentStateName().empty()) return r.mesh();
    scratch.assign(r.mesh());
    scratch += '@';
    scratch += animator->currentStateName();
    const int frames = catalog.Frames(scratch);
    if (frames == 0) return r.mesh();
    if (frames > 1) {
        // The frames share the state's clip: a loop runs through them on every pass, a clip
        // played once stops on the last.
        bool loop = true;
        if (const auto& controller = animator->controller())
            for (const auto& state : controller->states())
                if (state.name == animator->currentStateName()) loop = state.loop;
        const float t = std::max(animator->normalizedTime(), 0.0f);
        const float share = loop ? t - std::floor(t) : std::min(t, 1.0f);
        const int frame = std::min(static_cast<int>(share * static_cast<float>(frames)), frames - 1);
        if (frame > 0) {
            char digits[12];
            int n = 0;
            for (int k = frame; k > 0; k /= 10) digits[n++] = static_cast<char>('0' + k % 10);
            scratch += '#';
            while (n > 0) scratch += digits[--n];
        }
    }
    return scratch;
}

glm::mat4 GlRenderer::Moved(const glm::mat4& model, const MeshMotion& motion, float time, float distance) {
    glm::mat4 m = model;
    if (const float k = motion.ScaleAt(distance); k != 1.0f)
        m = glm::translate(glm::scale(glm::translate(m, motion.anchor), glm::vec3(k)), -motion.anchor);
    if (motion.spin != 0.0f)
        m = glm::rotate(m, glm::two_pi<float>() * motion.spin * time, glm::vec3(0.0f, 0.0f, 1.0f));
    if (motion.turn != 0.0f)
        m = glm::rotate(m, glm::two_pi<float>() * motion.turn * time, glm::vec3(0.0f, 1.0f, 0.0f));
    if (motion.bob == 0.0f && motion.tilt == 0.0f) return m;
    // Afloat: lifted by the swell where it is and rocked a little, each thing in its own time
    // (from where it floats), about its point on the sea, so the parts of one thing move as one.
    const glm::vec3 at{model[3]};
    const glm::vec2 p{at.x, at.z};
    const float phase = p.x * 1.7f + p.y * 2.3f;
    const float lift = motion.bob * (kSwellLift * Swell(p, time) + 0.02f * std::sin(time * 2.1f + phase));
    const float lean = glm::radians(motion.tilt);
    const glm::vec3 pivot{at.x, 0.0f, at.z};
    glm::mat4 rock = glm::translate(glm::mat4(1.0f), pivot + glm::vec3(0.0f, lift, 0.0f));
    rock = glm::rotate(rock, lean * std::sin(time * 1.6f + phase), glm::vec3(1.0f, 0.0f, 0.0f));
    rock = glm::rotate(rock, lean * std::cos(time * 1.3f + 0.7f * phase), glm::vec3(0.0f, 0.0f, 1.0f));
    return glm::translate(rock, -pivot) * m;
}

WorldView GlRenderer::ViewOf(engine::Runtime& runtime, const glm::ivec2& size) {
    WorldView v;
    if (engine::Camera* camera = engine::Camera::main(runtime)) {
        camera->SetPixelSize(size.x, size.y);
        v.view = camera->worldToCameraMatrix();
        v.projection = camera->projectionMatrix();
        v.eye = camera->transform().position();
        return v;
    }
    // No camera in the scene: look at the middle of it from above and behind.
    v.eye = {0.0f, 24.0f, -20.0f};
    v.view = glm::lookAt(v.eye, glm::vec3(0.0f, 0.0f, 3.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const float aspect = static_cast<float>(std::max(size.x, 1)) / static_cast<float>(std::max(size.y, 1));
    v.projection = glm::perspective(glm::radians(50.0f), aspect, 0.3f, 1000.0f);
    return v;
}

GlRenderer::Instance GlRenderer::InstanceOf(const Draw& d, float time) const {
    const engine::MeshRenderer& r = *d.renderer;
    Instance in;
    in.model = r.gameObject().transform().localToWorldMatrix();
    if (d.motion) in.model = Moved(in.model, *d.motion, time, d.depth);
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(in.model)));
    int count = 0;
    for (const auto& m : r.sharedMaterials()) {
        if (count == kMaxColors) break;
        in.colors[count++] = m ? m->color().rgba() : kNoMaterial;
    }
    if (count == 0) in.colors[count++] = kNoMaterial;
    for (int k = count; k < kMaxColors; ++k) in.colors[k] = in.colors[count - 1];
    for (int k = 0; k < 3; ++k) in.normal[k] = glm::vec4(normal[k], 0.0f);
    return in;
}

void GlRenderer::PointInstances(std::size_t first) {
    const GlFunctions& gl = *gl_;
    gl.glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    auto at = [&](std::size_t member, GLuint k) {
        return reinterpret_cast<const void*>(first * sizeof(Instance) + member + k * sizeof(glm::vec4));
    };
    for (GLuint k = 0; k < 4; ++k)
        gl.glVertexAttribPointer(kInstanceModel + k, 4, GL_FLOAT, GL_FALSE, stride,
                                 at(offsetof(Instance, model), k));
    for (GLuint k = 0; k < 3; ++k)
        gl.glVertexAttribPointer(kInstanceNormal + k, 4, GL_FLOAT, GL_FALSE, stride,
                                 at(offsetof(Instance, normal), k));
    for (GLuint k = 0; k < kMaxColors; ++k)
        gl.glVertexAttribPointer(kInstanceColors + k, 4, GL_FLOAT, GL_FALSE, stride,
                                 at(offsetof(Instance, colors), k));
}

void GlRenderer::DrawBatches(const std::vector<Draw>& draws, float time) {
    if (draws.empty()) return;
    const GlFunctions& gl = *gl_;
    instances_.clear();
    for (const Draw& d : draws) instances_.push_back(InstanceOf(d, time));
    gl.glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    if (instances_.size() > instanceCapacity_)
        instanceCapacity_ = std::max(instances_.size(), instanceCapacity_ * 2);
    // A fresh store each time, so the driver need not wait for the draws that read the last one.
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr,
                    GL_DYNAMIC_DRAW);
    // Nothing is sent for nothing: WebGL 2 reads a length of 0 as "the rest of our memory".
    if (!instances_.empty())
        gl.glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                           instances_.data());
    for (std::size_t first = 0; first < draws.size();) {
        const GpuMesh& mesh = *draws[first].mesh;
        std::size_t end = first + 1;
        while (end < draws.size() && draws[end].mesh == &mesh) ++end;
        gl.glBindVertexArray(mesh.vao);
        PointInstances(first);
        gl.glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.count, static_cast<GLsizei>(end - first));
        first = end;
    }
}

void GlRenderer::DrawWater(const glm::mat4& model, const glm::vec4& color, const GpuMesh& mesh, float time) {
    const GlFunctions& gl = *gl_;
    gl.glUniformMatrix4fv(water_.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
    gl.glUniform4f(water_.Uniform("uColor"), color.x, color.y, color.z, color.w);
    gl.glUniform1f(water_.Uniform("uTime"), time);
    gl.glUniform1f(water_.Uniform("uLift"), kSwellLift);
    gl.glBindVertexArray(mesh.vao);
    gl.glDrawArrays(GL_TRIANGLES, 0, mesh.count);
}

void GlRenderer::AddTrail(const engine::TrailRenderer& trail, const glm::vec3& eye) {
    const std::size_t n = trail.pointCount();
    if (n == 0) return;
    const engine::GameObject& object = trail.gameObject();
    const glm::vec3 head = object.transform().position();
    const glm::vec3 scale = object.transform().lossyScale();
    const float width = std::clamp(0.25f * std::max({scale.x, scale.y, scale.z}), 0.04f, 1.2f);
    glm::vec4 color = glm::mix(TrailColorOf(object), glm::vec4(1.0f), 0.35f);
    const float life = std::max(trail.time(), 1e-3f);
    auto pointAt = [&](std::size_t i) { return i < n ? trail.point(i).position : head; };
    auto fadeAt = [&](std::size_t i) {
        return i < n ? std::clamp(1.0f - trail.point(i).age / life, 0.0f, 1.0f) : 1.0f;
    };
    // The points oldest first, then the object itself, as a ribbon that thins and fades with age.
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 a = pointAt(i), b = pointAt(i + 1);
        const glm::vec3 along = b - a;
        if (glm::dot(along, along) < 1e-8f) continue;
        glm::vec3 side = glm::cross(along, eye - (a + b) * 0.5f);
        const float len = glm::length(side);
        if (len < 1e-6f) continue;
        side /= len;
        const float fa = fadeAt(i), fb = fadeAt(i + 1);
        const glm::vec3 sa = side * width * 0.5f * fa, sb = side * width * 0.5f * fb;
        const glm::vec4 ca{color.x, color.y, color.z, color.w * fa * 0.8f};
        const glm::vec4 cb{color.x, color.y, color.z, color.w * fb * 0.8f};
        ribbons_.push_back({a - sa, ca, 0.0f});
        ribbons_.push_back({a + sa, ca, 0.0f});
        ribbons_.push_back({b + sb, cb, 0.0f});
        ribbons_.push_back({a - sa, ca, 0.0f});
        ribbons_.push_back({b + sb, cb, 0.0f});
        ribbons_.push_back({b - sb, cb, 0.0f});
    }
}

void GlRenderer::AddParticles(const engine::ParticleSystem& system) {
    // The engine keeps the effect's timing, not its particles: draw a burst (or, for a looping
    // effect, a steady stream) of points flying out from the object, each living the system's
    // particle lifetime.
    constexpr int kCount = 24;
    const engine::GameObject& object = system.gameObject();
    const glm::vec3 origin = object.transform().position();
    const glm::vec3 scale = object.transform().lossyScale();
    const float size = std::clamp(0.35f * std::max({scale.x, scale.y, scale.z}), 0.05f, 3.0f);
    const float life =
        system.startLifetime() > 0.0f ? system.startLifetime() : std::max(system.duration(), 0.3f);
    const glm::vec4 base = ColorOf(object, glm::vec4(1.0f, 0.72f, 0.25f, 1.0f));
    const float t = system.playbackTime();
    const auto seed = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&system) >> 4) ^
                      static_cast<std::uint32_t>(system.playCount() * 2654435761u);
    for (int i = 0; i < kCount; ++i) {
        const float share = static_cast<float>(i) / kCount;
        float age;
        std::uint32_t h;
        if (system.loop()) {
            if (!system.isEmitting()) continue;
            const float born = share * life;
            if (t < born) continue;
            const float cycles = std::floor((t - born) / life);
            age = (t - born) - cycles * life;
            h = Hash(seed + static_cast<std::uint32_t>(i) * 977u + static_cast<std::uint32_t>(cycles) * 131u);
        } else {
            age = t - share * std::min(system.duration(), 0.1f);
            if (age < 0.0f || age > life) continue;
            h = Hash(seed + static_cast<std::uint32_t>(i) * 977u);
        }
        const float k = age / life;
        const float theta = Unit(h) * 6.2831853f, up = Unit(Hash(h)) * 0.9f + 0.1f;
        const glm::vec3 dir =
            glm::normalize(glm::vec3(std::cos(theta) * (1.0f - up), up, std::sin(theta) * (1.0f - up)));
        const float speed = (1.5f + 2.5f * Unit(Hash(h + 7u))) * size * 3.0f;
        const glm::vec3 p = origin + dir * speed * age * (1.0f - 0.5f * k);
        // White-hot at first, then the effect's colour, then smoke.
        const glm::vec3 hot{1.0f, 0.97f, 0.82f}, smoke{0.32f, 0.3f, 0.3f};
        const glm::vec3 rgb = k < 0.3f ? glm::mix(hot, glm::vec3(base), k / 0.3f)
                                       : glm::mix(glm::vec3(base), smoke, (k - 0.3f) / 0.7f * 0.85f);
        glm::vec4 c{rgb, base.w * (1.0f - k) * (1.0f - k)};
        points_.push_back({p, c, size * (1.0f + k)});
    }
    // A burst opens with a flash at its heart.
    if (!system.loop()) {
        const float k = t / std::max(std::min(life, 0.25f), 1e-3f);
        if (k < 1.0f)
            points_.push_back(
                {origin, glm::vec4(1.0f, 0.95f, 0.75f, base.w * (1.0f - k)), size * (2.5f - k)});
    }
}

void GlRenderer::DrawEffects(GLenum mode, std::size_t first, std::size_t count) {
    if (count == 0) return;
    gl_->glDrawArrays(mode, static_cast<GLint>(first), static_cast<GLsizei>(count));
}

void GlRenderer::Fill(EffectBuffer& buffer, const std::vector<EffectVertex>& a, const std::vector<EffectVertex>& b) {
    const GlFunctions& gl = *gl_;
    const std::size_t total = a.size() + b.size();
    gl.glBindVertexArray(buffer.vao);
    gl.glBindBuffer(GL_ARRAY_BUFFER, buffer.vbo);
    if (total > buffer.capacity) buffer.capacity = std::max(total, buffer.capacity * 2);
    // A fresh store each frame, so filling it never waits for the last frame's draws from it.
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.capacity * sizeof(EffectVertex)), nullptr,
                    GL_DYNAMIC_DRAW);
    // Nothing is sent for nothing: WebGL 2 reads a length of 0 as "the rest of our memory".
    if (!a.empty())
        gl.glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(a.size() * sizeof(EffectVertex)), a.data());
    if (!b.empty())
        gl.glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(a.size() * sizeof(EffectVertex)),
                           static_cast<GLsizeiptr>(b.size() * sizeof(EffectVertex)), b.data());
}

void GlRenderer::AddShadows(const std::vector<Draw>& draws, const glm::vec3& sun) {
    // Each disc lies flat at the caster's feet (or on the sea), nudged a little away from the
    // sun, darkest in the middle and gone at the rim.
    const glm::vec2 away = -glm::vec2(sun.x, sun.z) / std::max(sun.y, 0.2f);
    for (std::size_t i = 0; i < draws.size() && i < instances_.size(); ++i) {
        const Draw& d = draws[i];
        if (!d.motion || d.motion->shadow <= 0.0f || d.depth > kShadowFar) continue;
        const glm::mat4& m = instances_[i].model;
        const GpuMesh& mesh = *d.mesh;
        const glm::vec3 size = mesh.boxMax - mesh.boxMin;
        const glm::vec3 foot = glm::vec3(m * glm::vec4(0.5f * (mesh.boxMin.x + mesh.boxMax.x), mesh.boxMin.y,
                                                       0.5f * (mesh.boxMin.z + mesh.boxMax.z), 1.0f));
        const float width = std::min(glm::length(glm::vec3(m[0])) * size.x, glm::length(glm::vec3(m[2])) * size.z);
        const float r = 0.5f * d.motion->shadow * width;
        if (r <= 0.0f) continue;
        const float ground = std::max(foot.y + kShadowLift, kSeaTop);
        const glm::vec2 at = glm::vec2(foot.x, foot.z) + away * 0.12f * r;
        const float alpha = kShadowAlpha * (1.0f - d.depth / kShadowFar);
        const glm::vec4 dark{0.02f, 0.06f, 0.10f, alpha}, clear{0.02f, 0.06f, 0.10f, 0.0f};
        const glm::vec3 centre{at.x, ground, at.y};
        // Full dark out to the inner ring, then fading to nothing at the rim.
        auto ring = [&](int k, float share) {
            const float a = glm::two_pi<float>() * static_cast<float>(k) / kShadowSides;
            return centre + glm::vec3(std::cos(a) * r * share, 0.0f, std::sin(a) * r * share);
        };
        for (int k = 0; k < kShadowSides; ++k) {
            const glm::vec3 i0 = ring(k, kShadowCore), i1 = ring(k + 1, kShadowCore);
            const glm::vec3 o0 = ring(k, 1.0f), o1 = ring(k + 1, 1.0f);
            shadows_.push_back({centre, dark, 0.0f});
            shadows_.push_back({i0, dark, 0.0f});
            shadows_.push_back({i1, dark, 0.0f});
            shadows_.push_back({i0, dark, 0.0f});
            shadows_.push_back({o0, clear, 0.0f});
            shadows_.push_back({o1, clear, 0.0f});
            shadows_.push_back({i0, dark, 0.0f});
            shadows_.push_back({o1, clear, 0.0f});
            shadows_.push_back({i1, dark, 0.0f});
        }
    }
}

void GlRenderer::AddShore(const Draw& d, const glm::mat4& model, const glm::vec3& eye) {
    const GpuMesh& mesh = *d.mesh;
    const glm::vec3 mid = glm::vec3(model * glm::vec4(0.5f * (mesh.boxMin + mesh.boxMax), 1.0f));
    const glm::vec3 half = 0.5f * (mesh.boxMax - mesh.boxMin);
    const glm::vec2 extent{glm::length(glm::vec3(model[0])) * half.x, glm::length(glm::vec3(model[2])) * half.z};
    if (extent.x <= 0.0f || extent.y <= 0.0f) return;
    // The tilted views see the sea out to some two and a half heights from under the eye: an
    // island whose shallows cannot reach that far costs every fragment of water for nothing.
    const float reach = 2.5f * std::max(eye.y, 4.0f) + kShallowReach + std::max(extent.x, extent.y);
    if (glm::length(glm::vec2(mid.x - eye.x, mid.z - eye.z)) > reach) return;
    // A square shore says so by a negative width.
    const float sign = d.motion->shore == MeshMotion::Shore::Square ? -1.0f : 1.0f;
    shores_.push_back({mid.x, mid.z, sign * extent.x, extent.y});
}

void GlRenderer::Render(engine::Runtime& runtime, const Letterbox& box, const glm::vec2& shake) {
    const GlFunctions& gl = *gl_;
    worldView_ = ViewOf(runtime, {box.width, box.height});
    const glm::mat4 view = glm::translate(glm::mat4(1.0f), glm::vec3(-shake, 0.0f)) * worldView_.view;
    viewProjection_ = worldView_.projection * view;
    const glm::vec3 eye = worldView_.eye;
    const glm::vec2 fog = FogRange(eye);
    const glm::vec3 sun = glm::normalize(kSunDirection);
    const auto time = static_cast<float>(runtime.time().time());

    gl.glViewport(box.x, box.y, box.width, box.height);
    gl.glScissor(box.x, box.y, box.width, box.height);
    gl.glEnable(GL_SCISSOR_TEST);
    gl.glClearColor(kSky.x, kSky.y, kSky.z, 1.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_LEQUAL);
    gl.glDepthMask(GL_TRUE);
    gl.glDisable(GL_CULL_FACE);
    gl.glDisable(GL_BLEND);

    // What to draw this frame.
    renderers_.clear();
    runtime.activeScene().FindObjectsOfType(renderers_);
    runtime.persistentScene().FindObjectsOfType(renderers_);
    opaque_.clear();
    transparent_.clear();
    waters_.clear();
    shores_.clear();
    shadows_.clear();
    int index = 0;
    for (engine::MeshRenderer* r : renderers_) {
        ++index;
        if (!r->isActiveAndEnabled()) continue;
        // Only a mesh with poses needs a look at the animator above it.
        const GpuMesh* own = Mesh(r->mesh(), runtime);
        if (!own) continue;
        const GpuMesh* mesh = own->posed ? Mesh(DrawnMesh(*r, *catalog_, pose_), runtime) : own;
        if (!mesh) continue;
        const float depth = glm::distance(r->gameObject().transform().position(), eye);
        const MeshMotion* motion = own->motion;
        if (motion && motion->shore != MeshMotion::Shore::None && shores_.size() < kMaxShores)
            AddShore({r, mesh, depth, motion, index}, r->gameObject().transform().localToWorldMatrix(), eye);
        if (r->mesh() == MeshCatalog::kWater)
            waters_.push_back({r, mesh, depth, nullptr, index});
        else if (auto m = r->sharedMaterial(); m && m->color().a < 0.99f)
            transparent_.push_back({r, mesh, depth, motion, index});
        else
            opaque_.push_back({r, mesh, depth, motion, index});
    }

    auto common = [&](const GlProgram& p) {
        p.Use();
        gl.glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
        gl.glUniform3f(p.Uniform("uSun"), sun.x, sun.y, sun.z);
        gl.glUniform3f(p.Uniform("uEye"), eye.x, eye.y, eye.z);
        gl.glUniform3f(p.Uniform("uSky"), kSky.x, kSky.y, kSky.z);
        gl.glUniform2f(p.Uniform("uFog"), fog.x, fog.y);
    };

    // Opaque renderers in batches of one mesh; the depth test makes their order free, and the
    // scene's order within a batch keeps ties the same every frame.
    std::sort(opaque_.begin(), opaque_.end(), [](const Draw& a, const Draw& b) {
        return a.mesh->order != b.mesh->order ? a.mesh->order < b.mesh->order : a.index < b.index;
    });
    common(lit_);
    DrawBatches(opaque_, time);
    AddShadows(opaque_, sun);

    common(water_);
    gl.glUniform4fv(water_.Uniform("uShore"), static_cast<GLsizei>(shores_.size()),
                    shores_.empty() ? nullptr : glm::value_ptr(shores_[0]));
    gl.glUniform1i(water_.Uniform("uShores"), static_cast<GLint>(shores_.size()));
    if (waters_.empty()) {
        // The open sea, moved in whole cells so its grid does not crawl under the camera.
        const float cell = 5.0f;
        const glm::vec3 at{std::floor(eye.x / cell) * cell, 0.0f, std::floor(eye.z / cell) * cell};
        DrawWater(glm::translate(glm::mat4(1.0f), at), kDefaultSea, sea_, time);
    }
    for (const Draw& d : waters_) {
        auto m = d.renderer->sharedMaterial();
        DrawWater(d.renderer->gameObject().transform().localToWorldMatrix(),
                  m ? m->color().rgba() : kDefaultSea, *d.mesh, time);
    }

    gl.glEnable(GL_BLEND);
    gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (!shadows_.empty()) {
        // On the decks and the sea, under what stands on them; they write no depth.
        gl.glDepthMask(GL_FALSE);
        effects_.Use();
        gl.glUniformMatrix4fv(effects_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
        gl.glUniform1f(effects_.Uniform("uPoints"), 0.0f);
        Fill(shadowBuffer_, shadows_, {});
        DrawEffects(GL_TRIANGLES, 0, shadows_.size());
    }
    if (!transparent_.empty()) {
        // Far to near (the scene's order between equals); neighbours of one mesh share a draw,
        // whose instances the GPU draws in order.
        std::sort(transparent_.begin(), transparent_.end(), [](const Draw& a, const Draw& b) {
            return a.depth != b.depth ? a.depth > b.depth : a.index < b.index;
        });
        common(lit_);
        gl.glDepthMask(GL_FALSE);
        DrawBatches(transparent_, time);
    }

    // Trails and particles.
    trails_.clear();
    particles_.clear();
    runtime.activeScene().FindObjectsOfType(trails_);
    runtime.persistentScene().FindObjectsOfType(trails_);
    runtime.activeScene().FindObjectsOfType(particles_);
    runtime.persistentScene().FindObjectsOfType(particles_);
    ribbons_.clear();
    points_.clear();
    for (engine::TrailRenderer* t : trails_)
        if (t->isActiveAndEnabled()) AddTrail(*t, eye);
    for (engine::ParticleSystem* p : particles_)
        if (p->isActiveAndEnabled() && p->isPlaying()) AddParticles(*p);
    const std::size_t total = ribbons_.size() + points_.size();
    if (total > 0) {
        gl.glDepthMask(GL_FALSE);
        effects_.Use();
        gl.glUniformMatrix4fv(effects_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
        gl.glUniform1f(effects_.Uniform("uPointScale"),
                       0.5f * static_cast<float>(box.height) * worldView_.projection[1][1]);
        Fill(effectBuffer_, ribbons_, points_);
        gl.glUniform1f(effects_.Uniform("uPoints"), 0.0f);
        DrawEffects(GL_TRIANGLES, 0, ribbons_.size());
        gl.glUniform1f(effects_.Uniform("uPoints"), 1.0f);
        DrawEffects(GL_POINTS, ribbons_.size(), points_.size());
    }
    gl.glBindVertexArray(0);
    gl.glDepthMask(GL_TRUE);
    gl.glDisable(GL_DEPTH_TEST);
}

}  // namespace app
