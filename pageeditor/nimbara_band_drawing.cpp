// Drawing the header and footer bands and the footnotes and endnotes of a page. The canvas is
// already scaled to the page's zoom: everything here is in pixels at zoom 100, the page's
// top-left at (PageRect / scale + offsets).
#include <algorithm>

#include "foundation/graphics/graphic_interface.h"
#include "model/items/inline_items_common.h"
#include "model/items/note_items.h"
#include "layout/raised_line_words.h"
#include "pageeditor/canvas_state.h"
#include "pageeditor/flag_scope.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/rect_utils.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {

// The item of the main document that holds a note, through the table cells around it.
Integer MainItemOfNote(TCustomZTNoteItemInfo* note) {
  TCustomZTData* d = ItemDocument(note->ParentZTData());
  if (!d) return -1;
  Integer itemNo = d->GetItemNo(note);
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

namespace {

// The drawing items of a note's text (laid out in `data`, its content from document y `top`) whose
// lines begin from its document y `from` down to, not at, `to`: a part of the text on a page.
TCustomZTFormattedData::TZTPageSlice LinesOfPiece(const TCustomZTFormattedData& data, Integer top, Integer from,
                                                  Integer to) {
  TCustomZTFormattedData::TZTPageSlice slice{0, -1, top + from, top + to};
  const TZTDrawLines& lines = data.DrawItems;
  const Integer n = lines.Count();
  bool first = true;
  for (Integer d = 0; d < n;) {
    Integer lineTop = std::min(lines[d]->Top, lines[d]->GetObjectTop());
    Integer next = d + 1;
    for (; next < n && !lines[next]->FromNewLine; ++next)
      lineTop = std::min(lineTop, std::min(lines[next]->Top, lines[next]->GetObjectTop()));
    lineTop -= top;
    // The text's first line opens its first part whatever its top.
    if (d == 0 ? from == 0 : lineTop >= from) {
      if (lineTop >= to && !(d == 0 && from == 0)) break;
      if (first) slice.FirstDrawItemNo = d;
      first = false;
      slice.LastDrawItemNo = next - 1;
    }
    d = next;
  }
  return slice;
}

}  // namespace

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
                                   painter->ItemCount() - 1,
                                   LinesOfPiece(*painter->ZTData, painter->TopMargin(), piece.From,
                                                piece.From + piece.Height));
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
  const Integer k = EndnotePageIndex(pageNo);
  // The footnotes the page's endnotes reference print with them, when the printed items reach
  // the page's end (the document's on a page of endnotes only).
  const bool ofEndnotes = k >= 0 && FPages.PageEndnoteFootnoteHeight[static_cast<std::size_t>(k)] > 0 &&
                          (!printing || IsItemPrinted(FPages.PageEndItemNo[i]));
  if (notes.empty() && !ofEndnotes) return;
  Integer y = FootnotesTop(pageNo) - offY;
  if (ofEndnotes || !printing || IsItemPrinted(MainItemOfNote(notes.front().Note)))
    DrawNoteSeparator(canvas, FLeftMargin100Pix - offX, y,
                      (FPageWidth100Pix - FLeftMargin100Pix - FRightMargin100Pix) / 3);
  y = DrawNotes(canvas, pageNo, notes, paintRect, printing, TPoint{offX, offY}, y + 10, true);
  if (!ofEndnotes) return;
  const auto ki = static_cast<std::size_t>(k);
  TCustomZTData* doc = FZentrovaEdit->ZTData;
  for (TZTEndnoteItemInfo* e = static_cast<TZTEndnoteItemInfo*>(FPages.PageEndnoteStart[ki]); e;
       e = GetNextEndnote(doc, e, false)) {
    if (TZTFootnoteItemInfo* footnote = GetFirstFootnote(e->Document(), false))
      y = DrawNotes(canvas, pageNo, WholeNotes(NotesInRange(*e->Document(), footnote, nullptr)), paintRect, printing,
                    TPoint{offX, offY}, y, false);
    if (e == FPages.PageEndnoteEnd[ki]) break;
  }
}

void TNimbaraEdit::DrawEndnotes(TCanvas& canvas, Integer pageNo, const TRect& paintRect, bool printing, float scaleX,
                                float scaleY, Integer offX, Integer offY) {
  const Integer k = EndnotePageIndex(pageNo);
  if (!FZentrovaEdit || k < 0) return;
  const auto ki = static_cast<std::size_t>(k), i = static_cast<std::size_t>(pageNo - 1);
  TCustomZTNoteItemInfo* first = FPages.PageEndnoteStart[ki];
  if (!first) return;
  // The page's slice of the main document (its height and whether the page holds any).
  const TRect r = FPages.FZTPageRectArray[i];
  const Integer textWidth = FPageWidth100Pix - FLeftMargin100Pix - FRightMargin100Pix;
  Integer y = GetHeaderOffs() - offY;
  Integer width = textWidth;
  if (r.top != 0) {
    y += r.bottom + FPages.PageHeader[i] - r.top;
    width = textWidth / 3;
  }
  if (!FPageProperty->PageViewMode()) y -= FPages.PageFootnoteHeight[i];
  DrawNoteSeparator(canvas, FLeftMargin100Pix - offX, y, width);
  DrawNotes(canvas, pageNo, WholeNotes(NotesInRange(*FZentrovaEdit->ZTData, first, FPages.PageEndnoteEnd[ki])), paintRect,
            printing, TPoint{offX, offY}, y + 10, false);
}

}  // namespace nmb
