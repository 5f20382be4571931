// A note's text as plain text and as the body of an RTF footnote.
#include "foundation/text/item_text.h"
#include "foundation/text/rtf_text.h"
#include "model/items/inline_items_common.h"
#include "model/items/label_items.h"
#include "model/items/note_items.h"
#include "platform/rtl/codepage.h"

namespace zt {

namespace {

bool TooDeep(TCustomZTData& doc) { return NoteNestingDepth(&doc) >= TCustomZTData::MaxZTFNesting; }

}  // namespace

TZTRawByteString NoteDocumentAsText(TCustomZTData& doc, bool unicode, platform::Cardinal codePage) {
  if (TooDeep(doc)) return {};
  std::u16string text;
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    TCustomZTItemInfo* item = doc.GetItem(i);
    if (i > 0 && doc.IsFromNewLine(i)) text += u"\r\n";
    if (item->StyleNo >= 0) {
      text += ItemTextToString(item->ItemText, item->ItemOptions.IsUnicode(), doc.GetItemCodePage(i));
    } else {
      text += RawToUnicode(item->AsText(0, &doc, item->ItemText, {}, false, true, codePage));
    }
  }
  return unicode ? UnicodeToRaw(text) : platform::WideToAnsi(text, codePage);
}

void SaveNoteDocumentRTF(platform::TStream& stream, TCustomZTData& doc, const std::string& path, Integer level,
                         TCustomZTRTFTables* rtfTables, bool hiddenParent) {
  if (TooDeep(doc)) return;
  const bool uc1 = doc.GetRTFOptions() & ZTRTFDuplicateUnicodeOption;
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    TCustomZTItemInfo* item = doc.GetItem(i);
    if (i > 0 && doc.IsParaStart(i))
      WriteBytes(stream, "\\par ");
    else if (i > 0 && doc.IsFromNewLine(i))
      WriteBytes(stream, "\\line ");
    if (item->StyleNo < 0) {
      item->SaveRTF(stream, path, &doc, i, level, rtfTables, nullptr, nullptr, nullptr, hiddenParent);
      continue;
    }
    const bool hidden = hiddenParent || doc.IsHiddenItem(i);
    const std::u16string text =
        ItemTextToString(item->ItemText, item->ItemOptions.IsUnicode(), doc.GetItemCodePage(i));
    std::string out = hidden ? "{\\v " : "";
    out += MakeRTFString(text, doc.GetItemCodePage(i), uc1, false, false, false);
    if (hidden) out += "}";
    WriteBytes(stream, out);
  }
}

}  // namespace zt
