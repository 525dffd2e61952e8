#pragma once
// Draws the scene: every enabled MeshRenderer's mesh through the main camera (Camera.h),
// lit by the first enabled Light, moved by the motion of the nearest Animator at or above
// it, and every live particle as a camera-facing sprite, into a frame target the size of
// the window; the frame is shown at the end of the frame. A subsystem:
// engine.Get<Renderer>().
//
// Without a window (headless runs) nothing is drawn and no GL is touched; OpenWindow
// gives it one (offscreen for screenshots and tests). Per frame, in the engine's render
// hook (Order 0), in named steps: Collect (each mesh whose channels changed is sent to the
// GPU once, only the changed channels), Sort (opaque draws grouped by shader, material and
// mesh; transparent ones, and those an animator is fading, by sorting layer, then sorting
// order, then back to front), Batch (neighbours in that order sharing a mesh and material
// become one instanced draw, their placements sent in one buffer), then the opaque draws,
// the transparent ones and the particles.
// Overlays (UI, debug panels) draw in later render hooks into the same target; the
// finished frame stays readable (ReadPixels) until the next frame is drawn.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Image.h"

namespace engine {

namespace gl {
class ShaderProgram;
}
class Camera;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class RenderOverlay;
class SortingLayers;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshUploads = 0;     // meshes that sent at least one channel this frame
    int channelUploads = 0;  // channel buffers (and index buffers) refilled
    size_t bytesUploaded = 0;
    int particles = 0;
    int objects = 0;  // mesh renderers drawn (an instanced draw covers several)
    // Wall time of the scene's steps: collect, sort and batch; then the draws (the GL calls,
    // with whatever work the driver does on the calling thread).
    double prepareMs = 0;
    double submitMs = 0;
};

class Renderer final : public Subsystem {
public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;

    // Opens the window and its GL context; false (logged) when there is none to be had.
    bool OpenWindow(const WindowOptions& options);
    bool HasWindow() const { return window_ != nullptr; }
    Window* GetWindow() const { return window_.get(); }

    Color ambientLight{0.42f, 0.45f, 0.5f, 1.0f};
    // A small frame-time readout in the top-left corner; off unless asked for.
    bool showFrameTime = false;
    // One instanced draw for neighbouring objects that share a mesh and material; off, each
    // object is a draw of its own (the same picture, for comparison).
    bool batching = true;

    // The authored sorting layers (SortingLayers.h), loaded on first use; only "Default"
    // when the asset is missing or bad (its error is logged).
    const SortingLayers& GetSortingLayers();
    // The mesh renderers of the last drawn frame, in the order they were drawn.
    const std::vector<const MeshRenderer*>& LastDrawOrder() const { return drawOrder_; }

    // The last drawn frame (bottom row first); false without a window or frame.
    bool ReadPixels(Image& out);
    bool SaveScreenshot(const std::string& path);

    // Sends `mesh`'s changed channels now, if it has a GPU copy or is new (the frame does
    // this for every drawn mesh; benchmarks call it directly).
    void UploadIfChanged(const std::shared_ptr<Mesh>& mesh);
    const RenderStats& LastFrameStats() const { return stats_; }
    // Smoothed time between the starts of consecutive frames, in milliseconds.
    float FrameTimeMs() const { return frameTimeMs_; }
    // Blocks until the GPU has finished every command sent so far.
    void Finish();

    // Enabled cameras in the order they were enabled; see Camera::MainOf.
    void Add(Camera* camera);
    void Remove(Camera* camera);
    Camera* MainCamera() const;
    void Add(MeshRenderer* renderer);
    void Remove(MeshRenderer* renderer);
    void Add(Light* light);
    void Remove(Light* light);
    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    // Drawn after the scene in the order added, for the renderer's life (RenderOverlay.h).
    void AddOverlay(std::unique_ptr<RenderOverlay> overlay);

    void OnFrameBegin() override;
    void OnRender() override;
    void OnFrameEnd() override;
    // Sends every mesh the mesh library has built to the GPU now, so that a look first shown
    // in play (a runner changing its look) has its GPU copy ready.
    void OnSettle() override;

private:
    struct Gpu;
    struct FrameValues;
    struct DrawItem;
    struct Batch;
    // One frame: the target cleared, the draws collected and sorted, opaque ones drawn,
    // then transparent ones and particles blended over them.
    void DrawScene();
    // The main camera, after the frame target is bound, set up and cleared; nullptr
    // (warned once) when there is none and nothing more is drawn.
    Camera* ClearFrameTarget();
    FrameValues ReadFrameValues(const Camera& camera) const;
    void CollectItems(const glm::vec3& cameraPosition);
    void SortItems();
    void BatchItems();
    void UseProgram(gl::ShaderProgram& program, const FrameValues& frame);
    void DrawBatch(const Batch& batch, const FrameValues& frame);
    void DrawOpaque(const FrameValues& frame);
    void DrawBlended(const Camera& camera, const FrameValues& frame);
    std::unique_ptr<Window> window_;
    std::unique_ptr<Gpu> gpu_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<std::unique_ptr<RenderOverlay>> overlays_;
    std::vector<const MeshRenderer*> drawOrder_;
    const SortingLayers* sortingLayers_ = nullptr;
    std::unique_ptr<SortingLayers> onlyDefaultLayer_;  // when the asset could not be had
    RenderStats stats_;
    float frameTimeMs_ = 0.0f;
    double lastFrameStart_ = -1.0;
    bool drewFrame_ = false;
    bool warnedNoCamera_ = false;
    gl::ShaderProgram* current_ = nullptr;  // the program in use while a frame is drawn
};

}  // namespace engine
