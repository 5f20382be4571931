// Drawing the header and footer bands and the footnotes and endnotes of a page. The canvas is
// already scaled to the page's zoom: everything here is in pixels at zoom 100, the page's
// top-left at (PageRect / scale + offsets).
#include <algorithm>

#include "foundation/graphics/graphic_interface.h"
#include "layout/shown_para_walk.h"
#include "model/items/inline_items_common.h"
#include "model/items/note_items.h"
#include "layout/raised_line_words.h"
#include "pageeditor/canvas_state.h"
#include "pageeditor/flag_scope.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/note_lines.h"
#include "pageeditor/rect_utils.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {

// The number of an item in its document: where its drawing item says, else found by a search
// (a page of notes asks this for each of its notes).
Integer ItemNoIn(TCustomZTData& data, const TCustomZTItemInfo* item) {
  const auto* formatted = dynamic_cast<const TCustomZTFormattedData*>(&data);
  if (formatted && !data.SharesItems() && item->DrawItemNo >= 0 && item->DrawItemNo < formatted->DrawItems.Count()) {
    const TZTDrawLineInfo* drawn = formatted->DrawItems[item->DrawItemNo];
    const Integer at = drawn ? drawn->ItemNo : -1;
    if (at >= 0 && at < data.ItemCount() && data.GetItem(at) == item) return at;
  }
  return data.GetItemNo(item);
}

// The item of the main document that holds a note, through the table cells around it.
Integer MainItemOfNote(TCustomZTNoteItemInfo* note) {
  TCustomZTData* d = ItemDocument(note->ParentZTData());
  if (!d) return -1;
  Integer itemNo = ItemNoIn(*d, note);
  for (d = d->GetSourceZTData(); d && d->GetParentData(); d = d->GetParentData()->GetSourceZTData())
    d->GetParentInfo(itemNo);
  return itemNo;
}

// The last drawing item of the lines of `data` that end at document y `bottom` or above, its
// first line counted whatever its height; -1 when every line does.
Integer LinesAbove(const TCustomZTFormattedData& data, Integer bottom) {
  const TZTDrawLines& lines = data.DrawItems;
  const Integer n = lines.Count();
  Integer last = -1;
  for (Integer d = 0; d < n;) {
    Integer lineBottom = 0, next = d;
    do {
      lineBottom = std::max(lineBottom, lines[next]->GetObjectTop() + lines[next]->GetObjectHeight());
      ++next;
    } while (next < n && !lines[next]->FromNewLine);
    if (lineBottom > bottom && d > 0) return last;
    if (lineBottom > bottom) return next - 1;
    last = next - 1;
    d = next;
  }
  return -1;
}

}  // namespace

// Item -1 stands for the document as a whole (an endnote page has no item of the text): printed
// when the printed items reach the document's end.
bool TNimbaraEdit::IsItemPrinted(Integer itemNo) const {
  if (itemNo >= 0) return itemNo >= FMinPrintedItemNo && (FMaxPrintedItemNo < 0 || itemNo <= FMaxPrintedItemNo);
  const Integer lastItem = FZentrovaEdit ? FZentrovaEdit->ZTData->ItemCount() - 1 : -1;
  return FMinPrintedItemNo <= lastItem && (FMaxPrintedItemNo < 0 || FMaxPrintedItemNo >= lastItem);
}

