/*
 * Draws each frame into an offscreen target and copies it to the window. OnFrameBegin follows the
 * window's size, OnRender draws the scene, then overlays and the frame time, and OnFrameEnd blits
 * and presents what was drawn. A scene goes through a fixed chain: collect the mesh renderers into
 * items, sort them, merge neighbours into batches, then submit opaque batches, transparent batches
 * and particles. Each step relies on the one before it, because batches point into the sorted
 * lists and index the shared instance array. GL objects live in Gpu, which exists only while the
 * window and its context do.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <sstream>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderOverlay.h"
#include "engine/render/Screen.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/internal/FrameTimeOverlay.h"
#include "engine/render/internal/Gl.h"
#include "engine/render/internal/GpuMesh.h"
#include "engine/render/internal/InstanceBuffer.h"
#include "engine/render/internal/ParticleBatch.h"
#include "engine/render/internal/ShaderProgram.h"

namespace engine {
namespace {

// Drawn when a material's shader is missing or does not compile: loud magenta.
constexpr const char* kFallbackVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
void main() { gl_Position = u_viewProjection * u_model * vec4(a_position, 1.0); }
)";
constexpr const char* kFallbackFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// Steady clock, so a change of the system time cannot make an interval negative. Its zero point is
// arbitrary: only differences between two calls mean anything.
double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Replaces lines `#include "file"` with that file from the shaders folder (one level), so
// that shaders share their lighting code; GLSL ES has no include of its own.
bool ExpandIncludes(const std::filesystem::path& folder, std::string& source, std::string& error) {
    std::string out;
    std::istringstream lines(source);
    std::string line;
    while (std::getline(lines, line)) {
        // The directive up to its opening quote is 10 characters, so the name starts at index 10
        // and runs to the next quote: for `#include "light.glsl"` that quote is at 20 and the name
        // is the 10 characters between. The line must start with the directive exactly; an
        // indented one is passed through as ordinary source.
        if (line.rfind("#include \"", 0) == 0 && line.find('"', 10) != std::string::npos) {
            std::string name = line.substr(10, line.find('"', 10) - 10);
            std::string included;
            if (!FileSystem::ReadAllText(folder / name, included)) {
                error = "cannot read included file '" + name + "'";
                return false;
            }
            out += included;
            // A file without a final newline would otherwise run into the next line of the
            // including shader.
            if (!included.empty() && included.back() != '\n') out += '\n';
        } else {
            out += line + '\n';
        }
    }
    // The source is replaced only once every line has been expanded, so a failed include leaves it
    // as it was.
    source = std::move(out);
    return true;
}

// Where a renderer is drawn: its object's placement, moved by the motion of the nearest
// animator at or above it (the motion turns and scales about the animator's object and
// shifts it in world units; the objects themselves never move). `alpha` gets the motion's.
glm::mat4 DrawnPlacement(const MeshRenderer& r, float& alpha) {
    // An inactive or absent animator leaves the plain placement and an alpha of 1.
    glm::mat4 placement = r.transform()->localToWorldMatrix();
    alpha = 1.0f;
    const Animator* animator = r.gameObject()->GetComponentInParent<Animator>();
    if (!animator || !animator->isActiveAndEnabled()) return placement;
    MotionValues motion = animator->Motion();
    alpha = motion.alpha;
    // A motion at rest skips the matrix inverse below; its alpha has already been passed on and
    // still counts.
    if (motion.position == glm::vec3(0.0f) && motion.rotation == glm::vec3(0.0f) &&
        motion.scale == glm::vec3(1.0f))
        return placement;
    const glm::mat4& pivot = animator->transform()->localToWorldMatrix();
    glm::mat4 local = glm::mat4_cast(glm::quat(glm::radians(motion.rotation)));
    local = glm::scale(local, motion.scale);
    // Read from right to left: place the object in the world, go into the animator's space, scale
    // then rotate there, go back to the world, and shift. With the animator at (2,0,0), the object
    // at (3,0,0), scale 2 and shift (0,1,0), the object's offset of 1 becomes 2 and it is drawn at
    // (4,1,0).
    return glm::translate(glm::mat4(1.0f), motion.position) * pivot * local * glm::inverse(pivot) * placement;
}

}  // namespace

// What every drawing shader reads once a frame.
struct Renderer::FrameValues {
    glm::mat4 viewProjection;
    glm::vec3 cameraPosition;
    // Points from the scene towards the light. Without a light it stays up and the light colour
    // stays black, leaving ambient as the only light passed to the shaders.
    glm::vec3 toLight{0, 1, 0};
    glm::vec3 lightColor{0.0f};
    float time = 0.0f;  // unscaled seconds, wrapped so that a float keeps its precision in long sessions
    // Compared with each program's frameUniformsSet to tell whether that program already has this
    // frame's values.
    long frame = 0;
    // Borrowed from ShaderGlobals, not copied.
    const std::vector<ShaderGlobals::Value>* globals = nullptr;
};

// One mesh renderer's draw, collected before anything is drawn.
struct Renderer::DrawItem {
    const MeshRenderer* renderer;
    gl::ShaderProgram* program;
    const Material* material;
    gl::GpuMesh* mesh;
    glm::mat4 model;
    float alpha;
    // From the camera to the origin of the drawn placement, not to the nearest point of the mesh;
    // orders the transparent items.
    float distance;
    int triangles;
    int group;      // opaque: which of the frame's (material, mesh) pairs, by first appearance
    int collected;  // its place in its list as collected, which breaks ties in the sort
};

// One draw call: `count` neighbouring items of a sorted list sharing program, material and
// mesh (one when the program is not instanced), whose per-instance values start at `first`.
struct Renderer::Batch {
    // Points into Gpu::opaque or Gpu::transparent, so neither list may be sorted or grown between
    // BatchItems and the last draw of the frame.
    const DrawItem* item;
    size_t first;
    int count;
};

// Everything that holds GL objects. It must be created, used and destroyed with the window's
// context current.
struct Renderer::Gpu {
    // The frame target: a colour and a depth buffer the size of the drawable area. Drawing
    // there (not into the window's own buffers) keeps the finished frame readable after it
    // was shown, the same way in a window and offscreen.
    GLuint framebuffer = 0, colorBuffer = 0, depthBuffer = 0;
    // Zero while there is no usable target: OnRender and ReadPixels check for it and do nothing.
    glm::ivec2 size{0, 0};

    std::map<std::string, std::unique_ptr<gl::ShaderProgram>, std::less<>> programs;  // nullptr: failed
    std::unique_ptr<gl::ShaderProgram> fallback;
    // Keyed by address, which a later mesh may reuse; the weak owner in each GpuMesh tells the two
    // apart.
    std::unordered_map<const Mesh*, std::unique_ptr<gl::GpuMesh>> meshes;
    std::unordered_map<const Mesh*, bool> warnedMeshes;
    Material defaultMaterial;
    gl::FrameTimeOverlay overlay;
    gl::ParticleBatch particles;
    int glErrorsLogged = 0;
    // This frame's draws, kept between frames so that their storage is reused.
    std::vector<DrawItem> opaque, transparent;
    // The distinct pairs among this frame's opaque items; DrawItem::group is an index into this
    // list.
    std::vector<std::pair<const Material*, const gl::GpuMesh*>> groups;
    std::vector<Batch> batches;
    size_t opaqueBatches = 0;  // batches before this one draw opaque items
    gl::InstanceBuffer instances;
    std::vector<const ParticleSystem*> systems;

    // A name of 0 was never generated, which is the case when Resize was never called.
    ~Gpu() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
        if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
    }

    bool Resize(glm::ivec2 wanted) {
        // A side of zero is raised to 1, so 0x720 becomes 1x720 and the buffers have storage that
        // can be attached.
        wanted = glm::max(wanted, glm::ivec2(1));
        if (wanted == size && framebuffer) return true;
        if (!framebuffer) {
            glGenFramebuffers(1, &framebuffer);
            glGenRenderbuffers(1, &colorBuffer);
            glGenRenderbuffers(1, &depthBuffer);
        }
        // The names are generated once; a change of size only gives the same buffers new storage,
        // which discards their contents.
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, wanted.x, wanted.y);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, wanted.x, wanted.y);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
        GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("Renderer: the " + std::to_string(wanted.x) + "x" + std::to_string(wanted.y) +
                       " frame target is incomplete (status " + std::to_string(status) + ")");
            // Forgetting the size stops drawing, and also makes the comparison in OnFrameBegin
            // differ again, so the next frame retries.
            size = {0, 0};
            return false;
        }
        size = wanted;
        return true;
    }

    // Loads a shader on first use and keeps the outcome, failure included: a broken shader is read
    // and reported once, then drawn with the fallback. Returns null only when the fallback itself
    // does not compile, and CollectItems then skips the item.
    gl::ShaderProgram* Program(const std::string& name, const std::filesystem::path& assetsRoot) {
        auto it = programs.find(name);
        if (it == programs.end()) it = programs.emplace(name, Load(name, assetsRoot)).first;
        if (it->second) return it->second.get();
        if (!fallback) {
            std::string error;
            fallback = gl::ShaderProgram::Build(kFallbackVertex, kFallbackFragment, error);
            if (!fallback) Log::Error("Renderer: the fallback shader does not compile: " + error);
        }
        return fallback.get();
    }

    std::unique_ptr<gl::ShaderProgram> Load(const std::string& name,
                                            const std::filesystem::path& assetsRoot) {
        const std::filesystem::path folder = assetsRoot / "shaders";
        std::string vertex, fragment, error;
        std::string where = "shaders/" + name;
        // The name becomes part of a path, so separators and dots are refused: `lit` is accepted,
        // while `lit.vert` and `../lit` are not.
        if (name.empty() || name.find_first_of("/\\.") != std::string::npos) {
            error = "not a shader name (a file stem under assets/shaders)";
        } else if (!FileSystem::ReadAllText(folder / (name + ".vert"), vertex) ||
                   !FileSystem::ReadAllText(folder / (name + ".frag"), fragment)) {
            error = "cannot read " + where + ".vert and .frag";
        } else if (ExpandIncludes(folder, vertex, error) && ExpandIncludes(folder, fragment, error)) {
            // Reached with both sources expanded. If Build fails, its message in `error` goes to
            // the log below.
            if (auto program = gl::ShaderProgram::Build(vertex, fragment, error)) return program;
        }
        Log::Error("Renderer: shader '" + name + "' (" + where + "): " + error +
                   "; drawing with the fallback");
        return nullptr;
    }

    // The GPU copy of `mesh`, created on first sight (or when a new mesh took the address
    // of one that died), with its changed channels sent.
    gl::GpuMesh* Prepare(const std::shared_ptr<Mesh>& mesh, RenderStats& stats, const std::string& user) {
        // Indexing adds an empty slot for a mesh not seen before; the test below fills it.
        auto& slot = meshes[mesh.get()];
        uint32_t channels = mesh->ChangedChannels();
        // The mesh's change flags may have been cleared by an upload to an earlier copy, so a new
        // copy takes all channels whatever the flags say.
        if (!slot || slot->owner.expired()) {
            slot = std::make_unique<gl::GpuMesh>();
            slot->owner = mesh;
            channels = kMeshAll;
        }
        if (channels) {
            gl::UploadCounts counts;
            std::string problem;
            slot->Upload(*mesh, channels, counts, problem);
            // Cleared after the upload, so that an unchanged mesh sends nothing next time. The
            // flags sit on the mesh itself: anything else that cleared them would make this copy
            // miss a change.
            mesh->ClearChanged();
            stats.meshUploads += counts.meshes;
            stats.channelUploads += counts.channels;
            stats.bytesUploaded += counts.bytes;
            // One warning per mesh, since the same problem could come back with every upload.
            if (!problem.empty() && !warnedMeshes[mesh.get()]) {
                warnedMeshes[mesh.get()] = true;
                Log::Warning("Renderer: the mesh of '" + user + "': " + problem);
            }
        }
        return slot.get();
    }

    // Frees the GPU copies of meshes nobody owns any more. The warning mark goes too, so that a
    // new mesh at the same address can get its own warning.
    void DropDeadMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second->owner.expired()) {
                warnedMeshes.erase(it->first);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }
};

Renderer::Renderer(Engine& engine) : Subsystem(engine) {
    // Room for the particle systems of many effects playing at once (a whole file of
    // runners joining), so that enabling them does not grow the list in play.
    particleSystems_.reserve(256);
}

Renderer::~Renderer() {
    // Overlays and Gpu delete GL objects below, and those calls act on whichever context is
    // current.
    if (window_) window_->MakeCurrent();
    overlays_.clear();
    gpu_.reset();  // GL objects go while their context still exists
    window_.reset();
}

// Opens the window, then builds what needs its context. On failure nothing is kept, so the call
// can be repeated; with a window already open it returns true and ignores the new options.
bool Renderer::OpenWindow(const WindowOptions& options) {
    if (window_) {
        Log::Warning("Renderer: a window is already open");
        return true;
    }
    window_ = Window::Open(options);
    if (!window_) return false;
    gpu_ = std::make_unique<Gpu>();
    glm::ivec2 size = window_->DrawableSize();
    engine_.Get<Screen>().SetSize(size.x, size.y);
    if (!gpu_->Resize(size)) {
        // Gpu goes before the window, since its destructor still needs the context.
        gpu_.reset();
        window_.reset();
        return false;
    }
    Log::Info("Renderer: " + window_->ContextDescription() + ", " + std::to_string(size.x) + "x" +
              std::to_string(size.y) + " pixels, " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

// The Add methods ignore an object already listed and keep the order of arrival. That order has
// meaning: the first camera is the fallback main one, the first light is the one used, and earlier
// renderers win ties in the draw order.
void Renderer::Add(Camera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}
void Renderer::Remove(Camera* camera) { std::erase(cameras_, camera); }
// The first camera tagged main, otherwise the one added first; null when there is none.
Camera* Renderer::MainCamera() const {
    for (Camera* c : cameras_)
        if (c->taggedMain) return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}
void Renderer::Add(MeshRenderer* renderer) {
    if (std::find(renderers_.begin(), renderers_.end(), renderer) == renderers_.end())
        renderers_.push_back(renderer);
}
void Renderer::Remove(MeshRenderer* renderer) { std::erase(renderers_, renderer); }
void Renderer::Add(Light* light) {
    if (std::find(lights_.begin(), lights_.end(), light) == lights_.end()) lights_.push_back(light);
}
void Renderer::Remove(Light* light) { std::erase(lights_, light); }
void Renderer::Add(ParticleSystem* system) {
    if (std::find(particleSystems_.begin(), particleSystems_.end(), system) == particleSystems_.end())
        particleSystems_.push_back(system);
}
void Renderer::Remove(ParticleSystem* system) { std::erase(particleSystems_, system); }
void Renderer::AddOverlay(std::unique_ptr<RenderOverlay> overlay) { overlays_.push_back(std::move(overlay)); }

void Renderer::OnFrameBegin() {
    double now = NowSeconds();
    if (lastFrameStart_ >= 0) {
        float ms = float((now - lastFrameStart_) * 1000.0);
        // A running average that moves a tenth of the way to each new value: at 16 ms, a frame of
        // 26 ms gives 17. The first measurement is taken as it is, so the average does not climb
        // from zero.
        frameTimeMs_ = frameTimeMs_ > 0 ? frameTimeMs_ + (ms - frameTimeMs_) * 0.1f : ms;
    }
    lastFrameStart_ = now;
    if (!window_) return;
    glm::ivec2 size = window_->DrawableSize();
    // A drawable area with a zero side, as a minimised window can report, keeps the old target and
    // screen size.
    if (size != gpu_->size && size.x > 0 && size.y > 0) {
        engine_.Get<Screen>().SetSize(size.x, size.y);
        gpu_->Resize(size);
    }
}

// Loads the asset on first use. If it is missing, a list with just the default layer stands in and
// is remembered, so the load is not tried again.
const SortingLayers& Renderer::GetSortingLayers() {
    if (!sortingLayers_) sortingLayers_ = engine_.GetAssets().Load<SortingLayers>(SortingLayers::kPath);
    if (!sortingLayers_) {
        onlyDefaultLayer_ = std::make_unique<SortingLayers>();
        onlyDefaultLayer_->layers = {SortingLayers::kDefault};
        sortingLayers_ = onlyDefaultLayer_.get();
    }
    return *sortingLayers_;
}

void Renderer::OnRender() {
    stats_ = {};
    // Set again only after drawing, so that OnFrameEnd does not present a frame that was skipped.
    drewFrame_ = false;
    drawOrder_.clear();
    if (!window_ || gpu_->size.x <= 0) return;
    DrawScene();
    for (auto& overlay : overlays_) overlay->Draw(gpu_->size);
    if (showFrameTime) gpu_->overlay.Draw(frameTimeMs_, gpu_->size);
    drewFrame_ = true;
    // After five frames with errors GL is no longer asked, which keeps a lasting error from
    // flooding the log.
    if (gpu_->glErrorsLogged < 5) {
        std::string errors = gl::TakeErrors();
        if (!errors.empty()) {
            ++gpu_->glErrorsLogged;
            Log::Error("Renderer: GL reported " + errors + " while drawing frame " +
                       std::to_string(engine_.Time().frameCount));
        }
    }
}

void Renderer::OnFrameEnd() {
    if (!window_ || !drewFrame_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu_->framebuffer);
    // Framebuffer 0 is the window's own. Source and destination have the same size, so pixels are
    // copied one to one.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, gpu_->size.x, gpu_->size.y, 0, 0, gpu_->size.x, gpu_->size.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    window_->Present();
    // Walking the whole map each frame would be wasted work; a dead mesh's copy may therefore
    // linger for up to 120 frames.
    if (engine_.Time().frameCount % 120 == 0) gpu_->DropDeadMeshes();
}

// Uploads the library's finished meshes ahead of their first draw, so that the upload does not
// fall into a frame of play. Unchanged meshes cost only the check in Prepare.
void Renderer::OnSettle() {
    const MeshLibrary* library = engine_.TryGet<MeshLibrary>();
    if (!window_ || !library) return;
    RenderStats ahead;  // not the last frame's
    for (const auto& [request, mesh] : library->Built())
        if (mesh && !mesh->vertices.empty()) gpu_->Prepare(mesh, ahead, "(mesh library) " + request);
}

void Renderer::DrawScene() {
    Camera* camera = ClearFrameTarget();
    // The target is already cleared here, so overlays still get drawn and the frame is still shown
    // without a camera.
    if (!camera) return;
    const FrameValues frame = ReadFrameValues(*camera);
    const double start = NowSeconds();
    CollectItems(frame.cameraPosition);
    SortItems();
    BatchItems();
    const double prepared = NowSeconds();
    // GL's program binding was reset at the end of the last scene and overlays may have changed it
    // since, so the remembered one no longer holds.
    current_ = nullptr;
    DrawOpaque(frame);
    DrawBlended(*camera, frame);
    glBindVertexArray(0);
    glUseProgram(0);
    // Both times are CPU time: GL queues commands, so submitMs does not tell how long the GPU
    // takes.
    stats_.prepareMs = (prepared - start) * 1e3;
    stats_.submitMs = (NowSeconds() - prepared) * 1e3;
}

// Sets all the state the scene depends on instead of trusting what overlays or the last frame
// left. Returns null when no camera is enabled.
Camera* Renderer::ClearFrameTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, gpu_->framebuffer);
    glViewport(0, 0, gpu_->size.x, gpu_->size.y);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Must come before glClear, which leaves the depth buffer alone while depth writes are off;
    // the scissor test would likewise limit the clear to its rectangle.
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CW);  // see Camera.cpp: the drawn frame is left-handed
    glCullFace(GL_BACK);

    Camera* camera = Camera::MainOf(engine_);
    Color bg = camera ? camera->backgroundColor : Color{0.05f, 0.05f, 0.05f, 1};
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) {
        // Warns once for each stretch without a camera; the flag is reset as soon as one is found.
        if (!warnedNoCamera_) Log::Warning("Renderer: no enabled camera; nothing drawn");
        warnedNoCamera_ = true;
        return nullptr;
    }
    warnedNoCamera_ = false;

    // Defaults read by shaders for channels a mesh does not have.
    glVertexAttrib3f(gl::kNormal, 0, 1, 0);
    glVertexAttrib4f(gl::kColor, 1, 1, 1, 1);
    glVertexAttrib2f(gl::kUV, 0, 0);
    glVertexAttrib3f(gl::kUV2, 0, 0, 0);
    return camera;
}

Renderer::FrameValues Renderer::ReadFrameValues(const Camera& camera) const {
    FrameValues v{camera.viewProjectionMatrix(), camera.transform()->position()};
    if (!lights_.empty()) {
        // Only the light added first is passed to the shaders; further lights have no effect.
        const Light* light = lights_.front();
        v.toLight = -light->transform()->forward();
        v.lightColor = glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
    }
    // Wraps every hour: 3725.5 seconds become 125.5. The remainder is taken in double, before the
    // narrowing to float.
    v.time = float(std::fmod(engine_.Time().unscaledTime, 3600.0));
    v.frame = engine_.Time().frameCount;
    v.globals = &engine_.Get<ShaderGlobals>().Values();
    return v;
}

// Turns each renderer that has something to show into an item of the opaque or the transparent
// list, uploading changed meshes and loading shaders on the way. Renderers without a mesh, with
// nothing drawable or fully faded out are left out.
void Renderer::CollectItems(const glm::vec3& cameraPosition) {
    Gpu& gpu = *gpu_;
    const std::filesystem::path& assetsRoot = engine_.GetAssets().Root();
    gpu.opaque.clear();
    gpu.transparent.clear();
    gpu.groups.clear();
    for (MeshRenderer* r : renderers_) {
        MeshFilter* filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->mesh || filter->mesh->vertices.empty()) continue;
        const Material* material = r->material;
        if (!material) {
            if (!r->warnedNoMaterial_)
                Log::Warning("Renderer: '" + r->name() + "' has no material; drawing it with the default");
            // The flag sits on the renderer, so each one is reported once and not every frame.
            r->warnedNoMaterial_ = true;
            material = &gpu.defaultMaterial;
        }
        gl::GpuMesh* mesh = gpu.Prepare(filter->mesh, stats_, r->name());
        if (!mesh->Drawable()) continue;
        float alpha = 1.0f;
        glm::mat4 model = DrawnPlacement(*r, alpha);
        if (alpha <= 0.0f) continue;
        DrawItem item{r,
                      gpu.Program(material->shader, assetsRoot),
                      material,
                      mesh,
                      model,
                      alpha,
                      glm::length(glm::vec3(model[3]) - cameraPosition),
                      int(filter->mesh->triangles.size() / 3),
                      0,
                      0};
        if (!item.program) continue;
        // An opaque material joins the blended list while its object is fading, and returns to the
        // opaque one when alpha is back at 1.
        if (material->transparent || alpha < 1.0f) {
            item.collected = int(gpu.transparent.size());
            gpu.transparent.push_back(item);
            continue;
        }
        // Numbers the pairs by first appearance: items using A, B, A get groups 0, 1, 0, and
        // sorting then brings both As together. The search is linear in the number of distinct
        // pairs.
        auto seen =
            std::find(gpu.groups.begin(), gpu.groups.end(), std::pair{material, (const gl::GpuMesh*)mesh});
        item.group = int(seen - gpu.groups.begin());
        if (seen == gpu.groups.end()) gpu.groups.emplace_back(material, mesh);
        item.collected = int(gpu.opaque.size());
        gpu.opaque.push_back(item);
    }
}

// Opaque draws grouped by program (fewer switches), then by material and mesh (neighbours
// to batch); transparent ones by sorting layer, sorting order, then back to front. Ties keep
// the order the items were collected in: std::sort with that order as the last key draws
// what a stable sort would, without the buffer std::stable_sort takes from the heap.
void Renderer::SortItems() {
    std::sort(gpu_->opaque.begin(), gpu_->opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.program != b.program) return a.program < b.program;
        if (a.group != b.group) return a.group < b.group;
        return a.collected < b.collected;
    });
    std::sort(gpu_->transparent.begin(), gpu_->transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        const int layerA = a.renderer->sortingLayerRank(), layerB = b.renderer->sortingLayerRank();
        if (layerA != layerB) return layerA < layerB;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        // The farther one first: an item at distance 10 is drawn before one at 4, so the nearer
        // blends over it.
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.collected < b.collected;
    });
}

// Each item's per-instance values in draw order, and the draws: neighbours sharing an
// instanced program, material and mesh go in one (when batching is on).
void Renderer::BatchItems() {
    Gpu& gpu = *gpu_;
    gpu.batches.clear();
    gpu.instances.instances.clear();
    // `firstBatch` is where this list's own batches begin. Without that limit the first
    // transparent item could merge into the last opaque batch and be drawn without blending.
    auto add = [&](const std::vector<DrawItem>& items, size_t firstBatch) {
        for (const DrawItem& item : items) {
            const size_t at = gpu.instances.instances.size();
            // Every item gets an entry, instanced or not, because DrawBatch reads a single
            // object's matrices from here too. The inverse transpose keeps normals perpendicular
            // to surfaces under uneven scale: a scale of (2,1,1) scales normals by (0.5,1,1).
            gpu.instances.instances.push_back(
                {item.model, glm::transpose(glm::inverse(glm::mat3(item.model))), item.alpha});
            drawOrder_.push_back(item.renderer);
            if (gpu.batches.size() > firstBatch && batching && item.program->instanced) {
                Batch& last = gpu.batches.back();
                if (last.item->program == item.program && last.item->material == item.material &&
                    last.item->mesh == item.mesh) {
                    // The item's instance directly follows those of the batch, so a higher count
                    // is enough: items A, A, B give batches (first 0, count 2) and (first 2, count
                    // 1).
                    ++last.count;
                    continue;
                }
            }
            gpu.batches.push_back({&item, at, 1});
        }
    };
    add(gpu.opaque, 0);
    gpu.opaqueBatches = gpu.batches.size();
    add(gpu.transparent, gpu.opaqueBatches);
    // One upload for both lists, after the last entry is in and before any draw reads the buffer.
    gpu.instances.Upload();
    stats_.objects = int(drawOrder_.size());
}

void Renderer::UseProgram(gl::ShaderProgram& p, const FrameValues& frame) {
    if (&p == current_) return;
    glUseProgram(p.id());
    current_ = &p;
    // Uniform values stay with their program in GL, so returning to a program within the same
    // frame needs only the bind.
    if (p.frameUniformsSet == frame.frame) return;
    p.frameUniformsSet = frame.frame;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniform3fv(p.lightDirection, 1, glm::value_ptr(frame.toLight));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(frame.lightColor));
    glUniform3f(p.ambient, ambientLight.r, ambientLight.g, ambientLight.b);
    glUniform3fv(p.cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
    glUniform1f(p.time, frame.time);
}

void Renderer::DrawOpaque(const FrameValues& frame) {
    for (size_t b = 0; b < gpu_->opaqueBatches; ++b) DrawBatch(gpu_->batches[b], frame);
}

void Renderer::DrawBatch(const Batch& batch, const FrameValues& frame) {
    const DrawItem& item = *batch.item;
    gl::ShaderProgram& p = *item.program;
    UseProgram(p, frame);
    // Globals first, so that a material's own value of the same name wins.
    for (const ShaderGlobals::Value& g : *frame.globals) {
        GLint at = p.LocationOf(g.id);
        // A negative location means that this program does not use the value.
        if (at < 0) continue;
        if (g.components == 1)
            glUniform1f(at, g.value.x);
        else
            glUniform4fv(at, 1, glm::value_ptr(g.value));
    }
    const Material& m = *item.material;
    // An instanced program takes each object's fade from its instance values.
    const float alpha = p.instanced ? 1.0f : item.alpha;
    // The fade multiplies the material's own alpha: 0.5 faded to 0.5 is drawn at 0.25.
    glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.color.a * alpha);
    for (const MaterialFloat& f : m.floats)
        if (GLint at = p.Location(f.name); at >= 0) glUniform1f(at, f.value);
    for (const MaterialColor& c : m.colors)
        if (GLint at = p.Location(c.name); at >= 0)
            glUniform4f(at, c.value.r, c.value.g, c.value.b, c.value.a);
    // Set for every batch, since the previous one may have left culling either way.
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    if (p.instanced) {
        item.mesh->DrawInstanced(gpu_->instances, batch.first, batch.count);
    } else {
        // A program without instancing has batches of one item, so the entry at `first` is the
        // whole batch.
        const gl::Instance& placed = gpu_->instances.instances[batch.first];
        glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(placed.model));
        glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(placed.normalMatrix));
        item.mesh->Draw();
    }
    stats_.drawCalls++;
    // Counts every instance: a mesh of 100 triangles drawn 3 times in one call adds 300 triangles
    // but a single draw call.
    stats_.triangles += item.triangles * batch.count;
}

// Transparent meshes, then particles, blended over the opaque frame without writing depth.
void Renderer::DrawBlended(const Camera& camera, const FrameValues& frame) {
    Gpu& gpu = *gpu_;
    gpu.systems.clear();
    gpu.systems.reserve(particleSystems_.capacity());  // grows only when that list did
    for (const ParticleSystem* ps : particleSystems_)
        if (ps->particleCount() > 0) gpu.systems.push_back(ps);
    if (gpu.transparent.empty() && gpu.systems.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The depth test stays on, so opaque surfaces still hide what lies behind them, while blended
    // surfaces do not block those drawn after them.
    glDepthMask(GL_FALSE);
    for (size_t b = gpu.opaqueBatches; b < gpu.batches.size(); ++b) DrawBatch(gpu.batches[b], frame);
    if (!gpu.systems.empty()) {
        const Transform* eye = camera.transform();
        stats_.particles = gpu.particles.Draw(gpu.systems, frame.viewProjection, eye->right(), eye->up());
        // Adds one call when at least one particle was drawn, otherwise none.
        stats_.drawCalls += stats_.particles > 0;
    }
    // Put back for whatever draws next, overlays included.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Sends a mesh's changed channels now instead of when it is next collected; the later draw then
// finds nothing left to send. Does nothing without a window.
void Renderer::UploadIfChanged(const std::shared_ptr<Mesh>& mesh) {
    if (!window_ || !mesh) return;
    gpu_->Prepare(mesh, stats_, "(direct upload)");
}

// Blocks until the GPU has completed all commands issued so far.
void Renderer::Finish() {
    if (window_) glFinish();
}

// Reads the frame target rather than the window, so it also works after the frame was presented.
// GL returns rows from the bottom up, so the first row in `out` is the lowest of the picture.
bool Renderer::ReadPixels(Image& out) {
    if (!window_ || gpu_->size.x <= 0) {
        Log::Error("Renderer: no frame to read (no window is open)");
        return false;
    }
    out.width = gpu_->size.x;
    out.height = gpu_->size.y;
    // Widened to size_t before multiplying, so the byte count is not computed in int.
    out.rgba.assign(size_t(out.width) * out.height * 4, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu_->framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // The frame target has no meaningful alpha for an image file.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

// False when there is no frame to read or the file cannot be written; the success message appears
// only after the write.
bool Renderer::SaveScreenshot(const std::string& path) {
    Image image;
    if (!ReadPixels(image)) return false;
    if (!image.WritePng(path)) return false;
    Log::Info("Screenshot written to " + path);
    return true;
}

}  // namespace engine
