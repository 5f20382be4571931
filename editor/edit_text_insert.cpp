// Whole texts at the caret: 8-bit or UTF-16 text cut into paragraphs, line breaks, tab items and
// page breaks; text from streams and files; merging inserted items with their neighbours.
#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/edit_data.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_error.h"
#include "foundation/zt_helpers.h"
#include "layout/min_widths.h"
#include "layout/partial_format.h"
#include "model/items/list_marker_items.h"
#include "model/items/tab_items.h"
#include "model/zt_item_registry.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"

namespace zt {
namespace {

// One item to insert: a text run or a tab, and how it relates to the item before it.
struct TTextPiece {
  bool tab = false;
  TZTRawByteString raw;  // text in item form
  bool newPara = false, br = false, pageBreak = false;
};

// The source text, one unit per UTF-16 code unit (wide) or per byte, cut at the separators.
class TTextCutter {
 public:
  TTextCutter(TZTEditZTData& data, bool wide, platform::Cardinal sourceCodePage)
      : wide_(wide), sourceCodePage_(sourceCodePage) {
    TZTStyle* style = data.GetZTStyle();
    spacesInTab_ = style ? style->SpacesInTab() : 0;
    tabsAsItems_ = spacesInTab_ < 1;
    pageBreaks_ = data.CanUsePageBreaks();
    targetUnicode_ = data.IsActualCurStyleUnicode();
    targetCodePage_ = data.GetStyleCodePage(data.GetActualCurStyleNo());
  }

  // Takes the text over, so that it is freed once cut.
  std::vector<TTextPiece> Cut(std::u16string src) {
    for (std::size_t i = 0; i < src.size(); ++i) {
      const char16_t c = src[i];
      switch (c) {
        case u'\n':
        case u'\r':
          Flush(true);
          newPara_ = true;
          // CR LF and LF CR end one paragraph.
          if (i + 1 < src.size() && src[i + 1] == (c == u'\n' ? u'\r' : u'\n')) ++i;
          continue;
        case u'\f':
          Flush(true);
          newPara_ = true;
          pageBreak_ = pageBreak_ || pageBreaks_;
          continue;
        case u'\v':
          if (!wide_) break;  // an ordinary character of 8-bit text
          Flush(true);
          br_ = true;
          continue;
        case u'\t':
          if (!tabsAsItems_) break;
          Flush(false);
          Add(true, {});
          continue;
        default:
          if (wide_ && c == 0x2029) {
            Flush(true);
            newPara_ = true;
            continue;
          }
          if (wide_ && c == 0x2028) {
            Flush(true);
            br_ = true;
            continue;
          }
          break;
      }
      segment_.push_back(c);
    }
    Flush(false);
    return std::move(pieces_);
  }

 private:
  // An empty segment goes in only when a paragraph or page break waits for it, or when it is the
  // text before the first line separator (so a leading line end splits the caret's paragraph).
  void Flush(bool atLineSeparator) {
    if (segment_.empty() && !newPara_ && !pageBreak_ && !(pieces_.empty() && atLineSeparator)) return;
    std::u16string seg = std::move(segment_);
    segment_.clear();
    if (!tabsAsItems_) {
      std::u16string spaced;
      for (char16_t c : seg) {
        if (c == u'\t')
          spaced.append(static_cast<std::size_t>(spacesInTab_), u' ');
        else
          spaced.push_back(c);
      }
      seg = std::move(spaced);
    }
    Add(false, Convert(seg));
  }

  void Add(bool tab, TZTRawByteString raw) {
    pieces_.push_back(TTextPiece{tab, std::move(raw), newPara_, br_, pageBreak_});
    newPara_ = br_ = pageBreak_ = false;
  }

  TZTRawByteString Convert(const std::u16string& seg) const {
    if (wide_) return targetUnicode_ ? UnicodeToRaw(seg) : platform::WideToAnsi(seg, targetCodePage_);
    std::string bytes;
    bytes.reserve(seg.size());
    for (char16_t c : seg) bytes.push_back(static_cast<char>(c));
    return targetUnicode_ ? AnsiToRawUnicode(sourceCodePage_, bytes) : bytes;
  }

