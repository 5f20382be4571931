/*
 * Turns a style index into the text that refers to it, and back. One save routine and one read
 * routine serve both text and paragraph styles, a Kind value choosing which list of the style
 * sheet is asked. A name is looked up in the sheet given at reading, so the index may differ from
 * the one saved.
 */
#include "foundation/ztf/ztf_style_refs.h"

#include "foundation/ztf/ztf_lines.h"

namespace zt {
namespace {

using platform::Integer;

enum class Kind { Text, Para };

int Count(const IZTFStyleNames& style, Kind kind) {
  return kind == Kind::Text ? style.TextStyleCount() : style.ParaStyleCount();
}

std::u16string Name(const IZTFStyleNames& style, Kind kind, int index) {
  return kind == Kind::Text ? style.TextStyleName(index) : style.ParaStyleName(index);
}

// An empty name would be written as "0" and read back as style 0, so such a style (and an
// index the sheet does not have) is written as its number.
std::string SaveRef(const IZTFStyleNames& style, Kind kind, bool useStyleNames, Integer index) {
  if (useStyleNames && index >= 0 && index < Count(style, kind)) {
    const std::u16string name = Name(style, kind, index);
    if (!name.empty()) return MakeZTFQuotedString(name);
  }
  return std::to_string(index);
}

bool ReadRef(const IZTFStyleNames& style, Kind kind, TZTFCursor& p, Integer& index, bool& byName, bool utf8) {
  // A quote is neither "-" nor a digit, so this fails with the cursor unmoved and the quoted name
  // can be read from the same place.
  if (ZTFReadInteger(p, index)) {
    byName = false;
    return true;
  }
  byName = true;
  std::string bytes;
  ZTFReadQuotedString(p, bytes);
  const std::u16string name = ZTFToString(bytes, utf8);
  // Stays 0 when no name matches. With the same name at 1 and 3, the loop stops at 1.
  index = 0;
  const int count = Count(style, kind);
  for (int i = 0; i < count; ++i) {
    if (Name(style, kind, i) == name) {
      index = i;
      break;
    }
  }
  return true;
}

}  // namespace

std::string ZTFSaveTextStyleRef(const IZTFStyleNames& style, bool useStyleNames, Integer styleNo) {
  // The default number is written as 2147483647, the largest value ZTFReadInteger accepts, so it
  // reads back unchanged.
  return SaveRef(style, Kind::Text, useStyleNames && styleNo != ZTFDefaultTextStyleNo, styleNo);
}

std::string ZTFSaveParaStyleRef(const IZTFStyleNames& style, bool useStyleNames, Integer paraNo) {
  return SaveRef(style, Kind::Para, useStyleNames, paraNo);
}

bool ZTFReadTextStyle(const IZTFStyleNames& style, TZTFCursor& p, Integer& styleNo, bool& byName, bool utf8) {
  return ReadRef(style, Kind::Text, p, styleNo, byName, utf8);
}

bool ZTFReadParaStyle(const IZTFStyleNames& style, TZTFCursor& p, Integer& paraNo, bool& byName, bool utf8) {
  return ReadRef(style, Kind::Para, p, paraNo, byName, utf8);
}

}  // namespace zt
