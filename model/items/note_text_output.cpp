// A note's text as plain text.
#include "foundation/text/item_text.h"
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

}  // namespace zt