void TNimbaraEdit::DrawBand(TZentrovaEdit* band, bool visible, Integer pageNo, Integer top, Integer height,
                            TCanvas& canvas, float scaleX, float scaleY, const TRect& pageRect, Integer offsetX,
                            Integer offsetY, bool printing) {
  if (!visible || !band || IsEmpty(band)) return;
  const Integer pageLeft = RoundInt(pageRect.left / static_cast<Extended>(scaleX)) + offsetX;
  const Integer pageTop = RoundInt(pageRect.top / static_cast<Extended>(scaleY)) + offsetY;
  // The clip is in device pixels: the canvas is zoomed.
  const TDeviceClip clipped(
      canvas, ScaleRect(Bounds(pageLeft + band->HScrollPos(), pageTop + top, FPageWidth100Pix, height), scaleX, scaleY));
  // The content's top-left at (pageLeft, pageTop + top).
  const Integer extraX = -pageLeft, extraY = -(pageTop + top - band->TopMargin());
  const TValueScope linkPlace(FLinkPlace, LinkPlace(pageNo, *band->ZTData, TRect{}, extraX, extraY,
                                                    TPoint{pageLeft, pageTop}));
  TCustomZTFormattedData& data = *band->ZTData;
  const Integer bottom = band->TopMargin() + height;
  const Integer shown = LinesAbove(data, bottom);
  if (shown < 0) {
    data.PaintTo(&canvas, TRect{}, true, false, true, printing, extraX, extraY, 0, band->ItemCount() - 1);
    return;
  }
  // A band cut by its room shows the lines that fit in it and no more (a page's metafile has no
  // clip every reader honours): the words of a first line taller than the room stand at its foot.
  const TZTRaisedLineWords raised(data.DrawItems, 0, bottom);
  data.PaintPageTo(&canvas, TRect{}, true, false, true, printing, extraX, extraY, 0, band->ItemCount() - 1,
                   TCustomZTFormattedData::TZTPageSlice{0, shown, band->TopMargin(), bottom});
}

void TNimbaraEdit::DrawHeader(Integer pageNo, TCanvas& canvas, float scaleX, float scaleY, const TRect& pageRect,
                              const TRect& paintRect, const TRect& rClient, Integer offsetX, Integer offsetY,
                              bool printing) {
  DrawBand(FZTHeader, FPageProperty->HeaderVisible(), pageNo, GetHeaderY100Pix(), GetHeaderOffs() - GetHeaderY100Pix(),
           canvas, scaleX, scaleY, pageRect, offsetX, offsetY, printing);
}

void TNimbaraEdit::DrawFooter(Integer pageNo, TCanvas& canvas, float scaleX, float scaleY, const TRect& pageRect,
                              const TRect& paintRect, const TRect& rClient, Integer offsetX, Integer offsetY,
                              bool printing) {
  DrawBand(FZTFooter, FPageProperty->FooterVisible(), pageNo, FPageHeight100Pix - FooterVisibleHeight(),
           GetFooterOffs() - GetFooterY100Pix(), canvas, scaleX, scaleY, pageRect, offsetX, offsetY, printing);
}

void TNimbaraEdit::DrawNoteSeparator(TCanvas& canvas, Integer left, Integer y, Integer width) {
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(clBlack);
  canvas.Pen().SetStyle(psSolid);
  canvas.MoveTo(left, y + 5);
  canvas.LineTo(left + width, y + 5);
}

TCustomZTFormattedData::TZTPageSlice TNimbaraEdit::NotePieceSlice(TZentrovaEdit& painter, const TNMBNotePiece& piece) {
  TCustomZTFormattedData& text = *painter.ZTData;
  const Integer from = piece.From, to = piece.From + piece.Height;
  if (&painter != ZTNPaint) return TNMBNoteLines(text, painter.TopMargin()).Slice(from, to, painter.TopMargin());
  // The painter laid out again behind its back (its width, a zoom): its lines follow.
  if (FPaintedLines.DrawItemCount() != text.DrawItems.Count()) {
    FPaintedLines = TNMBNoteLines(text, painter.TopMargin());
    FPaintedParaStart = {};
  }
  TCustomZTFormattedData::TZTPageSlice slice = FPaintedLines.Slice(from, to, painter.TopMargin());
  if (slice.FirstDrawItemNo <= slice.LastDrawItemNo) {
    const Integer itemNo = text.DrawItems[slice.FirstDrawItemNo]->ItemNo;
    if (itemNo >= 0 && itemNo < text.ItemCount()) slice.ParaStart = FPaintedParaStart = ParaStartMark(text, FPaintedParaStart, itemNo);
  }
  return slice;
}

