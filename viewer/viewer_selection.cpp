// The viewer's selection, clipboard copies, and the items and words under a point.
#include "foundation/text/item_text.h"
#include "layout/selection.h"
#include "layout/selection_copy.h"
#include "viewer/viewer.h"

namespace zt {

// ---- Selection and text.

bool TCustomZentrova::SelectionExists() { return zt::SelectionExists(*ZTData, true, true); }

// The zt:: is needed: inside the class the bare name finds the member itself, which hides the
// function of the same name that does the work.
platform::TGraphic* TCustomZentrova::GetSelectedImage() { return zt::GetSelectedImage(*ZTData); }

std::string TCustomZentrova::GetSelTextA() { return GetSelTextR(*ZTData, false); }

// The raw string carries UTF-16 code units as bytes here, so it is reinterpreted, not widened byte
// by byte.
std::u16string TCustomZentrova::GetSelTextW() { return RawToUnicode(GetSelTextR(*ZTData, true)); }

void TCustomZentrova::GetSelectionBounds(Integer& startItemNo, Integer& startItemOffs, Integer& endItemNo,
                                         Integer& endItemOffs, bool normalize) {
  zt::GetSelectionBounds(*ZTData, startItemNo, startItemOffs, endItemNo, endItemOffs, normalize);
}

void TCustomZentrova::SetSelectionBounds(Integer startItemNo, Integer startItemOffs, Integer endItemNo,
                                         Integer endItemOffs) {
  zt::SetSelectionBounds(*ZTData, startItemNo, startItemOffs, endItemNo, endItemOffs);
}

platform::TRect TCustomZentrova::GetSelectionRect() { return zt::GetSelectionRect(*ZTData); }

void TCustomZentrova::GetFocusedItem(TCustomZTFormattedData*& data, Integer& itemNo) {
  // data is null while no item has the focus, so callers have to test it before they use itemNo.
  data = ZTData->TopLevelFocusedZTData;
  itemNo = ZTData->TopLevelFocusedItemNo;
}

// ---- The clipboard.

void TCustomZentrova::Copy() { zt::Copy(*ZTData, GetEffectiveColor(), Background.get()); }
bool TCustomZentrova::CopyDef() { return zt::CopyDef(*ZTData, GetEffectiveColor(), Background.get()); }
void TCustomZentrova::CopyTextA() { zt::CopyTextA(*ZTData); }
void TCustomZentrova::CopyTextW() { zt::CopyTextW(*ZTData); }
void TCustomZentrova::CopyImage() { zt::CopyImage(*ZTData); }
void TCustomZentrova::CopyZTF() { zt::CopyZTF(*ZTData, Color(), Background.get()); }
// Color() is also what SaveRTF passes, so RTF on the clipboard and RTF in a file get the same
// background colour.
void TCustomZentrova::CopyRTF() { zt::CopyRTF(*ZTData, Color(), Background.get()); }
TZTDropSourceClass TCustomZentrova::GetZTDropSourceClass() { return &TZTDropSource::Create; }

// ---- Points and words.

bool TCustomZentrova::GetItemAt(Integer x, Integer y, TCustomZTFormattedData*& data, Integer& itemNo,
                                Integer& offsetInItem, bool strict) {
  // GetItemAtEx needs a variable for this result, but it is not handed on. An itemNo of -1 is the
  // sign that nothing was found.
  bool inOwner = false;
  ZTData->GetItemAtEx(x, y, data, itemNo, offsetInItem, strict, false, inOwner, false, true);
  return itemNo != -1;
}

std::u16string TCustomZentrova::GetWordAt(Integer x, Integer y, TCustomZTFormattedData*& data, Integer& itemNo) {
  TZTRawByteString word;
  ZTData->GetWordAtR(x, y, data, itemNo, word);
  if (itemNo < 0 || !data) return {};
  // The word comes as raw bytes whose encoding depends on the item, so the document that holds the
  // item decodes it; that need not be the viewer's own ZTData.
  return data->ItemRawToString(itemNo, word);
}

std::string TCustomZentrova::GetWordAtA(Integer x, Integer y) {
  TCustomZTFormattedData* data = nullptr;
  Integer itemNo = -1;
  TZTRawByteString word;
  ZTData->GetWordAtR(x, y, data, itemNo, word);
  if (itemNo < 0 || !data) return word;
  const TCustomZTItemInfo* item = data->GetItem(itemNo);
  // Just text items (StyleNo of 0 or more) with the Unicode option hold UTF-16 bytes. Other words
  // are returned as they are, since converting them would garble them.
  if (item->StyleNo >= 0 && item->ItemOptions.IsUnicode()) return RawUnicodeToAnsi(data->GetItemCodePage(itemNo), word);
  return word;
}

std::u16string TCustomZentrova::GetWordAtW(Integer x, Integer y) {
  TCustomZTFormattedData* data = nullptr;
  Integer itemNo = -1;
  return GetWordAt(x, y, data, itemNo);
}

}  // namespace zt
