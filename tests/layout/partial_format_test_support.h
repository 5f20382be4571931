// Editing a laid-out document in place and comparing its layout with another one, for the
// partial reformatting tests.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "layout/draw_item_lookup.h"
#include "layout/partial_format.h"
#include "tests/layout/line_layout_test_support.h"

namespace zt::fmt_test {

// Everything a pass decides, per drawing item and per item.
struct TLayoutSnapshot {
  struct TPiece {
    // Plain copies of the values, with the two flags as bools, so FirstDifference can compare
    // pieces after the drawing items themselves have been moved or replaced.
    Integer Left, Top, Width, Height, ItemNo, Offs, Length, SpaceAtLeft, ExtraAbove, ExtraBelow;
    bool FromNewLine, FromNewPara;
    Integer FloatLeft, FloatTop, FloatWidth, FloatHeight;  // 0 unless floating
  };
  std::vector<TPiece> Pieces;
  // Indexed by item number. With three one-item paragraphs on drawing items 0..1, 2 and 3..4, it
  // holds {0, 2, 3}.
  std::vector<Integer> ItemDrawItemNo;
  Integer DocumentHeight = 0;
};

// Keeps no pointers into the document, so a snapshot taken after a partial pass can still be
// compared once a full pass has laid the same document out again.
inline TLayoutSnapshot Snapshot(TCustomZTFormattedData& doc) {
  TLayoutSnapshot s;
  for (Integer i = 0; i < doc.DrawItems.Count(); ++i) {
    TZTDrawLineInfo* d = doc.DrawItems[i];
    // Null for a drawing item that doesn't float, which is why the four Float fields fall back to
    // 0 below.
    const TZTFloatingDrawLineInfo* f = AsFloating(d);
    s.Pieces.push_back({d->Left, d->Top, d->Width, d->Height, d->ItemNo, d->Offs, d->Length, d->GetSpaceAtLeft(),
                        d->GetExtraSpaceAbove(), d->GetExtraSpaceBelow(), bool(d->FromNewLine),
                        bool(d->FromNewPara), f ? f->FloatLeft : 0, f ? f->FloatTop : 0, f ? f->FloatWidth : 0,
                        f ? f->FloatHeight : 0});
  }
  for (Integer i = 0; i < doc.ItemCount(); ++i) s.ItemDrawItemNo.push_back(FirstDrawItemOf(doc, i));
  s.DocumentHeight = doc.DocumentHeight;
  return s;
}

// The first difference, or "" when the layouts are equal.
inline std::string FirstDifference(const TLayoutSnapshot& got, const TLayoutSnapshot& want) {
  // The stream doubles as the "found" flag: once something is written, tellp() is no longer 0 and
  // the later checks are skipped.
  std::ostringstream out;
  // Differing counts are reported alone: 5 against 6 pieces gives "drawing items 5 != 6; " and the
  // loop below doesn't run.
  if (got.Pieces.size() != want.Pieces.size())
    out << "drawing items " << got.Pieces.size() << " != " << want.Pieces.size() << "; ";
  const size_t n = std::min(got.Pieces.size(), want.Pieces.size());
  for (size_t i = 0; i < n && out.tellp() == 0; ++i) {
    const auto& a = got.Pieces[i];
    const auto& b = want.Pieces[i];
    // Checks tellp() itself because the calls below run for the whole piece even after a mismatch.
    // Their order decides which field is named: if Left and Width both differ, Left is reported.
    auto field = [&](const char* name, Integer x, Integer y) {
      if (x != y && out.tellp() == 0) out << "drawing item " << i << " " << name << " " << x << " != " << y;
    };
    field("ItemNo", a.ItemNo, b.ItemNo);
    field("Offs", a.Offs, b.Offs);
    field("Length", a.Length, b.Length);
    field("Left", a.Left, b.Left);
    field("Top", a.Top, b.Top);
    field("Width", a.Width, b.Width);
    field("Height", a.Height, b.Height);
    field("FromNewLine", a.FromNewLine, b.FromNewLine);
    field("FromNewPara", a.FromNewPara, b.FromNewPara);
    field("SpaceAtLeft", a.SpaceAtLeft, b.SpaceAtLeft);
    field("ExtraSpaceAbove", a.ExtraAbove, b.ExtraAbove);
    field("ExtraSpaceBelow", a.ExtraBelow, b.ExtraBelow);
    field("FloatLeft", a.FloatLeft, b.FloatLeft);
    field("FloatTop", a.FloatTop, b.FloatTop);
    field("FloatWidth", a.FloatWidth, b.FloatWidth);
    field("FloatHeight", a.FloatHeight, b.FloatHeight);
  }
  if (out.tellp() == 0 && got.ItemDrawItemNo != want.ItemDrawItemNo) {
    // Compares the common part first, so a wrong number is named before a mere difference in
    // length.
    for (size_t i = 0; i < std::min(got.ItemDrawItemNo.size(), want.ItemDrawItemNo.size()); ++i)
      if (got.ItemDrawItemNo[i] != want.ItemDrawItemNo[i]) {
        out << "item " << i << " first drawing item " << got.ItemDrawItemNo[i] << " != " << want.ItemDrawItemNo[i];
        break;
      }
    if (out.tellp() == 0) out << "item count differs";
  }
  if (out.tellp() == 0 && got.DocumentHeight != want.DocumentHeight)
    out << "DocumentHeight " << got.DocumentHeight << " != " << want.DocumentHeight;
  return out.str();
}

inline void InsertItem(TCustomZTData& doc, Integer index, std::unique_ptr<TCustomZTItemInfo> item, bool paraStart) {
  // The flag has the opposite sense: an item that continues the paragraph is "same as previous".
  // It is set before the item enters the document.
  item->SetSameAsPrev(!paraStart);
  TZTRawByteString raw;
  bool full = false;
  Integer list = -1;
  // The layout isn't updated here; the tests follow up with FormatParas and an item count change
  // of 1.
  doc.InsertFirstZTFItem(index, raw, item, false, full, list);
}

// Inserts a Unicode text item at index; continuing the paragraph unless paraStart.
inline void InsertText(TCustomZTData& doc, Integer index, std::u16string_view text, Integer styleNo, Integer paraNo,
                       bool paraStart) {
  std::unique_ptr<TCustomZTItemInfo> item = std::make_unique<TZTTextItemInfo>(&doc);
  item->StyleNo = styleNo;
  item->ParaNo = paraNo;
  item->ItemOptions.Include(ztioUnicode);
  InsertItem(doc, index, std::move(item), paraStart);
  // The item goes in with an empty string and gets its text afterwards, because SetItemTextW finds
  // it by its index in the document.
  doc.SetItemTextW(index, text);
}

// Drawing items of items first..last; a hidden first item counts from the end of the shown item
// before it, a hidden last item up to the start of the shown item after it.
inline void DrawRange(TCustomZTFormattedData& doc, Integer firstItem, Integer lastItem, Integer& start, Integer& end) {
  // Call this before inserting or deleting items, while item numbers still match the existing
  // layout. The offset found along with start is not used.
  Integer offs = 0;
  Item2DrawItem(doc, firstItem, doc.GetOffsBeforeItem(firstItem), start, offs, ztdpBetterAbove);
  Item2LastDrawItem(doc, lastItem, end);
  // Keeps the range from being reversed: start 3 with end 2 becomes 3..3.
  if (end < start) end = start;
}

// The result points at the document's own measurer, so the document must outlive it. The completer
// is passed on as given, null by default.
inline TZTFormatServices Services(TLayDoc& doc, TZTLineCompleter* completer = nullptr) {
  return TZTFormatServices{&doc.measurer, completer};
}

}  // namespace zt::fmt_test
