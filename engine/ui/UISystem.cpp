/*
 * Draws the UI, casts rays into it and sends pointer events, with one depth-first walk serving
 * both drawing and hit testing. OnInput follows a single touch from press to release, using
 * Raycast to find the front-most graphic and FindHandler to climb to the object that takes the
 * event. OnRender has Build refresh the controls' tints, then walk the sorted canvases and gather
 * their meshes into batches in the shared frame. Canvases and controls take part between Add and
 * Remove.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/internal/GlyphAtlas.h"
#include "engine/ui/internal/UIFrame.h"
#include "engine/ui/internal/UIOverlay.h"

namespace engine {
namespace {

// p' = p · scale + offset, in canvas units: the motions of the animators above an element.
struct Placement {
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};
    glm::vec2 Apply(glm::vec2 p) const { return p * scale + offset; }
};

// What an element inherits from the objects above it. Walk passes it by value, so changes made in
// one subtree never reach its siblings. `clip` is in screen pixels and counts only while `clipped`
// is set.
struct Visit {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    Placement placement;
    bool clipped = false;
    UIRect clip;
};

// Adding 0.5 rounds to nearest before the cast drops the fraction: 255 at 0.5 gives 128. The clamp
// keeps a factor above 1 from leaving a byte's range.
Color32 Multiply(Color32 c, const Color& k) {
    auto ch = [](uint8_t v, float f) { return uint8_t(std::clamp(float(v) * f + 0.5f, 0.0f, 255.0f)); };
    return {ch(c.r, k.r), ch(c.g, k.g), ch(c.b, k.b), ch(c.a, k.a)};
}

// Returns the nearest active object, starting with `go` itself, that has an enabled handler, or
// nullptr past the root. A hit on a child without handlers thus goes to its parent.
template <class Handler>
GameObject* FindHandler(GameObject* go) {
    for (; go; go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr) {
        if (!go->activeInHierarchy()) continue;
        for (const auto& c : go->components())
            if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return go;
    }
    return nullptr;
}

// Calls `f` on every enabled handler of `go`; handlers may destroy or deactivate anything.
template <class Handler, class F>
void Send(GameObject* go, F&& f) {
    if (!go) return;
    // The handlers are collected first since a callback may change the component list. Each Ref is
    // resolved again just before its call, so one destroyed or disabled by an earlier handler is
    // skipped.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : go->components())
        if (dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
    for (Ref<Component>& ref : handlers)
        if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) f(*dynamic_cast<Handler*>(c));
}

}  // namespace

struct UISystem::Impl {
    std::vector<Canvas*> canvases;  // in order of enabling
    std::vector<Selectable*> selectables;
    ui::GlyphAtlas glyphs;
    ui::UIFrame frame;
    UIStats stats;
    bool overlayAdded = false;

    // The pointer being followed: the touch that pressed, by finger id.
    int pointerId = -1;
    Ref<GameObject> pressed, dragTarget;
    PointerEventData event;
    std::vector<UIRaycastHit> hits;

    // The canvases by sortingOrder, ties in order of enabling: refreshed in place (an
    // insertion sort, which keeps ties in order without stable_sort's buffer), so that a
    // frame allocates nothing once the list has grown.
    std::vector<Canvas*> sorted;
    const std::vector<Canvas*>& Sorted() {
        sorted.assign(canvases.begin(), canvases.end());
        for (size_t i = 1; i < sorted.size(); ++i)
            for (size_t j = i; j > 0 && sorted[j]->sortingOrder < sorted[j - 1]->sortingOrder; --j)
                std::swap(sorted[j], sorted[j - 1]);
        return sorted;
    }

    // Depth-first in drawing order; `f(graphic, visit)` for each enabled graphic.
    template <class F>
    void Walk(Canvas& canvas, GameObject& go, Visit visit, F& f) {
        if (!go.activeInHierarchy()) return;
        if (const CanvasGroup* g = go.GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
            // Groups multiply: 0.5 inside 0.5 gives 0.25. A group that ignores its parents starts
            // afresh from its own alpha, which also drops animator alpha gathered above it.
            visit.alpha = g->ignoreParentGroups ? g->alpha : visit.alpha * g->alpha;
            visit.blocksRaycasts = g->blocksRaycasts && (visit.blocksRaycasts || g->ignoreParentGroups);
        }
        const RectTransform* rect = go.GetComponent<RectTransform>();
        if (const Animator* a = go.GetComponent<Animator>(); a && a->isActiveAndEnabled() && a->controller) {
            MotionValues m = a->Motion();
            visit.alpha *= m.alpha;
            glm::vec2 pivot = rect ? rect->PivotPosition() : canvas.size() * 0.5f;
            // Scaling must leave the pivot in place. With the pivot at 100 and a scale of 2 the
            // offset is -100, so 100 stays put and 110 moves to 120; the animator's position is
            // added on top.
            Placement local{glm::vec2(m.scale), pivot - pivot * glm::vec2(m.scale) + glm::vec2(m.position)};
            // The element's own motion applies first, then the inherited one. Local scale 2 and
            // offset 10 under inherited scale 3 and offset 5 take point 1 to 12 and then 41, the
            // same as scale 6 and offset 35.
            visit.placement = {local.scale * visit.placement.scale,
                               local.offset * visit.placement.scale + visit.placement.offset};
        }
        const Mask* mask = go.GetComponent<Mask>();
        bool hideOwn = false;
        if (mask && mask->isActiveAndEnabled() && rect) {
            UIRect r = rect->CanvasRect();
            UIRect px{canvas.CanvasToScreen(visit.placement.Apply(r.min)),
                      canvas.CanvasToScreen(visit.placement.Apply(r.max))};
            visit.clip = visit.clipped ? visit.clip.Intersect(px) : px;
            visit.clipped = true;
            hideOwn = !mask->showMaskGraphic;
        }
        if (Graphic* g = go.GetComponent<Graphic>(); g && g->isActiveAndEnabled() && rect)
            f(*g, visit, hideOwn);
        for (Transform* child : go.transform()->children()) Walk(canvas, *child->gameObject(), visit, f);
    }

    void Build(UIStats& s) {
        frame.Clear();
        s.drawCalls = s.vertices = s.meshRebuilds = 0;
        for (Selectable* sel : selectables) sel->RefreshLook();
        for (Canvas* canvas : Sorted()) {
            const float ppu = canvas->scaleFactor();
            auto add = [&](Graphic& g, const Visit& v, bool hideOwn) {
                if (g.RefreshMesh(g.rectTransform()->CanvasRect(), ppu)) ++s.meshRebuilds;
                const UIMesh& mesh = g.CachedMesh();
                if (hideOwn || v.alpha <= 0.0f || mesh.indices.empty()) return;
                // Only the last batch is compared, since joining an earlier one would change the
                // drawing order: textures A, B, A make three batches.
                bool sameBatch = !frame.batches.empty() && frame.batches.back().texture == mesh.texture &&
                                 frame.batches.back().clipped == v.clipped &&
                                 (!v.clipped || frame.batches.back().clip == v.clip);
                if (!sameBatch)
                    frame.batches.push_back(
                        {mesh.texture, v.clipped, v.clip, uint32_t(frame.indices.size()), 0});
                Color k = g.tint();
                k.a *= v.alpha;
                // A mesh's indices count from its own first vertex, so they are shifted by the
                // vertices already in the frame: index 2 after 8 vertices becomes 10. Read this
                // before the copies are added.
                auto base = uint32_t(frame.vertices.size());
                for (const UIVertex& vert : mesh.vertices)
                    frame.vertices.push_back({canvas->CanvasToScreen(v.placement.Apply(vert.position)),
                                              vert.uv, Multiply(vert.color, k)});
                for (uint32_t i : mesh.indices) frame.indices.push_back(base + i);
                frame.batches.back().indexCount += uint32_t(mesh.indices.size());
            };
            Walk(*canvas, *canvas->gameObject(), Visit{}, add);
        }
        s.drawCalls = int(frame.batches.size());
        s.vertices = int(frame.vertices.size());
    }
};

UISystem::UISystem(Engine& engine) : Subsystem(engine), impl_(std::make_unique<Impl>()) {}
UISystem::~UISystem() = default;

const UIStats& UISystem::Stats() const {
    impl_->stats.glyphsRasterised = impl_->glyphs.glyphCount();
    return impl_->stats;
}

ui::GlyphAtlas& UISystem::glyphs() { return impl_->glyphs; }

void UISystem::Add(Canvas* canvas) {
    if (std::find(impl_->canvases.begin(), impl_->canvases.end(), canvas) == impl_->canvases.end())
        impl_->canvases.push_back(canvas);
}
void UISystem::Remove(Canvas* canvas) { std::erase(impl_->canvases, canvas); }
void UISystem::Add(Selectable* selectable) {
    if (std::find(impl_->selectables.begin(), impl_->selectables.end(), selectable) ==
        impl_->selectables.end())
        impl_->selectables.push_back(selectable);
}
void UISystem::Remove(Selectable* selectable) { std::erase(impl_->selectables, selectable); }

GameObject* UISystem::pressedObject() const { return impl_->pointerId >= 0 ? impl_->pressed.Get() : nullptr; }

void UISystem::Raycast(glm::vec2 screenPoint, std::vector<UIRaycastHit>& out) {
    out.clear();
    const std::vector<Canvas*>& sorted = impl_->Sorted();
    // Front to back: the last canvas drawn first, and within one the last element drawn.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        // Walk reports drawing order, so just this canvas's stretch is reversed. If canvas A draws
        // a1, a2 and canvas B above it draws b1, the result is b1, a2, a1.
        size_t first = out.size();
        auto hit = [&](Graphic& g, const Visit& v, bool) {
            if (g.raycastTarget && (v.blocksRaycasts || !g.FilteredByGroups()) && g.HitTest(screenPoint))
                out.push_back({&g, g.gameObject()});
        };
        impl_->Walk(**it, *(*it)->gameObject(), Visit{}, hit);
        std::reverse(out.begin() + long(first), out.end());
    }
}

void UISystem::Rebuild() { impl_->Build(impl_->stats); }

void UISystem::OnInput() {
    Impl& m = *impl_;
    const Input& input = engine_.Get<Input>();
    const Touch* touch = nullptr;
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        // While a touch is followed only its finger id matches; otherwise just the first touch is
        // considered. A second finger landing during a press is therefore ignored.
        if (m.pointerId >= 0 ? t.fingerId == m.pointerId : i == 0) touch = &t;
        if (touch) break;
    }
    if (m.pointerId >= 0 && !touch) {  // the followed touch vanished without an end
        Send<IPointerUpHandler>(m.pressed.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(m.event); });
        m.pointerId = -1;
        m.pressed = nullptr;
        m.dragTarget = nullptr;
        return;
    }
    if (!touch) return;
    PointerEventData& e = m.event;
    e.delta = touch->position - e.position;
    e.position = touch->position;
    if (touch->phase == TouchPhase::Began && m.pointerId < 0) {
        Raycast(touch->position, m.hits);
        GameObject* front = m.hits.empty() ? nullptr : m.hits.front().gameObject;
        // The press goes to the nearest press handler or, failing that, the nearest click handler.
        // The drag target is looked up separately, so a pressed control can sit inside a parent
        // that takes the drags.
        GameObject* press = FindHandler<IPointerDownHandler>(front);
        if (!press) press = FindHandler<IPointerClickHandler>(front);
        m.pointerId = touch->fingerId;
        m.pressed = press;
        m.dragTarget = FindHandler<IDragHandler>(front);
        e = PointerEventData{touch->fingerId, touch->position, touch->position, {0, 0}, press, false};
        Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        return;
    }
    if (m.pointerId < 0) return;
    if (touch->phase == TouchPhase::Moved || touch->phase == TouchPhase::Stationary) {
        GameObject* drag = m.dragTarget.Get();
        if (!drag) return;
        // The distance is measured from the press point, not the last event. Once set, `dragging`
        // lasts until the release even if the finger returns, and a Moved event that starts the
        // drag sends OnBeginDrag and then OnDrag.
        if (!e.dragging && glm::length(e.position - e.pressPosition) > dragThreshold) {
            e.dragging = true;
            Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnBeginDrag(e); });
        }
        if (e.dragging && touch->phase == TouchPhase::Moved)
            Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
        return;
    }
    // Ended or cancelled.
    GameObject* press = m.pressed.Get();
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // A press that became a drag is no click, as on every touch screen.
    if (touch->phase == TouchPhase::Ended && press && !e.dragging) {
        // The release handlers may have rearranged the UI, so the ray is cast afresh. `pressed` is
        // resolved once more below because OnPointerUp may have destroyed the object.
        Raycast(touch->position, m.hits);
        GameObject* front = m.hits.empty() ? nullptr : m.hits.front().gameObject;
        if (FindHandler<IPointerClickHandler>(front) == press && m.pressed.Get())
            Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (e.dragging)
        if (GameObject* drag = m.dragTarget.Get())
            Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnEndDrag(e); });
    // Cleared after the callbacks, so pressedObject() can still name the element during them; the
    // next Began can then start a new press.
    m.pointerId = -1;
    m.pressed = nullptr;
    m.dragTarget = nullptr;
}

void UISystem::OnRender() {
    Impl& m = *impl_;
    m.Build(m.stats);
    Renderer* renderer = engine_.TryGet<Renderer>();
    if (renderer && renderer->HasWindow() && !m.overlayAdded) {
        renderer->AddOverlay(std::make_unique<ui::UIOverlay>(m.frame, m.glyphs, m.stats));
        m.overlayAdded = true;
    }
    if (!m.overlayAdded) m.glyphs.Pending().clear();  // nothing to send them to
}

}  // namespace engine
