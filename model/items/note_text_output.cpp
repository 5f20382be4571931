// A note's text as plain text.
#include <string>

#include "model/items/note_items.h"
#include "model/zt_data.h"
#include "platform/rtl/streams.h"

namespace zt {

TZTRawByteString NoteDocumentAsText(TCustomZTData& doc, const std::string& path, bool unicode,
                                    platform::Cardinal codePage) {
  if (NoteNestingDepth(&doc) >= TCustomZTData::MaxZTFNesting) return {};
  // The document's own plain-text writer, as for the main text: the characters the page shows,
  // and what the code page lacks counted in the warning of the save this one is part of.
  platform::TStringStream out;
  doc.SaveTextToStream(path, out, 0, false, false, unicode, false, codePage);
  return out.DataString();
}

}  // namespace zt
