// Links found in plain text: web and ftp addresses, e-mail addresses and file paths, announced
// by the markers of LinkMarkers.
#pragma once

#include "export/core/engine_types.h"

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

}  // namespace ox
