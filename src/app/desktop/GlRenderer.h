#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "app/desktop/GlProgram.h"
#include "app/desktop/Letterbox.h"
#include "app/desktop/MeshCatalog.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
class Runtime;
class TrailRenderer;
}  // namespace engine

namespace app {

/// The view a frame is drawn from.
struct WorldView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
};

/// Draws the 3D scene: every running MeshRenderer (an enabled renderer on an active object)
/// with the geometry of its mesh name from the catalog and its materials' colours (a mesh's
/// vertices pick among the first four materials; no material draws light grey), lit by one
/// sun with sky and sea light around, fogged into the horizon. A renderer whose first colour is
/// see-through is drawn after the rest, far to near. Renderers of one mesh go to the GPU as one
/// instanced draw (the opaque ones grouped by mesh, the see-through ones in runs of one mesh in
/// their far-to-near order), so a big raft costs a few dozen draws, not one per renderer.
///
/// An object under a running Animator is drawn with the pose "<mesh>@<state>" (the mesh name,
/// '@', the animator's current state) when the catalog has one, else with its mesh; a pose with
/// frames ("<mesh>@<state>#1"...) shows them in turn over the state's clip. Meshes with a motion
/// in the catalog move as it says (afloat on the swell, spinning).
///
/// The sea: renderers of the mesh "Water" are drawn with moving waves in their material's
/// colour; a scene with none gets an endless sea at height 0 around the camera. Trails are
/// ribbons along their points, particle systems bursts of soft points that live while they play.
/// Meshes that cast a shadow get a soft dark disc on the deck or the sea under them; round land
/// the sea turns shallow and foams on the shore.
/// The view is the main camera's (which the camera rig moves, blends included); a scene without
/// one is seen from above and behind the origin.
class GlRenderer {
public:
    GlRenderer() = default;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    bool Init(const GlFunctions& gl, const MeshCatalog& catalog, std::string& error);

    /// The view of the runtime's main camera, or the overview when there is none, for a
    /// viewport of `size` pixels.
    static WorldView ViewOf(engine::Runtime& runtime, const glm::ivec2& size);

    /// The mesh name `renderer` is drawn with: "<mesh>@<state>" under a running Animator when the
    /// catalog has that pose, else its own mesh. `scratch` holds the pose's name (valid until the next call).
    static std::string_view DrawnMesh(const engine::MeshRenderer& renderer, const MeshCatalog& catalog,
                                      std::string& scratch);

    /// `model` moved as `motion` moves its mesh at `time` (seconds of game time), seen from
    /// `distance` units away: grown for the distance, spun, turned, lifted and rocked by the swell under it.
    static glm::mat4 Moved(const glm::mat4& model, const MeshMotion& motion, float time,
                           float distance = 0.0f);

    /// Draws into the current framebuffer's viewport `box`. `shake` moves the view in camera
    /// axes (haptic feedback). Unknown mesh names are logged once each through `log`.
    void Render(engine::Runtime& runtime, const Letterbox& box, const glm::vec2& shake);

private:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLsizei count = 0;
        std::uint32_t revision = 0;
        /// Order of first use, which orders the opaque batches the same way every run.
        int order = 0;
        /// What the catalog said of the name (of its mesh, for a pose) at its revision `seen`.
        const MeshMotion* motion = nullptr;
        bool posed = false;
        std::uint32_t seen = 0;
        /// The mesh's own box, which shadows and shores are measured on.
        glm::vec3 boxMin{0.0f}, boxMax{0.0f};
    };
    struct Draw {
        const engine::MeshRenderer* renderer;
        const GpuMesh* mesh;
        float depth;
        const MeshMotion* motion;
        /// Position in the scene's renderer list, so equal keys keep the scene's order.
        int index;
    };
    /// What one drawn renderer hands the lit shader, one record per instance: its moved model
    /// matrix, the normal matrix (columns) and its first four material colours (fewer repeat the
    /// last, so a vertex slot past them finds the last).
    struct Instance {
        glm::mat4 model;
        glm::vec4 normal[3];
        glm::vec4 colors[4];
    };
    struct EffectVertex {
        glm::vec3 position;
        glm::vec4 color;
        float size;
    };
    struct EffectBuffer {
        GLuint vao = 0, vbo = 0;
        std::size_t capacity = 0;
    };

    const GpuMesh* Mesh(std::string_view name, engine::Runtime& runtime);
    void Upload(GpuMesh& gpu, const MeshData& data);
    Instance InstanceOf(const Draw& draw, float time) const;
    /// Points the bound mesh's instance attributes at the instance buffer from instance `first` on.
    void PointInstances(std::size_t first);
    /// Draws `draws` in their order, one instanced draw per run of one mesh.
    void DrawBatches(const std::vector<Draw>& draws, float time);
    void DrawWater(const glm::mat4& model, const glm::vec4& color, const GpuMesh& mesh, float time);
    void AddTrail(const engine::TrailRenderer& trail, const glm::vec3& eye);
    void AddParticles(const engine::ParticleSystem& system);
    /// A soft disc on the ground under each drawn renderer whose mesh casts a shadow, from the
    /// models the last DrawBatches handed the GPU.
    void AddShadows(const std::vector<Draw>& draws, const glm::vec3& sun);
    /// The shore of land drawn by `draw` with `model`, for the water shader, when its shallows
    /// can show from `eye`.
    void AddShore(const Draw& draw, const glm::mat4& model, const glm::vec3& eye);
    void DrawEffects(GLenum mode, std::size_t first, std::size_t count);
    /// Puts `a` and then `b` into `buffer`, grown when they do not fit, and binds it.
    void Fill(EffectBuffer& buffer, const std::vector<EffectVertex>& a, const std::vector<EffectVertex>& b);

    const GlFunctions* gl_ = nullptr;
    const MeshCatalog* catalog_ = nullptr;
    GlProgram lit_, water_, effects_;
    GLuint instanceVbo_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::map<std::string, GpuMesh, std::less<>> meshes_;
    GpuMesh sea_;
    EffectBuffer effectBuffer_, shadowBuffer_;
    std::set<std::string, std::less<>> unknown_;

    // Per-frame scratch, kept so a steady frame allocates nothing.
    std::vector<engine::MeshRenderer*> renderers_;
    std::vector<engine::TrailRenderer*> trails_;
    std::vector<engine::ParticleSystem*> particles_;
    std::vector<Draw> opaque_, transparent_, waters_;
    std::vector<Instance> instances_;
    std::vector<EffectVertex> ribbons_, points_, shadows_;
    /// Up to kMaxShores islands this frame: centre x, z and half sizes x, z.
    std::vector<glm::vec4> shores_;
    std::string pose_;
    glm::mat4 viewProjection_{1.0f};
    WorldView worldView_;
};

}  // namespace app
