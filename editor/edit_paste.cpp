// Paste into the editor: the clipboard read through the drop readers, so that every length in a
// payload is checked before anything is inserted, and native-format insertion from streams and
// files.
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "editor/zentrova_edit.h"
#include "foundation/clipboard_formats.h"
#include "foundation/zt_settings.h"
#include "model/items/picture_items.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/picture.h"
#include "platform/metafile/metafile.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"
#include "viewer/clipboard_readers.h"

namespace zt {
namespace {

bool OnBoard(platform::TClipboardFormat format) { return TZTClipboardDataObject().HasFormat(format); }

// The clipboard's 8-bit text as a picture name when asked for.
std::u16string PictureName(bool textAsName) {
  std::string text;
  if (!textAsName || !GetAsTextA(TZTClipboardDataObject(), platform::CF_TEXT, text)) return {};
  return platform::AnsiToWide(text);
}

}  // namespace

// ---- Native format from streams and files.

bool TCustomZentrovaEdit::InsertZTFFromStreamEd(platform::TStream& Stream) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  if (e != this) return e->InsertZTFFromStreamEd(Stream);
  EditData().FZTFInserted = false;
  if (!BeforeInserting()) return true;  // refused (after a beep)
  bool result = false;
  try {
    result = EditData().InsertZTFFromStreamEd_(Stream);
  } catch (...) {
    AfterInserting();
    throw;
  }
  AfterInserting();
  return result;
}

bool TCustomZentrovaEdit::InsertZTFFromFileEd(const std::string& FileName) {
  std::unique_ptr<platform::TFileStream> stream;
  try {
    stream = std::make_unique<platform::TFileStream>(FileName, platform::fmOpenRead | platform::fmShareDenyNone);
  } catch (const std::exception&) {
    return false;
  }
  return InsertZTFFromStreamEd(*stream);
}

void TCustomZentrovaEdit::InsertRawUnicodeText(TZTRawByteString text) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  if (e != this) return e->InsertRawUnicodeText(std::move(text));
  InsertTextFramed([&](TZTEditZTData& data) {
    BeforeUnicode();
    data.InsertTextW_(std::move(text), true, false);
  });
}

// ---- Paste.

bool TCustomZentrovaEdit::CanPaste() {
  TZTClipboardDataObject board;
  for (platform::TClipboardFormat f : {platform::CF_TEXT, platform::CF_UNICODETEXT, platform::CF_BITMAP,
                                       platform::CF_DIB, platform::CF_METAFILEPICT, platform::CF_ENHMETAFILE,
                                       platform::CF_HDROP, ClipboardFormatRTF(), ClipboardFormatZTF()})
    if (board.HasFormat(f)) return true;
  return false;
}

void TCustomZentrovaEdit::Paste() {
  if (!BeforeChange(false)) return;
  TCustomZTData::TPictureReadScope pictures(*TopLevelEditor()->ZTData);
  try {
    bool DoDefault = true;
    if (OnPaste) OnPaste(RootEditor(), DoDefault);
    if (!DoDefault) return;
    TZTClipboardDataObject board;
    if (board.HasFormat(ClipboardFormatZTF())) {
      PasteZTF();
      return;
    }
    // RTF that failed after putting paragraphs in is not followed by the text: the same content
    // would land twice.
    if (board.HasFormat(ClipboardFormatRTF()) && (PasteRTF() || TopLevelEditor()->EditData().FRTFInserted)) return;
    const bool unicode = board.HasFormat(platform::CF_UNICODETEXT);
    if (unicode && (TopLevelEditor()->EditData().IsActualCurStyleUnicode() || !board.HasFormat(platform::CF_TEXT))) {
      PasteTextW();
    } else if (board.HasFormat(platform::CF_TEXT)) {
      PasteTextA();
    } else if (!PasteGraphicFiles(false, false)) {
      if (board.HasFormat(platform::CF_DIB) || board.HasFormat(platform::CF_BITMAP))
        PasteBitmap(false);
      else if (board.HasFormat(platform::CF_ENHMETAFILE) || board.HasFormat(platform::CF_METAFILEPICT))
        PasteMetafile(false);
    }
  } catch (const std::exception&) {
    EditData().Beep();
  }
}

bool TCustomZentrovaEdit::PasteZTF() {
  // A length field that does not fit its block gives no stream: nothing is inserted.
  std::unique_ptr<platform::TMemoryStream> stream = GetAsStream(TZTClipboardDataObject(), ClipboardFormatZTF());
  if (!stream) {
    EditData().Beep();
    return false;
  }
  // Reading that stopped before the end of the copy answers False, whatever went in before.
  const bool read = InsertZTFFromStreamEd(*stream);
  return read && TopLevelEditor()->EditData().FZTFInserted;
}

