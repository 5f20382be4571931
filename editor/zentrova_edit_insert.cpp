// Text insertion of the editor control: the insertion frame (refusals, one undo group, the
// selection deleted first), texts, tagged strings, text files and tab items.
#include <exception>
#include <memory>
#include <string>

#include "editor/zentrova_edit.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_helpers.h"
#include "model/items/tab_items.h"
#include "model/zt_item_registry.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"

namespace zt {
namespace {

// Every insertion below works in the innermost open editor.
template <class Fn>
auto InTopLevel(TCustomZentrovaEdit& self, Fn fn) {
  // The callable receives the innermost editor itself and its result is passed straight back, so
  // one wrapper serves both void calls and calls that return bool.
  return fn(*self.TopLevelEditor());
}

}  // namespace

// Switches the current text style to the sheet's default Unicode style when the current one is not
// Unicode. Without a sheet, or with an index outside the list (with 3 text styles only 0 to 2
// pass), the current style stays, so callers still have to cope with a non-Unicode style
// afterwards.
void TCustomZentrovaEdit::BeforeUnicode() {
  TZTEditZTData& data = EditData();
  TZTStyle* style = Style();
  if (!style || data.IsActualCurStyleUnicode()) return;
  const Integer def = style->DefUnicodeStyle();
  if (def >= 0 && def < style->TextStyles()->Count()) SetCurTextStyleNo(def);
}

// Opens the insertion frame. True means that undo group mode is on and the caller has to switch it
// off again; false means that no group was opened and ztstDoNotClearCurTag is already cleared, so
// a caller that set it beforehand can simply return.
bool TCustomZentrovaEdit::BeforeInserting() {
  TZTEditZTData& data = EditData();
  if (data.PartialSelectedItem() || !data.CanDelete()) {
    data.Beep();
    data.State.Exclude(ztstDoNotClearCurTag);
    return false;
  }
  if (!BeforeChange(false)) {
    data.State.Exclude(ztstDoNotClearCurTag);
    return false;
  }
  // The group is opened before the selection is deleted, so that the deletion and the insertion
  // are undone together.
  data.BeginUndoSequence(ztutInsert, true);
  data.SetUndoGroupMode(true);
  // The current style is remembered across the deletion and set again afterwards, so the new
  // content takes the style that was current when the insertion was asked for.
  const Integer current = ActualCurTextStyleNo();
  data.AssignCurTag();
  data.DeleteSelection_();
  data.Deselect(nullptr, false);
  SetActualCurTextStyleNo(current);
  return true;
}

// Closes the frame that BeforeInserting opened for a single item. Group mode ends first, and only
// then is the group tested for being empty.
void TCustomZentrovaEdit::AfterInserting() {
  EditData().SetUndoGroupMode(false);
  EditData().UndoList->PopIfEmpty();  // a refused insertion leaves no group
  Change();
  EditData().Refresh();
}

// Needs a successful BeforeInserting just before it. The frame is closed on the normal path and on
// an exception alike, since group mode left on would draw later edits into this undo step.
bool TCustomZentrovaEdit::InsertFramedItem(std::unique_ptr<TCustomZTItemInfo>& item, TZTRawByteString& text) {
  TZTRawByteString split;
  bool result = false;
  try {
    result = EditData().InsertSomething(item, text, split, false, false, true);
  } catch (...) {
    AfterInserting();
    throw;
  }
  AfterInserting();
  return result;
}

bool TCustomZentrovaEdit::DoInsertTextW(const std::u16string& text, bool CaretBefore) {
  if (!BeforeInserting()) return false;
  TZTEditZTData& data = EditData();
  bool inserted = false;
  try {
    // The style is switched only after BeforeInserting, which sets the earlier current style again
    // and would override the switch.
    BeforeUnicode();
    inserted = data.InsertTextW_(UnicodeToRaw(text), true, CaretBefore);
  } catch (...) {
    data.SetUndoGroupMode(false);
    Change();
    throw;
  }
  data.SetUndoGroupMode(false);
  Change();
  return inserted;
}

void TCustomZentrovaEdit::InsertTextW(const std::u16string& text, bool CaretBefore) {
  InTopLevel(*this, [&](TCustomZentrovaEdit& e) { e.DoInsertTextW(text, CaretBefore); });
}

void TCustomZentrovaEdit::InsertTextA(const std::string& text, bool CaretBefore) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  if (e != this) {
    e->InsertTextA(text, CaretBefore);
    return;
  }
  InsertTextFramed([&](TZTEditZTData& data) { data.InsertTextA_(text, true, CaretBefore, 0); });
}

