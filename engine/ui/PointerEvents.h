#pragma once
// What the UI's event system (UISystem.h) tells the components of the element a pointer
// acts on. A component receives an event by deriving from the handler interface.
// The element is the front-most one hit by the UI ray cast that has a component handling
// the event, searched from the hit graphic's object up through its parents.
//   press    the pointer went down on it
//   release  the pointer that pressed it went up (wherever it is now)
//   click    that release happened over the same element, and the press never became a drag
//   drag     begin once the pointer moves more than UISystem::dragThreshold pixels from
//            where it pressed, then each move, end at the release
// Positions are screen pixels, origin bottom-left.
#include <glm/vec2.hpp>

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;  // the touch's finger id
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};          // since the previous event
    GameObject* pressed = nullptr;  // the element that received the press
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) {}
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData& e) {}
};

}  // namespace engine
