// Conversions between item positions and drawing-item positions, line ranges and hit testing.
#pragma once

#include <string>
#include <vector>

#include "layout/formatted_data.h"

namespace zt {

class TZTLineMeasurer;

enum TZTDrawItemPosition { ztdpStrict, ztdpBetterAbove, ztdpBetterBelow };

void DrawItem2Item(const TCustomZTFormattedData& data, Integer drawItemNo, Integer drawItemOffs, Integer& itemNo,
                   Integer& itemOffs);
void Item2DrawItem(TCustomZTFormattedData& data, Integer itemNo, Integer itemOffs, Integer& drawItemNo,
                   Integer& drawItemOffs, TZTDrawItemPosition posIfHidden);
void Item2FirstDrawItem(TCustomZTFormattedData& data, Integer itemNo, Integer& drawItemNo);
void Item2LastDrawItem(TCustomZTFormattedData& data, Integer itemNo, Integer& drawItemNo);

// First drawing item of the item; -1 when none. Works while a mark-for-delete window is open.
Integer FindDrawItemByItem(const TCustomZTFormattedData& data, Integer itemNo);
// The same through the item's DrawItemNo, which is only a hint: reformatting a range leaves the
// items after it with the numbers they had, so that an edit costs nothing in proportion to the
// document after it. A stale hint is looked up and mended.
Integer FirstDrawItemOf(const TCustomZTFormattedData& data, Integer itemNo);
// The same for an item of the document known by its address: it is looked for among the items
// around the one its hint shows, as far as the hint is stale.
Integer FirstDrawItemOfItem(const TCustomZTFormattedData& data, const TCustomZTItemInfo& item);
// First and last drawing item of the line holding drawItemNo.
void GetLineDrawItemRange(const TCustomZTFormattedData& data, Integer drawItemNo, Integer& first, Integer& last);

// The selection in drawing items; with normalize the earlier position first.
void GetSelBounds(const TCustomZTFormattedData& data, Integer& startNo, Integer& endNo, Integer& startOffs,
                  Integer& endOffs, bool normalize);
// The selection in items and item offsets (-1 items without a selection).
void StoreSelBounds(const TCustomZTFormattedData& data, Integer& startNo, Integer& endNo, Integer& startOffs,
                    Integer& endOffs, bool normalize);
// Sets the selection from item positions.
void RestoreSelBounds(TCustomZTFormattedData& data, Integer startNo, Integer endNo, Integer startOffs,
                      Integer endOffs);

// Repaints a drawing item's box grown by spacing on every side (its sub-documents forget their
// coordinates first).
void InvalidateDrawItem(TCustomZTFormattedData& data, Integer drawItemNo, Integer spacing);
// Repaints every drawing item of the highlighted hyperlink.
void InvalidateHighlightedJump(TCustomZTFormattedData& data);

// First drawing item to paint for a band starting at topLine.
Integer GetFirstVisible(const TCustomZTFormattedData& data, Integer topLine);
// The drawing item and offset a mouse position selects; -1, -1 without drawing items (and
// for a strict miss). Text is measured with `measurer` when given, else on the format canvas
// through a font-information cache.
void FindDrawItemForSel(TCustomZTFormattedData& data, Integer X, Integer Y, Integer& no, Integer& offs, bool strict,
                        bool ignoreFloating, bool xyAlreadyRotated, bool xyLocalRotation,
                        TZTLineMeasurer* measurer = nullptr);
// The text of text drawing item drawItemNo as drawn, one UTF-16 unit per character of the piece;
// empty for an empty piece.
std::u16string GetDrawItemDisplayText(TCustomZTFormattedData& data, Integer drawItemNo);
// Caret x positions of the character boundaries of `text` (the piece's display text) relative
// to the left edge of the piece's text: text.size() + 1 entries in logical order, 0 first. From
// character placement (byPlacement set) when placement is asked and the platform gives it, else
// from advances. Measured as hit testing measures; False when nothing can measure.
bool GetDrawItemCharBoundaries(TCustomZTFormattedData& data, Integer drawItemNo, const std::u16string& text,
                               bool placement, std::vector<Integer>& pos, bool& byPlacement,
                               TZTLineMeasurer* measurer = nullptr);
// The drawing item whose box holds the point, else the floating box under it, else -1.
Integer FindDrawItemAt(const TCustomZTFormattedData& data, Integer X, Integer Y);
// The floating drawing item whose box (edges included) holds the point, or -1.
Integer FindFloatingAt(const TCustomZTFormattedData& data, Integer firstDrawItemNo, Integer X, Integer Y);

}  // namespace zt
