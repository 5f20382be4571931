// The selection of a formatted document: held in drawing items (anchor FSelStartNo/Offs, moving
// end FSelEndNo/Offs), exchanged in items. Reading, setting, testing and widening it, and the
// drawing-item predicates it relies on. Operations that read the selection first follow the
// chosen sub-document (a table cell) when there is one.
#pragma once

#include "layout/format_pass.h"
#include "layout/formatted_data.h"

namespace platform {
class TControl;
class TGraphic;
}  // namespace platform

namespace zt {

// ---- Drawing-item predicates (di: a drawing item index).
bool IsDrawItemItemStart(const TCustomZTFormattedData& data, Integer di);
bool IsDrawItemParaStart(TCustomZTFormattedData& data, Integer di);
bool IsDrawItemLineStart(TCustomZTFormattedData& data, Integer di);
// di starts a line, or follows a list marker.
bool IsDrawItemLineStartOrAfterMarker(const TCustomZTFormattedData& data, Integer di);
// The next line is a wrap continuation of di's line.
bool IsLineWrappedAfterDrawItem(TCustomZTFormattedData& data, Integer di);
Integer GetDrawItemStyle(const TCustomZTFormattedData& data, Integer di);
// di ends before its item's last character and the next piece does not continue right after.
bool IsSpaceDroppedAfterDrawItem(const TCustomZTFormattedData& data, Integer di);
// The moving end is at or after the anchor.
bool IsSelectionForward(const TCustomZTFormattedData& data);
// A caret: both ends at one place, or on the boundary of two pieces of one line.
bool IsSelectionEmpty(const TCustomZTFormattedData& data);

// ---- Reading and setting.
// allowReset: an empty selection is dropped (unless the mouse is making one).
// usePartialSelected: a non-empty inner selection of the partially selected item counts.
bool SelectionExists(TCustomZTFormattedData& data, bool allowReset, bool usePartialSelected);
// In items; -1 items without a selection.
void GetSelectionBounds(const TCustomZTFormattedData& data, Integer& startItemNo, Integer& startItemOffs,
                        Integer& endItemNo, Integer& endItemOffs, bool normalize);
// BeforeSelectionChange, then DoSetSelectionBounds.
void SetSelectionBounds(TCustomZTFormattedData& data, Integer startItemNo, Integer startItemOffs, Integer endItemNo,
                        Integer endItemOffs);
// Without the before-change notification. A list marker is never a selection end.
void DoSetSelectionBounds(TCustomZTFormattedData& data, Integer startItemNo, Integer startItemOffs,
                          Integer endItemNo, Integer endItemOffs);
// Each end clamped into its drawing item's offsets.
void ClampSelOffsets(TCustomZTFormattedData& data);

// The one item the selection covers (a picture, a table); False when it covers none or more.
bool GetSingleSelectedItem(TCustomZTFormattedData& data, TCustomZTData*& ztData, Integer& itemNo);
// The single selected item's picture; nullptr when none.
platform::TGraphic* GetSelectedImage(TCustomZTFormattedData& data);

// Bounding box of the selected pieces in the document area's client coordinates; the whole
// area without a selection.
void GetSelectionClientRect(TCustomZTFormattedData& data, TRect& r);
// The same in screen coordinates (the parent control's client origin added); with a viewer
// as inplace editor, its document's answer.
TRect GetSelectionRect(TCustomZTFormattedData& data);

// ---- Membership.
bool Item_InsideSelection(TCustomZTFormattedData& data, Integer itemNo, Integer itemOffs, bool includeBorders);
bool IsDrawItemPosInsideSelection(TCustomZTFormattedData& data, Integer drawItemNo, Integer drawItemOffs,
                                  bool includeBorders);
bool IsMultiParagraphSelection(TCustomZTFormattedData& data);

// ---- Widening.
// To whole paragraphs; False (unchanged) without a non-empty selection, or with onlyIfMultiple
// and a selection inside one paragraph.
bool ExpandSelectionToParagraph(TCustomZTFormattedData& data, bool onlyIfMultiple);
// To whole lines; oneLine: the anchor's line only.
void ExpandSelectionToLines(TCustomZTFormattedData& data, bool oneLine);
// Selects the formatted line holding the item position.
void SelectLine(TCustomZTFormattedData& data, Integer itemNo, Integer offs);
// 1-based formatted line of the item position; 0 when it has none.
Integer GetLineNo(TCustomZTFormattedData& data, Integer itemNo, Integer itemOffs);
// Selects the embedded-control item owning control (searching sub-documents too).
bool SelectControl(TCustomZTFormattedData& data, platform::TControl* control);

// ---- Sub-documents.
// Makes data the chosen sub-document of its parent item.
void ChooseMe(TCustomZTFormattedData& data);

// Deletes the paragraphs holding firstItemNo..lastItemNo and reformats around them.
void DeleteParas(TCustomZTFormattedData& data, Integer firstItemNo, Integer lastItemNo,
                 const TZTFormatServices& services, platform::TCanvas* canvas = nullptr);
// The same, measuring with the document's own format canvas.
void DeleteParas(TCustomZTFormattedData& data, Integer firstItemNo, Integer lastItemNo);

}  // namespace zt