// The tag flag has to be set before BeforeInserting runs. A refusal clears it there; in the other
// cases finish does, whether insert returns or throws.
void TCustomZentrovaEdit::InsertTextFramed(const std::function<void(TZTEditZTData&)>& insert) {
  TZTEditZTData& data = EditData();
  data.State.Include(ztstDoNotClearCurTag);
  if (!BeforeInserting()) return;
  auto finish = [&] {
    data.SetUndoGroupMode(false);
    data.UndoList->PopIfEmpty();  // nothing inserted (empty text): no step
    data.State.Exclude(ztstDoNotClearCurTag);
    Change();
  };
  try {
    insert(data);
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

// Builds the item as Unicode first and turns it into ANSI only if the style that really applies is
// not a Unicode one, which can still happen when BeforeUnicode found no style to switch to.
bool TCustomZentrovaEdit::InsertStringWTag(const std::u16string& s, const TZTTag& Tag) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  if (e != this) return e->InsertStringWTag(s, Tag);
  if (!BeforeInserting()) return false;
  TZTEditZTData& data = EditData();
  BeforeUnicode();
  std::unique_ptr<TCustomZTItemInfo> item = TextItemClass().create(&data);
  item->StyleNo = ActualCurTextStyleNo();
  item->Tag = CopyTag(Tag);
  item->ItemOptions.Include(ztioUnicode);
  TZTRawByteString text = ReplaceTabsRaw(UnicodeToRaw(s), Style()->SpacesInTab());
  // The resolved style decides the encoding only; the item keeps the StyleNo it was given.
  const Integer actual = data.GetActualStyle2(item->StyleNo, data.FCurParaStyleNo);
  if (!IsUnicodeTextStyle(data, actual)) {
    // Text and ztioUnicode change together, because the flag tells how the item's bytes are to be
    // read.
    text = RawUnicodeToAnsi(data.GetStyleCodePage(actual), text);
    item->ItemOptions.Exclude(ztioUnicode);
  }
  return InsertFramedItem(item, text);
}

// The counterpart for ANSI input: the current style is not switched, and the bytes become UTF-16
// only when the resolved style is Unicode, read in that style's code page.
bool TCustomZentrovaEdit::InsertStringATag(const std::string& s, const TZTTag& Tag) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  if (e != this) return e->InsertStringATag(s, Tag);
  if (!BeforeInserting()) return false;
  TZTEditZTData& data = EditData();
  std::unique_ptr<TCustomZTItemInfo> item = TextItemClass().create(&data);
  item->StyleNo = ActualCurTextStyleNo();
  item->Tag = CopyTag(Tag);
  TZTRawByteString text = ReplaceTabsA(s, Style()->SpacesInTab());
  const Integer actual = data.GetActualStyle2(item->StyleNo, data.FCurParaStyleNo);
  if (IsUnicodeTextStyle(data, actual)) {
    text = AnsiToRawUnicode(data.GetStyleCodePage(actual), text);
    item->ItemOptions.Include(ztioUnicode);
  }
  return InsertFramedItem(item, text);
}

bool TCustomZentrovaEdit::InsertTab() {
  TCustomZentrovaEdit* e = TopLevelEditor();
  if (e != this) return e->InsertTab();
  if (!BeforeInserting()) return false;
  TZTEditZTData& data = EditData();
  auto tab = std::make_unique<TZTTabItemInfo>(&data);
  // A tab keeps its text style in TextStyleNo, not in StyleNo as the text items above do.
  tab->TextStyleNo = ActualCurTextStyleNo();
  std::unique_ptr<TCustomZTItemInfo> item = std::move(tab);
  TZTRawByteString none;
  return InsertFramedItem(item, none);
}

// ---- Text files. A refusal of the editor is a failure of the insertion.

bool TCustomZentrovaEdit::InsertTextFromFile(const std::string& FileName, platform::Cardinal CodePage) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  if (e != this) return e->InsertTextFromFile(FileName, CodePage);
  TZTEditZTData& data = EditData();
  data.State.Include(ztstDoNotClearCurTag);
  if (!BeforeInserting()) return false;
  const bool result = data.InsertTextFromFile(FileName, false, false, CodePage);
  data.SetUndoGroupMode(false);
  data.State.Exclude(ztstDoNotClearCurTag);
  Change();
  return result;
}

bool TCustomZentrovaEdit::InsertOEMTextFromFile(const std::string& FileName) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  if (e != this) return e->InsertOEMTextFromFile(FileName);
  if (!BeforeInserting()) return false;
  const bool result = EditData().InsertTextFromFile(FileName, true, true, 0);
  EditData().SetUndoGroupMode(false);
  Change();
  return result;
}

// BeforeUnicode comes after the frame is opened, as in DoInsertTextW, and before the file is read
// into the document.
bool TCustomZentrovaEdit::InsertTextFromFileW(const std::string& FileName) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  if (e != this) return e->InsertTextFromFileW(FileName);
  TZTEditZTData& data = EditData();
  data.State.Include(ztstDoNotClearCurTag);
  if (!BeforeInserting()) return false;
  BeforeUnicode();
  const bool result = data.InsertTextFromFileW(FileName, true);
  data.SetUndoGroupMode(false);
  data.State.Exclude(ztstDoNotClearCurTag);
  Change();
  return result;
}

// The whole file is read before the frame is opened, so a file that cannot be read returns false
// with the selection and the undo list untouched.
bool TCustomZentrovaEdit::InsertTextFromFileUTF8(const std::string& FileName) {
  std::string bytes;
  try {
    platform::TFileStream stream(FileName, platform::fmOpenRead | platform::fmShareDenyNone);
    char buffer[65536];
    for (;;) {
      const platform::Int64 n = stream.Read(buffer, sizeof buffer);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
  } catch (const std::exception&) {
    return false;
  }
  // The byte order mark is dropped, as it would otherwise enter the document as a U+FEFF
  // character. A file holding just the mark gives empty text.
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  // Ill-formed UTF-8 becomes U+FFFD, NUL characters "?".
  std::u16string text = platform::UTF8ToUTF16(bytes);
  for (char16_t& c : text)
    if (c == 0) c = u'?';
  return InTopLevel(*this, [&](TCustomZentrovaEdit& e) { return e.DoInsertTextW(text, false); });
}

}  // namespace zt
