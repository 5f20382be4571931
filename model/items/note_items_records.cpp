// The native-format records of notes (with the note text as a nested stream) and of note
// references.
#include "foundation/zt_error.h"
#include "foundation/zt_memory_stream.h"
#include "foundation/ztf/ztf_blocks.h"
#include "foundation/ztf/ztf_hex.h"
#include "model/items/inline_items_common.h"
#include "model/items/label_items.h"
#include "model/items/note_items.h"
#include "model/zt_data.h"

namespace zt {

// Head, the four label lines, Reset, StartFrom, name, extra properties, then the note text as
// a stream of its own (binary: a sized block; text: one hex line).
void TCustomZTNoteItemInfo::SaveZTF(platform::TStream& Stream, platform::TPersistent* ZTData, Integer,
                                    Integer ParaRef, const TZTRawByteString& Name, TZTMultiDrawItemPart*,
                                    bool ForceSameAsPrev) const {
  // The header, the nested block and the reader's ReadType must agree on the form, so it is
  // decided once here.
  const bool binary = ItemSavesBinary(ZTData);
  TZTMemoryStream text;
  {
    // The note text goes to memory before anything else, so a failure here throws while Stream
    // still has no line of this record. The braces end the nesting guard before the record itself
    // is written.
    TZTFNestedWrite nested("Notes are nested too deeply");
    if (!FDocument->SaveZTFToStream(text)) throw EZentrovaError("Error in writing ZTF subdocument");
  }
  // The 8 counts the fixed lines: four of the label, Reset, StartFrom, the name and the note text.
  // Extra properties come on top of it.
  ZTFWriteLine(Stream, ZTFHeaderLine(&ItemStyleNames(ZTData), ItemUsesStyleNames(ZTData), ParaRef, 8,
                                     binary ? 2 : 0, ForceSameAsPrev, ZTData));
  SaveLabelLines(Stream, ZTData);
  ZTFWriteLine(Stream, Reset ? "1" : "0");
  ZTFWriteLine(Stream, std::to_string(StartFrom));
  ZTFWriteLine(Stream, EncodeZTFLineBreaks(Name));
  SaveZTFExtraProperties(Stream);
  if (!binary && text.Size() > kMaxHexNestedBytes) throw EZentrovaError("Note text too large for the text form");
  if (binary)
    ZTFSaveStreamBinary(Stream, text);
  else
    ZTFWriteLine(Stream, ZTFSaveStreamToHex(text));
}

bool TCustomZTNoteItemInfo::ReadZTFLine(std::string_view s, platform::TPersistent* ZTData, Integer ReadType,
                                        Integer LineNo, Integer LineCount, TZTRawByteString& Name,
                                        TZTFReadMode& ReadMode, TZTFReadState&, bool UTF8Strings,
                                        bool& AssStyleNameUsed) {
  if (LineCount < 8 || (ReadType != 0 && ReadType != 2)) return false;
  if (ReadType == 2 && LineNo == LineCount - 2) ReadMode = rmBeforeBinary;
  if (LineNo == LineCount - 1) {
    std::string decoded;
    std::string_view bytes;
    if (!NestedStreamBytes(s, ReadType, decoded, bytes)) return false;
    // Cleared only once the bytes are decoded, so undecodable input leaves the old text, while an
    // empty stream gives an empty note.
    FDocument->Clear();
    if (bytes.empty()) return true;
    platform::TPointerStream stream(bytes);
    Integer index = 0;
    bool fullReformat = false, exceptionRaised = false;
    Integer itemsAfterFirst = 0;
    platform::TColor color = platform::clNone;
    // A flag that was already set before this load is left set afterwards.
    const bool wasLoading = FDocument->State.Contains(ztstLoadingAsPartOfItem);
    FDocument->State.Include(ztstLoadingAsPartOfItem);
    const bool ok = FDocument->InsertZTFFromStreamEx(stream, index, true, fullReformat, exceptionRaised,
                                                     itemsAfterFirst, nullptr, nullptr, color, false, false, false, -1);
    if (!wasLoading) FDocument->State.Exclude(ztstLoadingAsPartOfItem);
    return ok;
  }
  Integer value = 0;
  switch (LineNo) {
    case 0:
    case 1:
    case 2:
    case 3:
      return ReadLabelLine(LineNo, s, ZTData, UTF8Strings, AssStyleNameUsed);
    case 4:
      Reset = s != "0";
      return true;
    case 5:
      if (!ZTFStrictInt(s, value)) return false;
      StartFrom = value;
      return true;
    case 6:
      Name = DecodeZTFLineBreaks(s);
      // The parent is set at the name line, so it is known before the note text on the last line
      // is loaded.
      SetParentZTData(ZTData);
      return true;
    default:
      // An extra property does not fail the record, whatever its content.
      ReadZTFExtraProperty(s, UTF8Strings);
      return true;
  }
}

// A printed page saved on its own holds the note's text without the note: the reference is
// written as a label showing the number it prints, which would otherwise be lost on loading.
void TZTNoteReferenceItemInfo::SaveZTF(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo,
                                       Integer ParaRef, const TZTRawByteString& Name, TZTMultiDrawItemPart* Part,
                                       bool ForceSameAsPrev) const {
  if (TCustomZTData* data = ItemDocument(ZTData); data && data->State.Contains(ztstSavingPage)) {
    TZTLabelItemInfo printed(ZTData);
    printed.Assign(*this);
    printed.Tag = Tag;
    // Set after Assign, so the printed number replaces any text copied from the reference. The
    // label is a local copy, and the reference itself does not change.
    printed.SetText(GetTextForPrinting(ZTData, nullptr));
    printed.SaveZTF(Stream, ZTData, ItemNo, ParaRef, Name, Part, ForceSameAsPrev);
    return;
  }
  // Five fixed lines: four of the label and the name.
  ZTFWriteLine(Stream, ItemZTFHeader(*this, ZTData, ParaRef, 5, ForceSameAsPrev));
  SaveLabelLines(Stream, ZTData);
  ZTFWriteLine(Stream, EncodeZTFLineBreaks(Name));
  SaveZTFExtraProperties(Stream);
}

bool TZTNoteReferenceItemInfo::ReadZTFLine(std::string_view s, platform::TPersistent* ZTData, Integer, Integer LineNo,
                                           Integer, TZTRawByteString& Name, TZTFReadMode&, TZTFReadState&,
                                           bool UTF8Strings, bool& AssStyleNameUsed) {
  switch (LineNo) {
    case 0:
    case 1:
    case 2:
    case 3:
      return ReadLabelLine(LineNo, s, ZTData, UTF8Strings, AssStyleNameUsed);
    case 4:
      Name = DecodeZTFLineBreaks(s);
      SetParentZTData(ZTData);
      // Needs the parent set just above, since the number comes from the parent document. It
      // replaces whatever text the label lines brought.
      SetText(CurrentNoteText());
      return true;
    default:
      ReadZTFExtraProperty(s, UTF8Strings);
      return true;
  }
}

}  // namespace zt
