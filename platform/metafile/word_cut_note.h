// A soft line break that cuts a word, as a page's painter says it in a recording: a GDI comment
// of this system's, which other readers pass over. A page's text reaches a reader of the
// recording as one run per piece of a line, so a word that a line break cuts (a long web
// address) reaches it in pieces; the note gives a piece the rest of its word. The player hands
// it on to the context it plays onto, as it does the left-out picture note.
//
// What holds:
// - A note's characters are U+0021 .. U+007E only (those web addresses are written in), at most
//   WordCutLongestPart of them a part. A rest that the word does not end with (it goes on with
//   another character, or is longer) is said not to be whole.
// - Reading checks the identifier, the side, both lengths against the data and every character;
//   anything else is no note.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/rtl/types.h"

namespace platform {

inline constexpr std::size_t WordCutLongestPart = 2048;

// Whether a character may stand in a note.
inline bool IsWordCutCharacter(char16_t c) { return c >= 0x21 && c <= 0x7E; }

struct TWordCutNote {
  // The text the note is about: the text drawn last, whose end the break cuts, or the text drawn
  // next, whose start it cuts.
  enum TSide : Byte { wcsEnd = 0, wcsStart = 1 };
  TSide Side = wcsEnd;
  // The word's characters at that end of that text, in reading order.
  std::string Drawn;
  // The word's characters on the other side of the break, in reading order: after it for
  // wcsEnd, before it for wcsStart.
  std::string Rest;
  // Rest reaches the word's other end; otherwise the word goes on past what the note holds.
  bool RestWhole = true;
};

// The comment's data: the identifier "ZTWC", the side, the whole flag, the two lengths (16 bits
// each, little-endian), then the drawn characters and the rest. A part longer than
// WordCutLongestPart is cut to it (a cut rest is not whole); the caller gives only note
// characters.
std::vector<Byte> WordCutComment(const TWordCutNote& note);
// The note, when a comment's data are one.
std::optional<TWordCutNote> WordCutNoteOf(std::span<const Byte> commentData);

}  // namespace platform
