/*
 * Gives UI tests a known starting state and short ways to build and query a scene. Each test runs
 * between two resets of the engine and the UI system, with the screen size set again on both
 * sides. The Make helpers build objects top down, a canvas first and then rectangles and images
 * under it. DrawnNames and HitNames reduce the draw list and a raycast to plain names that a test
 * can compare in one line.
 */
#pragma once
// A small fixture for UI tests: a fresh engine, the UI types registered, a phone-sized screen,
// and helpers to build canvases and rectangles in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using namespace engine;

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        UiSystem::ResetForTests();
        RegisterEngineComponents();
        RegisterUiComponents();
        // Screen values are global and a test may change them, as one does to turn the screen, so
        // they are set before each test and not only once.
        Screen::width = 1080;
        Screen::height = 1920;
        Screen::dpi = 440;
        Application::multiTouchEnabled = true;
    }
    void TearDown() override {
        Engine::ResetForTests();
        UiSystem::ResetForTests();
        Screen::width = 1080;
        Screen::height = 1920;
    }

    // The cast is unchecked: the object must have been created with a RectTransform.
    static RectTransform* RT(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

    // An overlay canvas with a raycaster covering the screen.
    static GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name);
        auto* c = go->AddComponent<Canvas>();
        c->set_sortingOrder(sortingOrder);
        go->AddComponent<GraphicRaycaster>();
        return go;
    }

    // A rectangle of `size` centred at `pos` (anchored at the parent's centre).
    static GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name, parent->transform());
        RT(go)->set_sizeDelta(size);
        RT(go)->set_anchoredPosition(pos);
        return go;
    }

    static Image* MakeImage(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        return MakeRect(name, parent, pos, size)->AddComponent<Image>();
    }

    // Names come in draw order, so the last one is on top. No frame is stepped here, so the list
    // is the one already built.
    static std::vector<std::string> DrawnNames() {
        std::vector<std::string> out;
        for (const auto& i : DrawList::Current().items()) out.push_back(i.name);
        return out;
    }

    // The point is in screen pixels from the bottom left. Names run from the topmost hit down, the
    // opposite of DrawnNames.
    static std::vector<std::string> HitNames(Vector2 p) {
        std::vector<std::string> out;
        for (const auto& h : EventSystem::RaycastAll(p)) out.push_back(h.gameObject->name());
        return out;
    }
};

// Records pointer events as "object:Event".
class EventLog : public MonoBehaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
    ENGINE_COMPONENT(EventLog)
public:
    // All EventLog objects share this one list, which keeps the order of events across different
    // objects. It lasts longer than a single test and is returned by reference, so a caller can
    // clear it.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    void Add(const char* what, const PointerEventData& e) {
        std::string line = gameObject()->name() + ":" + what;
        // A drop also names what was dropped, as in "Zone:Drop(Card)". The conversion to a string
        // makes the comparison go by content and not by pointer.
        if (std::string(what) == "Drop" && e.pointerDrag) line += "(" + e.pointerDrag->name() + ")";
        Lines().push_back(line);
    }
    void OnPointerEnter(PointerEventData& e) override { Add("Enter", e); }
    void OnPointerExit(PointerEventData& e) override { Add("Exit", e); }
    void OnPointerDown(PointerEventData& e) override { Add("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Add("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Add("Click", e); }
    void OnBeginDrag(PointerEventData& e) override { Add("BeginDrag", e); }
    void OnDrag(PointerEventData& e) override { Add("Drag", e); }
    void OnEndDrag(PointerEventData& e) override { Add("EndDrag", e); }
    void OnDrop(PointerEventData& e) override { Add("Drop", e); }
};

}  // namespace uitest
