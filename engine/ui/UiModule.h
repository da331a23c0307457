#pragma once
// The UI module as a whole, above all its parts: the steps only the whole module can give the
// frame work of UiSystem.h (pointer events, the per-frame draw list), and its component types.
namespace engine {

class UiModule {
public:
    // UiSystem::Install, with the pointer events after the input state and the draw list brought
    // up to date at Render. Safe to call more than once.
    static void Install();
};

// Registers every UI and input component type with the ComponentRegistry (for templates):
// RectTransform, Canvas, CanvasGroup, GraphicRaycaster, Camera, Image, RawImage, Text, Shadow,
// Mask, Button, Toggle, ToggleGroup, Slider, ScrollRect, HorizontalLayoutGroup,
// VerticalLayoutGroup, GridLayoutGroup, ContentSizeFitter; and installs the module
// (UiModule::Install). Safe to call more than once.
void RegisterUiComponents();

}  // namespace engine
