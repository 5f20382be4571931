// Routines the engine base and several writers share: unit factors, text reversal and
// justification, path names, and the engine's exception classes.
#pragma once

#include <string>
#include <string_view>

#include "export/core/engine_types.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/exceptions.h"

namespace ox {

// "File could not be created!\r\n\r\nPossible cause: It could be in use by some other application"
class EFileCreateError : public platform::Exception {
 public:
  EFileCreateError();
  // The same error with a message that names the file's kind.
  explicit EFileCreateError(const std::string& Message) : platform::Exception(Message) {}
};

// "Invalid Page Number"
class EInvalidPageNumber : public platform::Exception {
 public:
  EInvalidPageNumber() : platform::Exception("Invalid Page Number") {}
};

// Pages to export that select no page of the document (the message names them).
class EPagesToRenderError : public platform::Exception {
 public:
  explicit EPagesToRenderError(const std::string& Message) : platform::Exception(Message) {}
};

// "Not a valid Engine State identifier"
class EInvalidEngineState : public platform::Exception {
 public:
  EInvalidEngineState() : platform::Exception("Not a valid Engine State identifier") {}
};

// "Unknown Graphics format"
class EUnsupportedGraphics : public platform::Exception {
 public:
  EUnsupportedGraphics() : platform::Exception("Unknown Graphics format") {}
};

// Screen pixels per unit (ScreenPixelsPerPoint times 72, 2.83464, 1 or 0.05; 1 for pixels).
double GetConversionFactor(ToxUnitType Unit);

// The UTF-16 units of Text in reverse order.
UnicodeString ReverseText(const UnicodeString& Text);

// The line padded with blanks to fill Width screen pixels in Font: between its words, the
// later gaps getting the larger share, or between its characters when it has one word. A
// line already too wide, and an empty one, stay as they are.
UnicodeString JustifyText(const UnicodeString& Text, platform::TFont& Font, double Width);

// The file name after the last path separator ("/" or "\"); the whole Path when it has none.
std::string StripPath(const std::string& Path);

// Data without one final CR LF pair.
std::string TrimTrailingCRLF(std::string_view Data);
std::u16string_view TrimTrailingCRLF(std::u16string_view Text);

// The two-character groups in reverse order ("A1B2C3" gives "C3B2A1"); an odd-length text
// loses its first character.
std::string ReverseHexPairs(std::string_view Hex);

// The 1-based position just past a file path in Text: after the last backslash, the first
// blank, double quote, asterisk, question mark or vertical bar that follows the first full
// stop; length + 1 when none follows. 0 when there is no backslash or no full stop after it,
// 1 for an empty Text.
Integer FindPathEnd(const UnicodeString& Text);

// The top-left corner of a background picture of PictureWidth x PictureHeight on a page of
// Width x Height by its display type: centred or at the far edge along each axis the type names,
// else at 0 (a tiled picture starts at 0, 0).
ToxPoint BackgroundImageOrigin(ToxBackgroundDisplayType Type, double Width, double Height, double PictureWidth,
                               double PictureHeight);

}  // namespace ox
