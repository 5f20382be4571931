// Protection tests.
#include "layout/protection.h"

#include "foundation/styles/zt_style.h"
#include "model/items/zt_text_items.h"
#include "platform/ui/input_state.h"
#include "platform/ui/messages.h"

namespace zt {

namespace {

// A missing style sheet or a style number outside the list protects nothing, so callers may pass a
// negative number unchecked.
bool StyleProtects(TZTStyle* style, Integer styleNo, TZTProtectOption option) {
  return style && styleNo >= 0 && styleNo < style->TextStyles()->Count() &&
         style->TextStyles()->Items(styleNo)->Protection().Contains(option);
}

}  // namespace

bool IsProtected(TCustomZTFormattedData& data, Integer itemNo, TZTProtectOption option) {
  if (!data.HasItemNo(itemNo)) return false;
  TCustomZTItemInfo* item = data.GetItem(itemNo);
  TZTStyle* style = data.GetZTStyle();
  if (item->StyleNo >= 0) return StyleProtects(style, data.GetActualStyle(*item), option);
  if (StyleProtects(style, item->GetAssociatedTextStyleNo(), option)) return true;
  // From here on only deletion is left to ask about: the item's own flag does not answer for other
  // options.
  if (option != ztprDeleteProtect) return false;
  auto* nonText = dynamic_cast<TZTNonTextItemInfo*>(item);
  return nonText && nonText->DeleteProtect;
}

bool IsParaProtected(TCustomZTFormattedData& data, Integer paraNo, TZTParaOption option) {
  TZTStyle* style = data.GetZTStyle();
  return style && paraNo >= 0 && paraNo < style->ParaStyles()->Count() &&
         style->ParaStyles()->Items(paraNo)->Options().Contains(option);
}

bool IsItemParaProtected(TCustomZTFormattedData& data, Integer itemNo) {
  if (!data.HasItemNo(itemNo)) return false;
  return IsParaProtected(data, data.GetShownItemParaNo(itemNo), ztpaoReadOnly);
}

// firstItemNo names the gap after that item: -1 is the gap before item 0, ItemCount() - 1 the one
// after the last item. In an empty document both are -1; the first test takes it and finds no item
// 0, so nothing sticks.
bool TCustomZTFormattedData::IsSticking(Integer firstItemNo, bool noSound) {
  bool sticking = false;
  if (firstItemNo == -1) {
    sticking = IsProtected(*this, 0, ztprStickToTop);
  } else if (firstItemNo == ItemCount() - 1) {
    sticking = IsProtected(*this, firstItemNo, ztprStickToBottom);
  } else if (HasItemNo(firstItemNo)) {
    // Both neighbours must carry the same option: ztprSticking on item 4 and ztprSticking2 on item
    // 5 do not hold together.
    for (const TZTProtectOption o : {ztprSticking, ztprSticking2, ztprSticking3}) {
      if (IsProtected(*this, firstItemNo, o) && IsProtected(*this, firstItemNo + 1, o)) {
        sticking = true;
        break;
      }
    }
  }
  if (sticking && !noSound) {
    TZTStyle* style = GetZTStyle();
    if (style && style->UseSound()) platform::MessageBeep(platform::MB_OK);
  }
  return sticking;
}

bool CanInsertHere(TCustomZTFormattedData& data, Integer itemNo, Integer offs) {
  if (!data.HasItemNo(itemNo) || IsItemParaProtected(data, itemNo)) return false;
  // At an item's edge the gap decides, not the item's ztprModifyProtect: at the start of item 3
  // the gap asked about is 2, between items 2 and 3. Only offsets strictly inside the item reach
  // the ztprModifyProtect test.
  if (offs <= data.GetOffsBeforeItem(itemNo)) return !data.IsSticking(itemNo - 1, true);
  if (offs < data.GetOffsAfterItem(itemNo)) return !IsProtected(data, itemNo, ztprModifyProtect);
  return !data.IsSticking(itemNo, true);
}

}  // namespace zt
