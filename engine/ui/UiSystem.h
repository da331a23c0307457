#pragma once
// The UI module's per-frame work and its change tracking, beneath every UI component.
//
// Every frame (once installed):
//   EarlyUpdate: the input state, then pointer events (engine/ui/EventSystem.h), at order -50:
//                scripted test input (engine/testing) comes just before;
//   PreRender:   root canvases follow the screen and their cameras, then dirty layouts rebuild;
//   Render:      the draw list is brought up to date (engine/ui/DrawList.h).
// Raycasts and draw-list reads between frames call Refresh() first, so they always see the
// current state.
//
// The UI's parts sit above this unit and hand it their steps: the canvases their placement, the
// layout controllers their rebuild and the render cache its check of what it cannot observe,
// each when it first has state to work on; the pointer events and the per-frame draw list come
// with the whole module (UiModule::Install). A step nobody handed over is skipped.
//
// An idle UI costs little: UI components report their changes through counters (geometry and
// structure changes also count as layout changes; a change of how a graphic looks, such as its
// colour, counts only as a paint change), and the cached render order, layouts and draw list are
// rebuilt only when a counter moved. A paint change keeps the render order and re-reads only the
// draw list's items, so a fading or tinted graphic does not make the whole tree be walked again. What the UI cannot observe directly (plain
// transforms inside or above canvases, object layers, the screen size, layout children switched
// on or off without behaviours) is compared once per frame against what the last build saw.
#include <functional>

namespace engine {

class UiSystem {
public:
    // Registers the per-frame systems, and ResetForTests as a test reset, with the frame driver
    // (once; later calls do nothing). UI components call it when they are first enabled, so a
    // scene with UI needs no set-up.
    static void Install();

    // Brings canvas placement, layouts and the render order up to date now.
    static void Refresh();

    // Change reports from UI components. Layout changes are draw changes too. A paint change is
    // a graphic's colour, mesh or sprite, never which graphics are drawn, their order or place.
    static void MarkLayoutChanged();
    static void MarkDrawChanged();
    static void MarkPaintChanged();
    // Whether the frame's render step builds the draw list (on by default). A headless run that
    // never reads it turns it off; `DrawList::Current()` still builds it on request.
    static void SetDrawListEachFrame(bool build);
    static unsigned layoutVersion();
    static unsigned drawVersion();
    static unsigned paintVersion();

    // Tests: forgets pointer and key input, the cached render order and draw list. Runs with
    // Engine::ResetForTests (it is safe to call at any time).
    static void ResetForTests();

    // The steps the UI's parts hand over, in the order they run: PointerEvents after the input
    // state in EarlyUpdate; UnobservedChanges, CanvasPlacement and Layout in Refresh; DrawList
    // in Render. Setting a step again replaces it.
    enum class Step { PointerEvents, UnobservedChanges, CanvasPlacement, Layout, DrawList };
    static void SetStep(Step step, std::function<void()> fn);
    // What ResetForTests also forgets of a part's own state.
    static void AddTestReset(std::function<void()> reset);
};

}  // namespace engine
