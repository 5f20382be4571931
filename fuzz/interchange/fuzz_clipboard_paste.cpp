// Clipboard payloads of every format the editor reads, pasted into an editor and dropped onto
// it: records of one format byte, a 16-bit little-endian length and the payload. Whatever the
// payloads hold, paste and drop must end without a fault, every item must refer to styles that
// exist, and undoing everything must give the document back as it was. File lists are read but
// never opened (their names could be anything on this machine).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/zentrova_edit.h"
#include "foundation/clipboard_formats.h"
#include "interchange/document_interchange.h"
#include "platform/ui/forms.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/message_queue.h"
#include "tests/editor/editor_dump.h"
#include "viewer/clipboard_readers.h"
#include "viewer/drop_target.h"

using namespace zt;

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

struct TWorld {
  TWorld() {
    platform::SetUiBackend(std::make_unique<platform::THeadlessBackend>());
    InstallDocumentInterchange();
    form = std::make_unique<platform::TForm>();
    form->SetBounds(0, 0, 600, 400);
    form->Show();
    edit = std::make_unique<TZentrovaEdit>();
    edit->SetStyle(&style);
    edit->SetParent(form.get());
    edit->SetBounds(0, 0, 300, 200);
    edit->HandleNeeded();
    TZTDragDropFormats all = edit->AcceptDragDropFormats();
    all.Include(ztddURL);
    edit->SetAcceptDragDropFormats(all);
    // Dropped files are never opened here.
    edit->OnDropFiles = [](TCustomZentrovaEdit*, platform::TStringList*, TZTDropFileAction&, bool& DoDefault) {
      DoDefault = false;
    };
  }
  edit_test::TFixedStyle style;
  std::unique_ptr<platform::TForm> form;
  std::unique_ptr<TZentrovaEdit> edit;
};

TWorld& World() {
  static TWorld* world = new TWorld;  // lives until the process ends
  return *world;
}

platform::TClipboardFormat FormatOf(std::uint8_t b) {
  const platform::TClipboardFormat formats[] = {
      ClipboardFormatZTF(),      ClipboardFormatRTF(),    ClipboardFormatHTML(),    ClipboardFormatURL(),
      ClipboardFormatFileGroupDescriptorW(), platform::CF_TEXT, platform::CF_UNICODETEXT, platform::CF_DIB,
      platform::CF_BITMAP,       platform::CF_ENHMETAFILE, platform::CF_METAFILEPICT, platform::CF_HDROP};
  return formats[b % (sizeof formats / sizeof formats[0])];
}

void CheckStyles(TCustomZTData& doc, const TZTStyle& style) {
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    const TCustomZTItemInfo& item = *doc.GetItem(i);
    if (item.StyleNo >= 0) Check(item.StyleNo < style.TextStyles()->Count());
    Check(item.ParaNo >= 0 && item.ParaNo < style.ParaStyles()->Count());
  }
}

void UndoAll(TZentrovaEdit& e, const std::vector<std::string>& original) {
  for (int guard = 0; e.UndoAction() != ztutNone; ++guard) {
    Check(guard < 100000);
    e.Undo();
  }
  Check(edit_test::Dump(*e.ZTData) == original);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TWorld& world = World();
  TZentrovaEdit& e = *world.edit;
  platform::ClearMessageQueue();
  e.Clear();
  e.AddNL(u"Hello world", 0, 0);
  e.Format();
  e.ClearUndo();
  const std::vector<std::string> original = edit_test::Dump(*e.ZTData);

  platform::TMemoryDataObject offer;
  for (std::size_t at = 0; at + 3 <= size;) {
    const platform::TClipboardFormat format = FormatOf(data[at]);
    const std::size_t length = std::min<std::size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
    offer.SetData(format, std::string(reinterpret_cast<const char*>(data + at + 3), length));
    at += 3 + length;
  }
  // The readers alone, files included.
  if (auto files = GetAsFiles(offer)) Check(files->Count() >= 0);
  GetFileGroupDescriptorName(offer);

  platform::TClipboardModel& board = platform::TClipboardModel::Instance();
  board.Open(&world);
  board.Empty(&world);
  for (platform::TClipboardFormat f : offer.Formats())
    if (f != platform::CF_HDROP) board.SetData(&world, f, *offer.GetData(f));
  board.Close(&world);
  e.Paste();
  CheckStyles(*e.ZTData, world.style);
  UndoAll(e, original);

  if (TZTDropTarget* target = e.DropTarget()) {
    const platform::TPoint at = e.ClientToScreen({250, 5});
    platform::UINT effect = platform::DROPEFFECT_COPY;
    target->DragEnter(offer, 0, at, effect);
    effect = platform::DROPEFFECT_COPY;
    target->Drop(offer, 0, at, effect);
    CheckStyles(*e.ZTData, world.style);
    UndoAll(e, original);
  }
  return 0;
}