  bool wide_;
  platform::Cardinal sourceCodePage_;
  Integer spacesInTab_ = 0;
  bool tabsAsItems_ = true, pageBreaks_ = true, targetUnicode_ = true;
  platform::Cardinal targetCodePage_ = 0;
  std::u16string segment_;
  bool newPara_ = false, br_ = false, pageBreak_ = false;
  std::vector<TTextPiece> pieces_;
};

// Frees the items a list still holds when an insertion did not take them.
class TOwnedItems {
 public:
  ~TOwnedItems() {
    for (Integer i = 0; i < list.Count(); ++i) delete list.GetObject(i);
  }
  TZTItemList list;
};

std::unique_ptr<TCustomZTItemInfo> MakePieceItem(TZTEditZTData& data, const TTextPiece& piece, bool AutoTag) {
  std::unique_ptr<TCustomZTItemInfo> item;
  if (piece.tab) {
    auto tab = std::make_unique<TZTTabItemInfo>(&data);
    tab->TextStyleNo = data.FCurTextStyleNo;
    item = std::move(tab);
  } else {
    item = TextItemClass().create(&data);
    item->StyleNo = data.FCurTextStyleNo;
    if (data.IsActualCurStyleUnicode()) item->ItemOptions.Include(ztioUnicode);
    if (AutoTag && item->Tag.empty() && item->StyleNo == data.FCurTagStyleNo) item->Tag = CopyTag(data.FCurTag);
  }
  item->ParaNo = data.FCurParaStyleNo;
  return item;
}

void SetPieceFlags(TCustomZTItemInfo& item, const TTextPiece& piece) {
  if (piece.newPara) {
    item.SetSameAsPrev(false);
    if (piece.pageBreak) item.SetPageBreakBefore(true);
  } else if (piece.br) {
    item.SetBR(true);
  } else {
    item.SetSameAsPrev(true);
  }
}

// Merges item k + 1 into item k when they may be merged; a position in the merged-away item
// moves to k. (pos, offs): a tracked position.
bool MergeAt(TZTEditZTData& data, Integer k, Integer& pos, Integer& offs) {
  if (k < 0 || k + 1 >= data.ItemCount()) return false;
  TCustomZTItemInfo* a = data.GetItem(k);
  TCustomZTItemInfo* b = data.GetItem(k + 1);
  if (!data.CanConcateItems(k, a, b, false, false)) return false;
  const Integer lengthA = data.ItemLength(k);
  const TZTRawByteString old = a->ItemText.empty() ? b->ItemText : a->ItemText;
  data.Do_Concate(k);
  // Whichever of the two survives (an empty one gives way), the text of a comes first.
  if (pos == k + 1) offs += lengthA;
  if (pos > k) --pos;
  if (data.GetItem(k)->StyleNo >= 0) data.DoItemTextEdit(old, k);
  return true;
}

bool InsertPieces(TZTEditZTData& data, std::vector<TTextPiece>& pieces, bool AutoTag, bool CaretBefore) {
  if (pieces.empty()) {
    data.Invalidate();
    return true;
  }
  if (data.CaretOffs < 0 || data.CaretOffs >= data.CharEnds.Count()) return false;
  Integer paraStart = 0, paraEnd = 0;
  GetParaBoundsEx(data, data.CharEnds.Items(0).DrawItemNo, data.CharEnds.Last().DrawItemNo, paraStart, paraEnd,
                  false);
  paraEnd = data.WithContinuingItems(paraEnd);
  // A paragraph end takes the lines after the caret's line into the new paragraph.
  if (std::any_of(pieces.begin(), pieces.end(), [](const TTextPiece& piece) { return piece.newPara; }))
    paraEnd = data.WithParagraphLines(paraEnd);
  // Text inside the word the document is as wide as may split it, and the document narrow.
  const TZTEditZTData::TZTEditedRange range = data.MeasureEditedRange(paraStart, paraEnd);
  // The first piece goes in at the caret.
  std::unique_ptr<TCustomZTItemInfo> first = MakePieceItem(data, pieces[0], AutoTag);
  const bool firstText = !pieces[0].tab;
  TZTRawByteString firstRaw = pieces[0].raw, split;
  if (data.PartialSelectedItem()) {
    data.Beep();
    return false;
  }
  Integer newListNo = -1, itemsAdded = 0, firstNo = -1;
  bool fullReformat = false;
  if (!data.InsertItemAtCaret(first, firstRaw, false, newListNo, fullReformat, itemsAdded, firstNo, true, AutoTag,
                              split)) {
    data.Beep();
    return false;
  }
  if (firstNo < 0) return true;
  const Integer firstOfPara = data.GetFirstParaItem(firstNo);
  TZTMarkerItemInfo* marker =
      firstOfPara < firstNo ? dynamic_cast<TZTMarkerItemInfo*>(data.GetItem(firstOfPara)) : nullptr;

  // The other pieces follow it, each paragraph of a list becoming an item of the list.
  std::vector<std::unique_ptr<TCustomZTItemInfo>> rest;
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    TTextPiece& piece = pieces[i];
    std::unique_ptr<TCustomZTItemInfo> item = MakePieceItem(data, piece, AutoTag);
    if (piece.newPara && marker) {
      std::unique_ptr<TCustomZTItemInfo> copy = data.NewListMarkerCopy(*marker);
      copy->ParaNo = data.FCurParaStyleNo;
      SetPieceFlags(*copy, piece);
      rest.push_back(std::move(copy));
      item->SetSameAsPrev(true);
    } else {
      SetPieceFlags(*item, piece);
    }
    item->ItemText = std::move(piece.raw);
    rest.push_back(std::move(item));
  }
  const Integer count = static_cast<Integer>(rest.size());
  if (count > 0) {
    TOwnedItems owned;
    for (auto it = rest.rbegin(); it != rest.rend(); ++it) {
      const TZTRawByteString text = (*it)->ItemText;
      owned.list.AddObject(text, it->release());
    }
    bool fr = false;
    data.Do_InsertItems(firstNo + 1, owned.list, false, fr);
    owned.list.Clear();  // the document owns them now
    fullReformat = fullReformat || fr;
  }
  itemsAdded += count;
  Integer lastNo = firstNo + count;
  const TTextPiece& lastPiece = pieces.back();