bool TCustomZentrovaEdit::PasteRTF() {
  TopLevelEditor()->EditData().FRTFInserted = false;
  std::unique_ptr<platform::TMemoryStream> stream = GetAsStream(TZTClipboardDataObject(), ClipboardFormatRTF());
  IZTRTFReadProperties* props = TopLevelEditor()->RTFReadProperties();
  if (!stream || !props) return false;
  // Pasted data never chooses where the RTF's linked pictures are read from (another program's
  // "HTML Format" names its own source); whether they are read at all is the import settings'
  // AllowPictureFiles, off unless the application turns it on.
  props->SetBasePath({});
  bool read = false;
  try {
    read = InsertRTFFromStreamEd(*stream);
  } catch (...) {
    props->SetBasePath({});
    throw;
  }
  props->SetBasePath({});
  return read;
}

void TCustomZentrovaEdit::PasteTextW() {
  TCustomZentrovaEdit* e = TopLevelEditor();
  if (e != this) return e->PasteTextW();
  std::string text;
  if (!BeforeChange(false) || !GetAsTextW(TZTClipboardDataObject(), platform::CF_UNICODETEXT, text)) return;
  InsertRawUnicodeText(std::move(text));
}

void TCustomZentrovaEdit::PasteTextA() {
  std::string text;
  if (!BeforeChange(false) || !GetAsTextA(TZTClipboardDataObject(), platform::CF_TEXT, text)) return;
  InsertTextA(text, false);
}

bool TCustomZentrovaEdit::PasteBitmap(bool TextAsName) {
  if (!BeforeChange(false)) return false;
  TCustomZTData::TPictureReadScope pictures(*TopLevelEditor()->ZTData);
  std::unique_ptr<platform::TBitmap> bitmap = GetAsBitmap(TZTClipboardDataObject(), true);
  if (!bitmap) return false;
  return InsertPastedPicture(PictureName(TextAsName), std::move(bitmap)) != nullptr;
}

bool TCustomZentrovaEdit::PasteMetafile(bool TextAsName) {
  if (!BeforeChange(false)) return false;
  TCustomZTData::TPictureReadScope pictures(*TopLevelEditor()->ZTData);
  std::unique_ptr<platform::TMetafile> metafile = GetAsMetafile(TZTClipboardDataObject(), true);
  if (!metafile) return false;
  if (metafile->Inch() == 0) metafile->SetInch(1440);
  const Integer width = metafile->Width(), height = metafile->Height();
  TCustomZTItemInfo* item = InsertPastedPicture(PictureName(TextAsName), std::move(metafile));
  if (!item) return false;
  item->SetExtraIntProperty(ztepImageWidth, width);
  item->SetExtraIntProperty(ztepImageHeight, height);
  return true;
}

bool TCustomZentrovaEdit::PasteGraphicFiles(bool FileNamesAsNames, bool StoreFileNames) {
  if (!BeforeChange(false) || !OnBoard(platform::CF_HDROP)) return false;
  std::unique_ptr<platform::TStringList> files = GetAsFiles(TZTClipboardDataObject());
  if (!files) return false;
  TCustomZTData::TPictureReadScope pictures(*TopLevelEditor()->ZTData);
  TZTEditZTData& data = TopLevelEditor()->EditData();
  data.BeginUndoSequence(ztutInsert, true);
  data.SetUndoGroupMode(true);
  bool result = false;
  try {
    for (Integer i = 0; i < files->Count(); ++i) {
      const std::string& name = (*files)[i];
      std::unique_ptr<platform::TGraphic> graphic;
      try {
        graphic = platform::LoadGraphicFromFile(name);
      } catch (const std::exception&) {
        continue;  // not a picture: skipped
      }
      TCustomZTItemInfo* item =
          InsertPastedPicture(FileNamesAsNames ? platform::UTF8ToUTF16(name) : std::u16string(), std::move(graphic));
      if (!item) continue;
      result = true;
      if (StoreFileNames) item->SetExtraStrProperty(ztespImageFileName, platform::UTF8ToUTF16(name));
    }
  } catch (...) {
    data.SetUndoGroupMode(false);
    throw;
  }
  data.SetUndoGroupMode(false);
  return result;
}

TCustomZTItemInfo* TCustomZentrovaEdit::InsertPastedPicture(const std::u16string& name,
                                                           std::unique_ptr<platform::TGraphic> graphic) {
  if (!graphic || graphic->Empty() || !TopLevelEditor()->ZTData->AdmitReadPicture(*graphic)) return nullptr;
  // A picture of the class the application makes for it (the graphic-creation hook).
  if (const platform::TGraphicClass* cls = platform::FindGraphicClass(graphic->ClassName())) {
    if (std::unique_ptr<platform::TGraphic> made = ZTCreateGraphicHook(*cls)) {
      try {
        made->Assign(*graphic);
        graphic = std::move(made);
      } catch (const std::exception&) {
      }
    }
  }
  return InsertPictureItem(platform::UTF16ToUTF8(name), std::move(graphic), ztvaBaseline);
}

}  // namespace zt
