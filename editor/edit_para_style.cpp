// Paragraph style application on the editor document: the paragraphs of the selection (or of the
// caret) take a style or have theirs converted, recorded into the caller's undo group, and are
// laid out again with the selection and the caret where they were. A paragraph that already has
// the style records nothing and changes nothing.
#include <vector>

#include "editor/edit_data.h"
#include "foundation/zt_lists.h"
#include "layout/draw_item_lookup.h"
#include "layout/partial_format.h"
#include "layout/selection.h"

namespace zt {

bool TZTEditZTData::ApplyParaStyleQuiet(Integer ParaStyleNo, TZTEStyleConversionType ConvType, bool Recursive,
                                        bool Announced) {
  if (TCustomZTItemInfo* partial = PartialSelectedItem()) {
    partial->ApplyStyleConversionToSubZTDatas(ParaStyleNo, true, ConvType);
    return true;
  }
  if (DrawItems.Count() == 0 || CaretOffs < 0 || CaretOffs >= CharEnds.Count()) return false;
  Integer s = 0, e = 0, so = 0, eo = 0;
  GetSelBoundsEx(s, e, so, eo, true);
  if (s < 0 || e < 0) return false;
  Integer first = DrawItems[s]->ItemNo, last = DrawItems[e]->ItemNo;
  Integer recursiveFirst = first, recursiveLast = last;
  if (SelectionExists(*this, false, false)) {
    if (so >= GetOffsAfterDrawItem(s)) ++recursiveFirst;
    if (eo <= GetOffsBeforeDrawItem(e)) --recursiveLast;
  }
  const Integer caretItem = GetCurItemNo(), caretOffs = GetOffsetInCurItem();
  Integer selStart = -1, selEnd = -1, selStartOffs = 0, selEndOffs = 0;
  StoreSelBounds(*this, selStart, selEnd, selStartOffs, selEndOffs, false);
  ExpandToPara(first, last, first, last);

  bool changed = false, full = false;
  if (ConvType == ztscParaStyle) {
    bool differs = false;
    for (Integer i = first; i <= last && !differs; ++i) differs = GetItemPara(i) != ParaStyleNo;
    if (differs) {
      // Protected paragraphs may refuse the style; then nothing stays recorded.
      const TZTRecordMark mark = MarkRecords();
      changed = Do_Para(first, last, ParaStyleNo, full);
      if (!changed) DropRecordsTo(mark);
    }
  } else {
    TZTIntegerList styles;
    for (Integer i = first; i <= last; ++i) {
      const Integer old = GetItemPara(i);
      Integer converted = old;
      if (FCurStyleConversion) FCurStyleConversion(old, old, ParaStyleNo, false, converted, true);
      styles.Add(converted);
      changed = changed || converted != old;
    }
    if (changed) Do_ParaList(first, styles, full);
  }
  if (Recursive && recursiveFirst <= recursiveLast) {
    // Documents inside items (table cells) change the items' sizes: laid out like the paragraphs.
    const Integer widthBefore = MinParaSectionsWidth(first, last);
    bool inside = false;
    for (Integer i = recursiveFirst; i <= recursiveLast; ++i)
      inside = GetItem(i)->ApplyStyleConversionToSubZTDatas(ParaStyleNo, false, ConvType) || inside;
    if (inside) {
      full = full || WidthCrossesDocumentWidth(widthBefore, MinParaSectionsWidth(first, last), DocumentWidth);
      changed = true;
    }
  }
  if (changed) {
    Integer startDI = 0, endDI = 0;
    Item2FirstDrawItem(*this, first, startDI);
    Item2LastDrawItem(*this, last, endDI);
    DestroyResizer();
    State.Include(ztstInvalidSelection);
    try {
      if (full)
        Format_(false, true, false, 0, GetFormatCanvas(), false, false, false, false, false);
      else
        FormatParas(*this, startDI, endDI, 0);
    } catch (...) {
      State.Exclude(ztstInvalidSelection);
      throw;
    }
    State.Exclude(ztstInvalidSelection);
    if (selStart >= 0 && selEnd >= 0) RestoreSelBounds(*this, selStart, selEnd, selStartOffs, selEndOffs);
    if (caretItem >= 0 && caretItem < ItemCount()) {
      Integer offs = 0;
      Item2DrawItem(*this, caretItem, caretOffs, CaretDrawItemNo, offs, ztdpBetterBelow);
      OnChangeCaretLine(offs - 2);
    }
  }
  ChangeCaret(false, true, false, true);
  if (Announced) DoAfterFormatAndCaretPositioning(true);
  return changed;
}

void TZTEditZTData::ApplyParaStyle(Integer ParaStyleNo, TZTEStyleConversionType ConvType, bool Recursive) {
  if (ApplyParaStyleQuiet(ParaStyleNo, ConvType, Recursive)) Change();
  Invalidate();
}

}  // namespace zt