Integer TNimbaraEdit::DrawNotes(TCanvas& canvas, Integer pageNo, const TNMBNotePieces& pieces, const TRect& paintRect,
                                bool printing, TPoint off, Integer y, bool printedOnly) {
  for (const TNMBNotePiece& piece : pieces) {
    TCustomZTNoteItemInfo* n = piece.Note;
    // A note whose reference is not printed keeps its place but stays blank.
    if (printing && printedOnly && !IsItemPrinted(MainItemOfNote(n))) {
      y += piece.Height;
      continue;
    }
    TZentrovaEdit* painter = n == FCurrentNote && FZTNote ? FZTNote : ZTNPaint;
    if (painter == ZTNPaint) LoadNoteToEditor(ZTNPaint, n);
    TZTGraphicInterface* gi = painter->Style()->GraphicInterface();
    HRGN saved = 0;
    bool savedValid = false;
    const bool whole = piece.From == 0 && piece.Height >= n->Document()->NMBHeight;
    // A part of a text shows its lines and no more: the lines of its other parts are not drawn
    // (a page's metafile has no clip every reader honours).
    gi->IntersectClipRectEx(&canvas, paintRect.left, whole ? paintRect.top : std::max(paintRect.top, y),
                            paintRect.right, whole ? paintRect.bottom : std::min(paintRect.bottom, y + piece.Height),
                            saved, savedValid);
    const Integer extraY = -(y - piece.From - painter->TopMargin());
    const TValueScope linkPlace(FLinkPlace,
                                LinkPlace(pageNo, *painter->ZTData, TRect{}, off.x, extraY, TPoint{-off.x, -off.y}));
    if (whole)
      painter->ZTData->PaintTo(&canvas, TRect{}, false, false, true, printing, off.x, extraY, 0,
                               painter->ItemCount() - 1);
    else
      painter->ZTData->PaintPageTo(&canvas, TRect{}, false, false, true, printing, off.x, extraY, 0,
                                   painter->ItemCount() - 1, NotePieceSlice(*painter, piece));
    gi->RestoreClipRgn(&canvas, saved, savedValid);
    y += piece.Height;
  }
  return y;
}

void TNimbaraEdit::DrawFootnotes(TCanvas& canvas, Integer pageNo, const TRect& paintRect, bool printing, float scaleX,
                                 float scaleY, Integer offX, Integer offY) {
  if (!FZentrovaEdit || pageNo < 1 || pageNo > FPageCount) return;
  const auto i = static_cast<std::size_t>(pageNo - 1);
  const TNMBNotePieces notes = PageFootnotePieces(pageNo);
  const TNMBNotePieces ofEndnotes = PageEndnoteFootnotePieces(pageNo);
  // The footnotes the page's endnotes reference print with them, when the printed items reach
  // the page's end (the document's on a page of endnotes only).
  const bool endnotesReference = !ofEndnotes.empty() && (!printing || IsItemPrinted(FPages.PageEndItemNo[i]));
  if (notes.empty() && !endnotesReference) return;
  Integer y = FootnotesTop(pageNo) - offY;
  if (endnotesReference || !printing || IsItemPrinted(MainItemOfNote(notes.front().Note)))
    DrawNoteSeparator(canvas, FLeftMargin100Pix - offX, y,
                      (FPageWidth100Pix - FLeftMargin100Pix - FRightMargin100Pix) / 3);
  y = DrawNotes(canvas, pageNo, notes, paintRect, printing, TPoint{offX, offY}, y + 10, true);
  if (endnotesReference) DrawNotes(canvas, pageNo, ofEndnotes, paintRect, printing, TPoint{offX, offY}, y, false);
}

void TNimbaraEdit::DrawEndnotes(TCanvas& canvas, Integer pageNo, const TRect& paintRect, bool printing, float scaleX,
                                float scaleY, Integer offX, Integer offY) {
  const TNMBNotePieces notes = PageEndnotePieces(pageNo);
  if (!FZentrovaEdit || notes.empty()) return;
  const Integer textWidth = FPageWidth100Pix - FLeftMargin100Pix - FRightMargin100Pix;
  // Below the page's text a third of the width, over a page of endnotes the whole width.
  const bool belowText = FPages.FZTPageRectArray[static_cast<std::size_t>(pageNo - 1)].top != 0;
  const Integer y = EndnotesTop(pageNo) - offY;
  DrawNoteSeparator(canvas, FLeftMargin100Pix - offX, y, belowText ? textWidth / 3 : textWidth);
  DrawNotes(canvas, pageNo, notes, paintRect, printing, TPoint{offX, offY}, y + 10, false);
}

}  // namespace nmb
