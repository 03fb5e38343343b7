#pragma once
namespace engine {
// Registers the UI components (Canvas, RectTransform, CanvasGroup, Image, Text, Button, Slider,
// Toggle, EventTrigger), their enumerations and the sprite loader. Safe to call more than once.
void RegisterUiTypes();
} // namespace engine
