// The hatched popup's shape and the panes that paint its bubble through the
// hatch (alerts/popup.h lays out their rows).
#pragma once
#include <windows.h>

#include <cstdint>

// The rest of the bubble through the hatch, the two lines and the button solid.
// Without stripes the plain bubble stays and false is returned.
bool hatchBubble(HWND popup, HRGN region, int32_t width, int32_t height);

// Places the panes over the popup shaped by `region` (not yet handed over, so that making
// them does not walk the hatch); false, and no panes, where one could not be made: the popup
// then paints its bubble itself.
bool placeHatchPanes(HWND popup, HRGN region, int32_t width, int32_t height);
