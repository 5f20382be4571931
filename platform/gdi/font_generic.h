// The CSS generic family ("serif", "sans-serif" or "monospace") of the installed face that a
// LOGFONT face name draws with, for documents that name a face a reader may lack: the reader
// then falls back to a face of the same kind instead of its default.
#pragma once

#include <string_view>

namespace platform {

// Fixed-pitch faces are "monospace", faces with serifs (by their PANOSE class) "serif", every
// other face (sans-serif, script, decorative, or no font installed) "sans-serif".
const char* GenericFontFamily(std::u16string_view faceName);

}  // namespace platform
