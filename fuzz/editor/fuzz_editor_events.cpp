// Random sequences of keys, characters, mouse events and editing calls (deletion, Enter, the
// caret keys, selections, text and paragraph styles and their conversions, copies of the
// selection pasted elsewhere) against a small editor document (text in three styles, a picture,
// an empty paragraph, a protected read-only one, a list paragraph, a persistent checkpoint) in a
// headless window. After each sequence the layout must be what a full formatting pass makes and
// the checkpoint chain sound; then every step is undone, and the document must be as it was
// before the sequence.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/zentrova_edit.h"
#include "layout/selection.h"
#include "model/items/list_marker_items.h"
#include "model/items/picture_items.h"
#include "platform/clipboard/clipboard.h"
#include "platform/graphics/bitmap.h"
#include "platform/ui/drag_drop.h"
#include "platform/ui/forms.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/input_method.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window_input.h"
#include "tests/editor/editor_dump.h"

using namespace zt;
using platform::Word;

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// What the process keeps between inputs goes back to how the first input found it: the clipboard
// empty (what one input copied must not reach the next), no queued messages, key state, click
// tracking or drop registrations (a destroyed editor's registration stays until it is looked up;
// carried from one input to the next, libFuzzer would take it for a leak and scan the heap).
void ResetProcessState() {
  static const bool backend = [] {
    platform::SetUiBackend(std::make_unique<platform::THeadlessBackend>());
    return true;
  }();
  (void)backend;
  platform::TClipboardModel& board = platform::TClipboardModel::Instance();
  board.Open(&board);
  board.Empty(&board);
  board.Close(&board);
  platform::ClearMessageQueue();
  platform::ResetInputState();
  platform::ResetClickTracking();
  platform::ResetDragDrop();
}

// A new style sheet (a paste merges styles into it), form and editor for every input, so that
// nothing an earlier input did reaches a later one.
// Text styles: 0, 1, 3 Unicode, 2 8-bit, 4 modify-protected; paragraph style 3 read-only.
struct TWorld {
  TWorld() {
    ResetProcessState();
    TFontInfo* locked = style.TextStyles()->Add();
    locked->SetUnicode(true);
    locked->SetSize(10);
    locked->SetProtection(TZTProtectOptions{ztprModifyProtect});
    style.ParaStyles()->Add()->SetOptions(TZTParaOptions{ztpaoReadOnly});
    form = std::make_unique<platform::TForm>();
    form->SetBounds(0, 0, 600, 400);
    form->Show();
    edit = std::make_unique<TZentrovaEdit>();
    edit->SetStyle(&style);
    edit->SetParent(form.get());
    edit->SetBounds(0, 0, 300, 200);
    edit->HandleNeeded();
  }
  edit_test::TFixedStyle style;  // outlives the editor
  std::unique_ptr<platform::TForm> form;
  std::unique_ptr<TZentrovaEdit> edit;
};

void Build(TZentrovaEdit& e) {
  e.SetReadOnly(false);
  e.Clear();
  e.AddNL(u"Hello world", 0, 0);
  e.Add(u"ab", 1);
  auto picture = std::make_unique<TZTGraphicItemInfo>(
      e.ZTData, std::make_unique<platform::TBitmap>(40, 20, platform::pf24bit), ztvaBaseline);
  picture->ParaNo = -1;
  e.AddItem(u"", std::move(picture));
  e.ZTData->AddNLATag("second line", 2, 0, {});
  e.AddNL(u"", 0, 0);
  e.AddNL(u"locked", 4, 3);
  e.AddNL(u"last", 3, 0);
  e.ZTData->AddCheckpointToItem(e.ZTData->ItemCount() - 1, u"", false, u"keep");
  e.ZTData->GetItem(e.ZTData->ItemCount() - 1)->Checkpoint->Persistent = true;
  e.AddItem(u"", std::make_unique<TZTMarkerItemInfo>(e.ZTData, 0, 0, 1, false));
  e.ZTData->AddMarkerInList(e.ZTData->ItemCount() - 1);
  e.AddNL(u"item one", 0, -1);
  e.Format();
}

