// Registers the interface components by name for scene and template files:
// UiCanvas, UiRect, UiImage, UiText, UiButton, UiSlider, UiGroup (fields: see each Visit).
//
// A screen is a UiCanvas object whose children carry a UiRect each (units are reference pixels
// of the canvas, y down, anchors 0,0 = top left of the parent) and the elements drawn on it:
//
//   { "name": "Play", "components": [
//       { "$type": "UiRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
//         "anchoredPosition": [0, -120], "sizeDelta": [720, 190] },
//       { "$type": "UiImage", "shape": "Rounded", "cornerRadius": 70, "color": [0.3, 0.8, 0.3, 1],
//         "shadowColor": [0.1, 0.45, 0.15, 1], "shadowOffset": [0, 16] },
//       { "$type": "UiButton" } ],
//     "children": [ { "name": "Label", "components": [
//       { "$type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
//       { "$type": "UiText", "text": "TAP TO PLAY", "fontSize": 84, "outlineWidth": 8 } ] } ] }
//
// Objects draw in hierarchy order (children over parents, later siblings over earlier ones);
// canvases by sortOrder. content/scenes/ui-showcase.json shows every element.
#pragma once

namespace Engine {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

} // namespace Engine
