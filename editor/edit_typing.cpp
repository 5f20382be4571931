// Typing: a character at the caret grows the caret's text item and is recorded as coalesced
// typing undo, or becomes a new text item where the current style or protection asks for one;
// the current input state (styles, tag) and the change notification every edit ends with.
#include <algorithm>

#include "editor/edit_control_link.h"
#include "editor/edit_data.h"
#include "editor/undo_lists.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_helpers.h"
#include "layout/draw_item_lookup.h"
#include "layout/min_widths.h"
#include "layout/partial_format.h"
#include "layout/protection.h"
#include "model/zt_item_registry.h"
#include "platform/rtl/codepage.h"
#include "viewer/viewer.h"

namespace zt {

// ---- The current input state.

Integer TZTEditZTData::GetActualCurStyleNo() { return GetActualStyle2(FCurTextStyleNo, FCurParaStyleNo); }

bool TZTEditZTData::IsActualCurStyleUnicode() { return IsUnicodeTextStyle(*this, GetActualCurStyleNo()); }

void TZTEditZTData::AssignCurTag() {
  ClearCurTag();
  const Integer itemNo = GetCurItemNo();
  if (itemNo < 0 || itemNo >= ItemCount()) return;
  TCustomZTItemInfo* item = GetItem(itemNo);
  if (item->StyleNo != FCurTextStyleNo) return;
  FCurTag = CopyTag(item->Tag);
  FCurTagStyleNo = FCurTextStyleNo;
}

void TZTEditZTData::ChangeEx(bool ClearRedo) {
  if (FResizer) CreateResizer();
  ResetUpDownMovingX();
  if (!State.Contains(ztstDoNotClearCurTag)) ClearCurTag();
  if (IZTEditorControl* control = EditorControl())
    control->DoChange(ClearRedo);
  else if (ClearRedo)
    RedoList->Clear();
}

// ---- The item-text event.

bool TZTEditZTData::DoItemTextEditInGroup(const TZTRawByteString& OldText, Integer ItemNo, TZTUndoType UndoType) {
  IZTEditorControl* control = EditorControl();
  if (!control) return false;
  TCustomZTItemInfo* item = GetItem(ItemNo);
  TZTTag tag = item->Tag;
  const Integer actual = GetActualStyle(*item);
  Integer styleNo = actual;
  if (!control->ItemTextEdit(OldText, this, ItemNo, tag, styleNo)) return false;
  const bool tagChanged = !AreTagsEqual(tag, item->Tag);
  const bool styleChanged = styleNo != actual;
  if (!tagChanged && !styleChanged) return false;
  if (UndoType != ztutNone) BeginUndoSequence(UndoType, true);
  if (tagChanged) Do_Tag(ItemNo, tag, true);
  if (styleChanged) Do_StyleNo(ItemNo, styleNo);
  return true;
}

bool TZTEditZTData::DoItemTextEdit(const TZTRawByteString& OldText, Integer ItemNo) {
  return DoItemTextEditInGroup(OldText, ItemNo, ztutNone);
}

// ---- Typing.

void TZTEditZTData::KeyPress(platform::WideChar& Key) {
  if (!GetZTStyle() || PartialSelectedItem() || !CanDelete()) {
    Beep();
    return;
  }
  const std::u16string ch(1, Key);
  const TZTRawByteString text = IsActualCurStyleUnicode()
                                    ? UnicodeToRaw(ch)
                                    : platform::WideToAnsi(ch, GetKeyboardCodePage());
  InsertTextTyping(text, Key);
}

bool TZTEditZTData::InsertTextItem(TZTRawByteString& text, TZTRawByteString& SplitText, Integer StyleNo,
                                   bool AutoTag, bool CaretBefore) {
  std::unique_ptr<TCustomZTItemInfo> item = TextItemClass().create(this);
  item->StyleNo = StyleNo;
  item->ParaNo = FCurParaStyleNo;
  if (IsUnicodeTextStyle(*this, GetActualStyle2(StyleNo, FCurParaStyleNo))) item->ItemOptions.Include(ztioUnicode);
  return InsertSomething(item, text, SplitText, AutoTag, CaretBefore, true);
}

void TZTEditZTData::InsertTextTyping(const TZTRawByteString& text, platform::WideChar Key) {
  if (!GetZTStyle() || PartialSelectedItem() || !CanDelete() || text.empty()) {
    Beep();
    return;
  }
  if (CaretOffs < 0 || CaretOffs >= CharEnds.Count()) return;  // no caret to type at
  const bool unicode = IsActualCurStyleUnicode();
  const Integer len = static_cast<Integer>(unicode ? text.size() / 2 : text.size());
  const TZTCharPos& place = CharEnds.Items(CaretOffs);
  CaretDrawItemNo = place.DrawItemNo;
  Integer d = CaretDrawItemNo;
  Integer itemNo = DrawItems[d]->ItemNo;
  if (IsItemParaProtected(*this, itemNo)) {
    Beep();
    return;
  }
  Integer delta = place.Offset - 1;
  bool moved = false;

  // A new item of the current style at the caret.
  auto insertAsNewItem = [&] {
    if (moved) --CaretOffs;
    if (!BeforeChange(false)) return;
    BeginUndoSequence(ztutInsert, true);
    TZTRawByteString s = text, split;
    InsertTextItem(s, split, FCurTextStyleNo, true, false);
    Change();
    Refresh();
  };

  if (GetItem(itemNo)->StyleNo != FCurTextStyleNo) {
    if (GetCaretItemOffs(CaretOffs) < GetOffsAfterItem(itemNo) || d == DrawItems.Count() - 1) {
      insertAsNewItem();
      return;
    }
    // At the end of the item: type into the start of the next run when it has the current style.
    const Integer next = d + 1;
    TCustomZTItemInfo* nextItem = GetItem(DrawItems[next]->ItemNo);
    if (!nextItem->SameAsPrev() || nextItem->StyleNo != FCurTextStyleNo) {
      insertAsNewItem();
      return;
    }
    d = next;
    itemNo = DrawItems[d]->ItemNo;
    delta = 1 - DrawItems[d]->Offs;
    ++CaretOffs;
    moved = true;
  }
  const TZTDrawLineInfo* drawItem = DrawItems[d];
  const Integer pos = drawItem->Offs + delta;
  if (GetItem(itemNo)->StyleNo >= 0) {
    if (IsProtected(*this, itemNo, ztprConcateProtect)) {
      insertAsNewItem();
      return;
    }
    if (IsProtected(*this, itemNo, ztprModifyProtect)) {
      if (pos > GetOffsBeforeItem(itemNo) && pos < GetOffsAfterItem(itemNo)) {
        if (moved) --CaretOffs;
        Beep();
        return;
      }
      insertAsNewItem();
      return;
    }
  }

  TCustomZTItemInfo* item = GetItem(itemNo);
  const TZTRawByteString old = item->ItemText;
  // A character typed inside the word the document is as wide as may split it, and the
  // document narrow.
  const bool widest = MinItemWidth(itemNo) >= DocumentWidth;
  // An empty paragraph takes the current paragraph style when typing starts; that change goes
  // into the undo list with the character (a typing group holds characters only).
  const bool restyle = old.empty() && item->ParaNo != FCurParaStyleNo;
  if (len < 2 && !restyle) {
    TZTRawByteString fresh = old;
    ItemTextInsert(text, fresh, pos, item->ItemOptions);
    Items().Put(itemNo, fresh);
    bool changed = false;
    try {
      changed = DoItemTextEditInGroup(old, itemNo, ztutTyping);
    } catch (...) {
      Items().Put(itemNo, old);
      throw;
    }
    Items().Put(itemNo, old);
    if (changed) {
      Do_InsertSubstring(itemNo, pos, text);
      LaterSetBackLiveSpellingTo(itemNo, 0, true);
    } else {
      UndoList->AddTyping(itemNo, pos, item->ItemOptions.IsUnicode());
      Zentrova()->AdjustLiveSpellingOnKeyPress(GetSourceZTData(), itemNo, pos, Key);
      ItemAction(ztiaTextModifying, item, fresh);
      Items().Put(itemNo, fresh);
    }
  } else {
    BeginUndoSequence(ztutMiscTyping, true);
    if (restyle) {
      bool fr = false;
      Do_Para(itemNo, itemNo, FCurParaStyleNo, fr);
    }
    Do_InsertSubstring(itemNo, pos, text);
    LaterSetBackLiveSpellingTo(itemNo, 0, true);
  }

  if (widest || CalculateParaSectionMinWidthDef(*this, itemNo, nullptr) > DocumentWidth) {
    Format_(false, true, false, 0, GetFormatCanvas(), false, false, false, false, false);
    Invalidate();
  } else {
    FormatParas(*this, CharEnds.Items(0).DrawItemNo, WithContinuingItems(CharEnds.Last().DrawItemNo), 0);
  }
  // After the typed text (a surrogate pair or a double-byte character counts whole).
  Integer offs = 0;
  Item2DrawItem(*this, itemNo, pos + len, CaretDrawItemNo, offs, ztdpBetterBelow);
  OnChangeCaretLine(offs - 2);
  ChangeCaret(false, true, false, false);
  DoAfterFormatAndCaretPositioning(true);
  Change();
  (void)Key;
}

}  // namespace zt
