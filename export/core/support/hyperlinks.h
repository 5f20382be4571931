// Links found in plain text: web and ftp addresses, e-mail addresses and file paths, announced
// by the markers of LinkMarkers.
#pragma once

#include <string_view>
#include <vector>

#include "export/core/engine_types.h"
#include "export/core/items/word_cut.h"

namespace ox {

// The next link of Text at or after Pos (1-based; 0 or less searches from the start). Each
// marker is looked for in Text from Pos up to, not including, its last character; the one
// whose link starts first wins. A web host, ftp or web scheme starts its link; an at sign
// followed by a dot is an e-mail address that starts at the letters, digits, "-", "." and "_"
// before it; ":\" is a file path that starts at the drive letter before it and ends where
// FindPathEnd says (at the first blank when the path has no extension). An at sign without a
// dot after it, and a drive separator whose letter lies before Pos, announce nothing.
// Found: Pos becomes the link's first character and Link its text, which runs to the first
// character that is not a letter, digit or one of % & + - . / : = ? _ @. Not found: Pos stays
// and Link is empty. A link never starts before Pos.
void ExtractHyperlink(const UnicodeString& Text, Integer& Pos, UnicodeString& Link);

// A link of a line of text, as every engine writes it.
struct ToxTextLink {
  std::size_t Start = 0;   // of its characters in the text (0-based)
  std::size_t Length = 0;
  // Where it leads: an http:, https:, ftp:, mailto: or file: link as it stands, an e-mail
  // address after "mailto:", anything else (a web host, javascript:...) after "http://"; a file
  // path as it stands.
  UnicodeString Address;
  bool IsFilePath = false;  // "C:\dir\f.txt"
};

// Whether a link's text is a file path: a drive letter, ":" and "\".
bool IsFilePathLink(std::u16string_view Link);

// The address of a link's text (as ToxTextLink::Address).
UnicodeString LinkAddress(std::u16string_view Link);

// Every link of Text in order (ExtractHyperlink from the end of the one before), without the
// full stop, colon, question mark or "&" that ends a sentence after it; a link that is only
// its marker ("www.", "http://") is none.
std::vector<ToxTextLink> FindTextLinks(std::u16string_view Text);

// The links of a line (Text) whose first or last word a line break cuts (none: as above): found
// in the text with the rest of its word on either side, so that each line's piece of an address
// leads to the whole address. A link that may begin or go on in characters the cut does not
// hold (a rest that is not whole) is none.
std::vector<ToxTextLink> FindTextLinks(std::u16string_view Text, const ToxWordCut* Cut);

}  // namespace ox
