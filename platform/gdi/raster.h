#pragma once
// Pixel algorithms of the drawing layer; only the layer itself includes this.
#include <cstdint>

#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"

namespace gdi {

// Sets the pixels of the line from (x0, y0) towards (x1, y1), the end point left out. The minor
// coordinate of step t is t x minor / major rounded with halves towards the start point. Only the
// steps inside the bitmap are visited, so far-away coordinates cost nothing.
void RasterizeLine(Bitmap& bitmap, int32_t x0, int32_t y0, int32_t x1, int32_t y1, COLORREF colour);

// The 4-connected fill of ExtFloodFill; false when (x, y) cannot start one.
bool FloodFill(Bitmap& bitmap, int32_t x, int32_t y, COLORREF colour, UINT type, COLORREF fill);

}  // namespace gdi