// Everything the layout decided, to compare with a full pass.
std::vector<Integer> Layout(TZTEditZTData& doc) {
  std::vector<Integer> out{doc.DocumentHeight, doc.DocumentWidth};
  for (Integer i = 0; i < doc.DrawItems.Count(); ++i) {
    const TZTDrawLineInfo* d = doc.DrawItems[i];
    out.insert(out.end(), {d->ItemNo, d->Offs, d->Length, d->Left, d->Top, d->Width, d->Height,
                           Integer(d->FromNewLine), Integer(d->FromNewPara)});
  }
  return out;
}

void CheckLayoutIsAFullPass(TZTEditZTData& doc) {
  const std::vector<Integer> kept = Layout(doc);
  doc.Format_(false, true, false, 0, doc.GetFormatCanvas(), false, false, false, false, false);
  Check(Layout(doc) == kept);
}

// A text or paragraph style through the conversion events: the style number moves by UserData.
void Convert(TCustomZentrovaEdit*, Integer styleNo, Integer userData, bool, Integer& newStyleNo) {
  newStyleNo = (styleNo + userData) % 4;
}

class TReader {
 public:
  TReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool More() const { return pos_ < size_; }
  std::uint8_t Next() { return pos_ < size_ ? data_[pos_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

void Pump() { platform::Headless().Pump(); }

// The caret at an item position the input chooses.
void PutCaretFromInput(TZTEditZTData& doc, TReader& in) {
  if (doc.DrawItems.Count() == 0) return;
  const Integer item = in.Next() % doc.ItemCount();
  const Integer before = doc.GetOffsBeforeItem(item), after = doc.GetOffsAfterItem(item);
  const Integer offs = before + in.Next() % (after - before + 1);
  DoSetSelectionBounds(doc, item, offs, item, offs);
  doc.DoOnSelection(false);
}

void PressKey(Word vk, std::uint8_t modifiers) {
  platform::THeadlessBackend& h = platform::Headless();
  const Word mods[3] = {platform::VK_CONTROL, platform::VK_SHIFT, platform::VK_MENU};
  for (int i = 0; i < 3; ++i)
    if (modifiers & (1 << i)) h.KeyDown(mods[i]);
  h.KeyDown(vk);
  h.KeyUp(vk);
  for (int i = 2; i >= 0; --i)
    if (modifiers & (1 << i)) h.KeyUp(mods[i]);
  Pump();
}

void Step(TZentrovaEdit& e, TReader& in) {
  platform::THeadlessBackend& h = platform::Headless();
  TZTEditZTData& doc = e.EditData();
  switch (in.Next() % 21) {
    case 0:
    case 1: {  // a typed character
      static const char16_t chars[] = {u'a', u'b', u' ', u'Z', 0xE9, 0xDF, 0x05D0, u'\t', u'\r', 8, 0x2028, u'.'};
      h.Char(chars[in.Next() % std::size(chars)]);
      Pump();
      break;
    }
    case 2: {  // a key with modifiers
      static const Word keys[] = {platform::VK_LEFT,   platform::VK_RIGHT,  platform::VK_UP,    platform::VK_DOWN,
                                  platform::VK_HOME,   platform::VK_END,    platform::VK_PRIOR, platform::VK_NEXT,
                                  platform::VK_BACK,   platform::VK_DELETE, platform::VK_RETURN, platform::VK_ESCAPE,
                                  platform::VK_TAB,    platform::VK_INSERT, 'Z',                'C',
                                  'X',                 'V',                 platform::VK_CONTROL, platform::VK_F1};
      const Word key = keys[in.Next() % std::size(keys)];
      PressKey(key, in.Next());
      break;
    }
    case 3: {  // the mouse
      const std::uint8_t what = in.Next();
      const platform::TPoint p = e.ClientToScreen(platform::TPoint{in.Next() % 300, in.Next() % 200});
      if (what % 3 == 0) h.MouseDown(platform::mbLeft, p);
      if (what % 3 == 1) h.MouseMove(p);
      if (what % 3 == 2) h.MouseUp(platform::mbLeft, p);
      Pump();
      break;
    }
    case 4:  // a click: the caret at an item position
      PutCaretFromInput(doc, in);
      break;
    case 5:  // the picture selected, with its handles
      for (Integer i = 0; i < doc.ItemCount(); ++i)
        if (doc.GetItem(i)->StyleNo == ztsnPicture && doc.DrawItems.Count() > 0) {
          SetSelectionBounds(doc, i, 0, i, 1);
          doc.DoOnSelection(false);
          break;
        }
      break;
    case 6: {  // text from a program; a word wider than the window, which later edits may split
      static const char16_t* texts[] = {u"x\r\ny", u"\t", u"a\u2029b\u2028c", u"\f", u"", u"\r", u"p\vq",
                                        u"Unbreakablywidewordthatmakesthedocumentwiderthanthewindow"};
      e.InsertText(texts[in.Next() % std::size(texts)]);
      break;
    }
    case 7:
      e.InsertTextA(in.Next() % 2 ? "q\vr\r\n" : std::string("n\0ul", 4));
      break;
    case 8: {
      static const platform::WPARAM codes[] = {0x41, 0x1F600, 0xD800, platform::UNICODE_NOCHAR, 0x110000};
      e.Perform(platform::WM_UNICHAR, codes[in.Next() % std::size(codes)]);
      break;
    }
    case 9: e.SetCurTextStyleNo(in.Next() % 5); break;
    case 10: e.SetCurParaStyleNo(in.Next() % 4); break;
    case 11: e.SetReadOnly(!e.ReadOnly()); break;
    case 12: in.Next() % 2 ? e.Undo() : e.Redo(); break;
    case 13:
      platform::InputImeResult(in.Next() % 2 ? u"\u65E5\u672C" : u"k");
      Pump();
      break;
    case 14: {
      TZTESearchOptions options;
      options.bits = in.Next() & 0x1F;
      e.SearchText(in.Next() % 2 ? u"o" : u"l\tl", options);
      break;
    }
    case 15:
      e.InsertStringTag(u"tag\tged", u"t");
      break;
    case 16: {  // a selection between two item positions
      if (doc.DrawItems.Count() == 0) break;
      auto position = [&](Integer& item, Integer& offs) {
        item = in.Next() % doc.ItemCount();
        const Integer before = doc.GetOffsBeforeItem(item), after = doc.GetOffsAfterItem(item);
        offs = before + in.Next() % (after - before + 1);
      };
      Integer s = 0, so = 0, f = 0, fo = 0;
      position(s, so);
      position(f, fo);
      SetSelectionBounds(doc, s, so, f, fo);
      doc.DoOnSelection(false);
      break;
    }
    case 17:
      if (in.Next() % 2)
        e.ApplyTextStyle(in.Next() % 5);
      else
        e.ApplyParaStyle(in.Next() % 4);
      break;
    case 18:
      if (in.Next() % 2)
        e.ApplyStyleConversion(1 + in.Next() % 3);
      else
        e.ApplyParaStyleConversion(1 + in.Next() % 3);
      break;
    case 19:  // the selection copied (in the native format, or in the default formats) and pasted elsewhere
      if (in.Next() % 2)
        e.CopyZTF();
      else
        e.CopyDef();
      PutCaretFromInput(doc, in);
      e.Paste();
      break;
    default:
      e.DeleteSelection();
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TWorld world;
  TZentrovaEdit& e = *world.edit;
  Build(e);
  e.OnStyleConversion = Convert;
  e.OnParaStyleConversion = Convert;
  e.SetFocus();
  Pump();
  const std::vector<std::string> original = edit_test::Dump(*e.ZTData);
  TReader in(data, size);
  for (int steps = 0; in.More() && steps < 200; ++steps) Step(e, in);
  // A drag still going on ends; then everything is taken back.
  platform::Headless().MouseUp(platform::mbLeft, e.ClientToScreen(platform::TPoint{0, 0}));
  Pump();
  CheckLayoutIsAFullPass(e.EditData());
  Check(edit_test::CheckpointChainIsSound(*e.ZTData));
  e.SetReadOnly(false);
  for (int guard = 0; e.UndoAction() != ztutNone; ++guard) {
    Check(guard < 100000);
    e.Undo();
  }
  Check(edit_test::Dump(*e.ZTData) == original);
  return 0;
}
