// The room one text item has in a cell: a label of a sheet format holds so many bytes in its
// code page. A text item longer than that is parted into items that each fit, one a cell, so
// that the cells together keep every character.
//
// What holds:
// - The bytes of a text are those of the room's code page; a character the page lacks takes
//   its default character's (RoomBytes).
// - PartToRoom parts a text that takes more than the room: a piece ends after the last blank
//   that fits, when something other than blanks comes before it in the piece (a no-break space
//   is no place to part), else after the last whole character that fits (never inside a
//   surrogate pair or a grapheme cluster; a character alone larger than the room is a piece of
//   its own). The pieces in order are the text, and each piece with the whole next one takes
//   more than the room, so joining them again parts them where they were.
// - Each piece lies where the page drew its first character: the item's advances when it has
//   them, else its font's measure of the pieces before it. A piece drawn no wider than a pixel
//   puts the next a pixel further right, so that no two pieces share a place on the page.
// - The first piece keeps the word cut before the item, the last the cut after it and the
//   item's alignment; the others are left aligned (their text runs on into the next).
// - The time is linear in the text's length.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "export/core/items/page_items.h"
#include "platform/rtl/codepage.h"

namespace ox {

// The room of one text item: at most Bytes bytes in code page CodePage.
struct TTextRoom {
  platform::Cardinal CodePage = platform::CP_ACP;
  std::size_t Bytes = std::string::npos;  // npos: no bound
};

std::size_t RoomBytes(std::u16string_view Text, const TTextRoom& Room);

// How wide the page drew Text[From, To) of Item: the sum of their advances when the item's
// come from a metafile and cover Text, else the stretch measured in the item's font.
double DrawnWidth(ToxTextItem& Item, std::u16string_view Text, std::size_t From, std::size_t To);

// Item, a one-line text item, keeps the first piece of its text; the items of the other pieces
// are returned in order. Nothing changes, and nothing is returned, when the text fits.
std::vector<std::shared_ptr<ToxTextItem>> PartToRoom(ToxTextItem& Item, const TTextRoom& Room);

}  // namespace ox
