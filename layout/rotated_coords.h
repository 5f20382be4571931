// Screen <-> document coordinates of rotated and vertically aligned documents up their parent
// chains, moving embedded controls to their drawing items, and the checkpoint-visible event
// after vertical scrolling.
#pragma once

#include <limits>

#include "layout/canvas_transforms.h"
#include "layout/formatted_data.h"

namespace zt {

// Screen (area) point to document point. alwaysLocal: this document's own rotation and
// pre-rotated size; parentInplace: the absolute parent's effective rotation, top alignment.
void RotateCoordsFromScreenToDoc(TCustomZTFormattedData& data, Integer& X, Integer& Y, bool alwaysLocal,
                                 bool parentInplace);
// The same from the absolute root's coordinates, through every absolute parent.
void RotateCoordsFromScreenToDocAbs(TCustomZTFormattedData& data, Integer& X, Integer& Y);
// Document point to screen point, up the parents unless base is zttrbLocal.
void RotateCoordsFromDocToScreen(TCustomZTFormattedData& data, Integer& X, Integer& Y, TZTTransformBase base);
// Both corners converted, then ordered (Left <= Right, Top <= Bottom).
void RotateRectFromDocToScreen(TCustomZTFormattedData& data, TRect& R, TZTTransformBase base);
// A rectangle of a nested document in its absolute root's document coordinates: turned and
// moved through every absolute parent, the root's own frame left out (unchanged for the root
// itself); corners ordered.
void RectToAbsoluteRoot(TCustomZTFormattedData& data, TRect& R);

// Moves embedded controls of non-text items to their drawing items, from drawing item
// fromDrawItem up to (not including) toDrawItem; those outside kept their places.
void AdjustChildrenCoords(TCustomZTFormattedData& data, Integer fromDrawItem = 0,
                          Integer toDrawItem = std::numeric_limits<Integer>::max());
// Whether every child control of the document's window is placed by an item of drawing items
// first up to (not including) end: an embedded control or a table's cell editor. Moving the
// drawing items after them then moves no control.
bool ControlsPlacedWithin(TCustomZTFormattedData& data, Integer first, Integer end);
// Fires the checkpoint-visible event for the current vertical position.
void AfterVScroll(TCustomZTFormattedData& data);

// The background's palette-mode image follows the document's palette handling; while it does,
// UpdatingBackgroundPalette answers True (a change notification of the background is then
// the update's own).
void UpdateBackgroundPaletteInfo(TCustomZTFormattedData& data, TZTBackground* background);
bool UpdatingBackgroundPalette(const TCustomZTFormattedData& data);

}  // namespace zt
