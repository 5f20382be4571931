// RTF and native format inserted at the caret: the control's frame (refusals, one undo group, the
// selection deleted) and the document's part, which lets the RTF import settings or the
// native-format reader put the items in and then records, merges, reformats and places the caret
// as every insertion does.
#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "editor/edit_data.h"
#include "editor/zentrova_edit.h"
#include "layout/min_widths.h"
#include "layout/partial_format.h"
#include "model/items/list_marker_items.h"
#include "platform/rtl/streams.h"

namespace zt {

bool TZTEditZTData::InsertFirstZTFItem(Integer& index, TZTRawByteString& s, std::unique_ptr<TCustomZTItemInfo>& item,
                                       bool editFlag, bool& fullReformat, Integer& newListNo) {
  if (!editFlag) return TZentrovaZTData::InsertFirstZTFItem(index, s, item, editFlag, fullReformat, newListNo);
  Integer itemsAdded = 0, itemNo = -1;
  TZTRawByteString split;
  if (!InsertItemAtCaret(item, s, false, newListNo, fullReformat, itemsAdded, itemNo, false, false, split)) {
    Beep();
    return false;
  }
  // A list marker where the caret's paragraph goes on is left out (itemNo -1).
  index = itemNo;
  if (itemNo >= 0) FZTFInserted = true;
  return true;
}

bool TZTEditZTData::StreamInsertionPlace(Integer& index, TZTEditedRange& range) {
  if (CaretDrawItemNo < 0) return false;
  Integer paraStart = 0, paraEnd = 0;
  GetParaBoundsEx(*this, CaretDrawItemNo, CaretDrawItemNo, paraStart, paraEnd, false);
  // The lines after line breaks in the caret's paragraph go on with the last inserted paragraph,
  // whose style, direction and list indent they take: they are laid out again as well.
  Integer sectionStart = 0;
  while (paraEnd + 1 < DrawItems.Count() && !IsParaStart(DrawItems[paraEnd + 1]->ItemNo))
    GetParaBoundsEx(*this, paraEnd + 1, paraEnd + 1, sectionStart, paraEnd, false);
  index = GetCurItemNo();
  const Integer offs = GetOffsetInCurItem();
  if (index < 0) return false;
  // Splitting the caret's word or the paragraph may narrow it, or move its widest line into
  // another paragraph, with other indents.
  range = MeasureEditedRange(paraStart, paraEnd);
  // What goes in may give the caret's paragraph another list: the later markers of its list then
  // renumber as well.
  for (Integer i = range.FirstItem; i <= range.LastItem && i < ItemCount(); ++i)
    if (auto* marker = dynamic_cast<TZTMarkerItemInfo*>(GetItem(i)))
      if (std::find(range.MarkerLists.begin(), range.MarkerLists.end(), marker->ListNo) == range.MarkerLists.end())
        range.MarkerLists.push_back(marker->ListNo);
  if (GetItem(index)->StyleNo >= 0 ? offs >= GetOffsAfterItem(index) : offs == 1) ++index;
  return true;
}

bool TZTEditZTData::FinishStreamInsertion(Integer index, Integer after, Integer oldCount, const TZTEditedRange& range,
                                          bool fullReformat, bool failed) {
  // What went in after the first item is recorded in every case, so that undo takes it out.
  Integer itemsAdded = ItemCount() - oldCount;
  Integer lastInserted = index + after;
  Integer caretOffs = GetOffsAfterItem(lastInserted);
  if (after > 0) {
    TZTUndoInsertItemsInfo* ui = Do_InsertItems_1(index + 1, after);
    bool fr = false;
    Do_InsertItems_2(index + 1, after, ui, fr);
    fullReformat = fullReformat || fr;
  }
  Integer insertPoint = index;
  ConcateAfterAdding(insertPoint, lastInserted, itemsAdded, caretOffs);
  // The first inserted paragraph goes on from the caret's and the last one into what followed
  // the caret: the items of each take the style of the paragraph they are in.
  for (const Integer itemNo : {insertPoint, lastInserted}) {
    if (itemNo < 0 || itemNo >= ItemCount()) continue;
    Integer first = 0, last = 0;
    ExpandToPara(itemNo, itemNo, first, last);
    bool fr = false;
    Do_Para(first, last, GetItemPara(first), fr);
    fullReformat = fullReformat || fr;
  }
  if (failed) {
    Format_(false, true, false, 0, GetFormatCanvas(), false, false, false, false, false);
    Invalidate();
    Beep();
    return false;
  }
  fullReformat = fullReformat || CalculateMinItemsWidthPlusEx(*this, insertPoint, lastInserted) > DocumentWidth ||
                 EditedRangeWidthChanged(range, itemsAdded);
  if (fullReformat) {
    Format_(false, true, false, 0, GetFormatCanvas(), false, false, false, false, false);
    Invalidate();
  } else {
    FormatParas(*this, range.StartDI, range.EndDI, itemsAdded);
  }
  PutCaretAt(lastInserted, caretOffs);
  ChangeCaret(false, true, false, false);
  // New numbers reach past an open cell, and a full pass keeps the tables' cached lines: laid out
  // in full, the renumbered items still are laid out anew.
  UpdateRangeAfterMarkersOrSeq(insertPoint, lastInserted, range.MarkerLists);
  DoAfterFormatAndCaretPositioning(true);
  return true;
}

bool TZTEditZTData::InsertRTFFromStreamEd_(platform::TStream& Stream) {
  FRTFInserted = false;
  if (Stream.Position() >= Stream.Size()) return true;
  IZTRTFReadProperties* props = GetRTFReadProperties();
  Integer index = -1;
  TZTEditedRange range;
  if (!props || !StreamInsertionPlace(index, range)) return false;
  BeginUndoSequence(ztutInsert, true);
  const Integer oldCount = ItemCount();
  const TZTRTFErrorCode code = props->InsertFromStreamEd(Stream, *this, index);
  // Refused by protected content (the refusal beeped), or nothing went in.
  if (props->FailedBecauseOfProtect()) return true;
  if (index < 0) {
    if (code == rtf_ec_OK) return true;
    Beep();
    return false;
  }
  FRTFInserted = true;
  return FinishStreamInsertion(index, props->NonFirstItemsAdded(), oldCount, range, props->FullReformat(),
                               code != rtf_ec_OK);
}

bool TZTEditZTData::InsertZTFFromStreamEd_(platform::TStream& Stream) {
  FZTFInserted = false;
  Integer index = -1;
  TZTEditedRange range;
  if (!StreamInsertionPlace(index, range)) return false;
  BeginUndoSequence(ztutInsert, true);
  const Integer oldCount = ItemCount();
  bool fullReformat = false, exceptionRaised = false;
  Integer after = 0;
  // A background record in the stream recolours the editor, once the read has succeeded.
  auto* editor = dynamic_cast<TCustomZentrova*>(GetParentControl());
  platform::TColor color = editor ? editor->Color() : platform::clNone;
  const bool hadEndCheckpoint = NotAddedCP() != nullptr;
  const bool ok = InsertZTFFromStreamEx(Stream, index, false, fullReformat, exceptionRaised, after, nullptr, nullptr,
                                        color, true, false, false, -1);
  // A checkpoint after the last item of a stream pasted at the end became the document's end
  // checkpoint; it goes in again by its undoable addition, so that undo takes it out.
  if (!hadEndCheckpoint && NotAddedCP()) {
    std::unique_ptr<TZTCPInfo> endCheckpoint = DetachCheckpoint(-1);
    Do_AddCP(-1, endCheckpoint);
  }
  if (ok && editor && color != editor->Color()) editor->SetColor(color);
  if (!FZTFInserted) return ok;
  return FinishStreamInsertion(index, after, oldCount, range, fullReformat, !ok);
}

bool TCustomZentrovaEdit::InsertRTFFromStreamEd(platform::TStream& Stream) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  if (e != this) return e->InsertRTFFromStreamEd(Stream);
  if (!RTFReadProperties()) return false;
  if (!BeforeInserting()) return true;  // refused (after a beep)
  bool result = false;
  try {
    result = EditData().InsertRTFFromStreamEd_(Stream);
  } catch (...) {
    AfterInserting();
    throw;
  }
  AfterInserting();
  return result;
}

bool TCustomZentrovaEdit::InsertRTFFromFileEd(const std::string& FileName) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  if (e != this) return e->InsertRTFFromFileEd(FileName);
  IZTRTFReadProperties* props = RTFReadProperties();
  if (!props) return false;
  const std::size_t slash = FileName.find_last_of("\\/");
  props->SetBasePath(slash == std::string::npos ? std::string() : FileName.substr(0, slash + 1));
  bool result = false;
  try {
    platform::TFileStream stream(FileName, platform::fmOpenRead | platform::fmShareDenyNone);
    result = InsertRTFFromStreamEd(stream);
  } catch (...) {
    props->SetErrorCode(rtf_ec_FileOpenError);
    result = false;
  }
  props->SetBasePath({});
  return result;
}

}  // namespace zt