  // The caret: after the last inserted character, or before the first.
  Integer caretItem = CaretBefore ? firstNo : lastNo;
  Integer caretOffs = CaretBefore ? (firstText ? 1 : 0)
                                  : (lastPiece.tab ? 1 : data.ItemLength(lastNo) + 1);
  Integer unused = -1, unusedOffs = 0;
  if (MergeAt(data, lastNo, unused, unusedOffs)) --itemsAdded;
  if (MergeAt(data, firstNo - 1, caretItem, caretOffs)) {
    --itemsAdded;
    --firstNo;
    --lastNo;
  }
  const bool full = fullReformat || data.MinItemsWidth(firstNo, std::max(firstNo, lastNo)) > data.DocumentWidth ||
                    data.EditedRangeWidthChanged(range, itemsAdded);
  data.Reformat_(full, paraStart, paraEnd, itemsAdded);
  data.PutCaretAt(caretItem, caretOffs);
  data.ChangeCaret(false, true, false, false);
  if (!full && marker) data.UpdateRangeAfterMarkersOrSeq(firstNo, lastNo);
  data.LaterSetBackLiveSpellingTo(firstNo, 0, true);
  data.DoAfterFormatAndCaretPositioning(true);
  return true;
}

std::string ReadRest(platform::TStream& stream) {
  std::string out;
  char buffer[65536];
  for (;;) {
    const platform::Int64 n = stream.Read(buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

}  // namespace

bool TZTEditZTData::InsertTextW_(TZTRawByteString text, bool AutoTag, bool CaretBefore) {
  CheckUnicodeByteLength(text.size());
  std::u16string units = RawToUnicode(std::exchange(text, {}));
  SkipByteOrderMark(units);
  std::vector<TTextPiece> pieces = TTextCutter(*this, true, 0).Cut(std::move(units));
  return InsertPieces(*this, pieces, AutoTag, CaretBefore);
}

bool TZTEditZTData::InsertTextA_(const std::string& text, bool AutoTag, bool CaretBefore,
                                 platform::Cardinal CodePage) {
  if (CodePage == 0) CodePage = GetStyleCodePage(GetActualCurStyleNo());
  std::u16string units;
  units.reserve(text.size());
  for (unsigned char c : text) units.push_back(c);
  std::vector<TTextPiece> pieces = TTextCutter(*this, false, CodePage).Cut(std::move(units));
  return InsertPieces(*this, pieces, AutoTag, CaretBefore);
}

bool TZTEditZTData::InsertTextFromStream(platform::TStream& Stream, bool OEM, bool AutoTag,
                                         platform::Cardinal CodePage) {
  try {
    std::string text = ReadRest(Stream);
    if (text.empty()) return true;
    ReplaceNulCharsA(text);
    if (OEM) text = platform::WideToAnsi(platform::AnsiToWide(text, platform::GetOEMCP()), platform::GetACP());
    return InsertTextA_(text, AutoTag, false, CodePage);
  } catch (const std::exception&) {
    return false;
  }
}

bool TZTEditZTData::InsertTextFromStreamW(platform::TStream& Stream, bool AutoTag) {
  try {
    const std::string raw = ReadRest(Stream);
    if (raw.empty()) return true;
    if (raw.size() % 2 != 0) return false;  // not UTF-16: nothing is inserted
    std::u16string units = RawToUnicode(raw);
    SkipByteOrderMark(units);
    // Unpaired surrogates become U+FFFD, NUL characters "?".
    units = platform::UTF8ToUTF16(platform::UTF16ToUTF8(units));
    for (char16_t& c : units)
      if (c == 0) c = u'?';
    std::vector<TTextPiece> pieces = TTextCutter(*this, true, 0).Cut(std::move(units));
    return InsertPieces(*this, pieces, AutoTag, false);
  } catch (const std::exception&) {
    return false;
  }
}

bool TZTEditZTData::InsertTextFromFile(const std::string& FileName, bool OEM, bool AutoTag,
                                       platform::Cardinal CodePage) {
  std::unique_ptr<platform::TFileStream> stream;
  try {
    stream = std::make_unique<platform::TFileStream>(FileName, platform::fmOpenRead | platform::fmShareDenyNone);
  } catch (const std::exception&) {
    return false;
  }
  return InsertTextFromStream(*stream, OEM, AutoTag, CodePage);
}

bool TZTEditZTData::InsertTextFromFileW(const std::string& FileName, bool AutoTag) {
  std::unique_ptr<platform::TFileStream> stream;
  try {
    stream = std::make_unique<platform::TFileStream>(FileName, platform::fmOpenRead | platform::fmShareDenyNone);
  } catch (const std::exception&) {
    return false;
  }
  return InsertTextFromStreamW(*stream, AutoTag);
}

// ---- Merging after an insertion of native-format or RTF content.

void TZTEditZTData::ConcateAfterAdding(Integer& InsertPoint, Integer& LastInserted, Integer& ItemsAdded,
                                       Integer& Offs) {
  bool tracking = true;
  bool fr = false;
  if (LastInserted + 1 < ItemCount()) {
    TCustomZTItemInfo* last = GetItem(LastInserted);
    TCustomZTItemInfo* next = GetItem(LastInserted + 1);
    if (CanConcateItems(LastInserted, last, next, false, false)) {
      const bool emptyIntoObject = last->StyleNo >= 0 && last->ItemText.empty() && next->StyleNo < 0;
      Do_Concate(LastInserted);
      if (emptyIntoObject) {
        Offs = 0;
        tracking = false;
      }
      --ItemsAdded;
    } else if (last->GetBoolValue(ztbpFullWidth) && next->SameAsPrev()) {
      Do_NewLine(LastInserted + 1, false, next->ParaNo, fr);
    }
  }
  for (Integer i = LastInserted; i > InsertPoint; --i) {
    MassSimpleConcateSubDocs(i);
    if (!CanConcateItems(i - 1, GetItem(i - 1), GetItem(i), false, false)) {
      tracking = false;
      continue;
    }
    const Integer lengthBefore = ItemLength(i - 1);
    Do_Concate(i - 1);
    if (tracking && i == LastInserted) Offs += lengthBefore;
    --LastInserted;
    --ItemsAdded;
  }
  if (InsertPoint < 0 || InsertPoint >= ItemCount()) return;
  MassSimpleConcateSubDocs(InsertPoint);
  if (InsertPoint > 0 && CanConcateItems(InsertPoint - 1, GetItem(InsertPoint - 1), GetItem(InsertPoint), false,
                                         false)) {
    const Integer oldEnd = GetOffsAfterItem(InsertPoint - 1);
    const Integer lengthBefore = ItemLength(InsertPoint - 1);
    Do_Concate(InsertPoint - 1);
    if (tracking && LastInserted == InsertPoint) Offs += lengthBefore;
    --InsertPoint;
    --LastInserted;
    --ItemsAdded;
    LaterSetBackLiveSpellingTo(InsertPoint, oldEnd, true);
  } else {
    TCustomZTItemInfo* item = GetItem(InsertPoint);
    const bool afterMarker = InsertPoint > 0 && GetItem(InsertPoint - 1)->StyleNo == ztsnListMarker;
    if (item->StyleNo >= 0 && item->ItemText.empty() && item->SameAsPrev() && !afterMarker) {
      Do_DeleteItem(InsertPoint, fr);
      --LastInserted;
      --ItemsAdded;
    }
  }
  LaterSetBackLiveSpellingTo(InsertPoint, 0, true);
}

}  // namespace zt
