#include "export/core/engine/text_room.h"

#include <algorithm>
#include <utility>

#include "export/core/support/font_services.h"
#include "platform/rtl/unicode_props.h"

namespace ox {
namespace {

// A piece never ends after a no-break space (U+00A0, U+2007, U+202F): it holds its words together.
bool PartsAfter(char16_t c) {
  return c <= u' ' || (c >= u'\u2000' && c <= u'\u200A' && c != u'\u2007') || c == u'\u3000';
}

platform::Cardinal RoomCodePage(const TTextRoom& room) {
  const platform::Cardinal page = platform::ResolveCodePage(room.CodePage);
  return platform::IsValidCodePage(page) ? page : platform::GetACP();
}

// The bytes one grapheme cluster takes in `page`; `scratch` holds them.
std::size_t ClusterBytes(std::u16string_view cluster, platform::Cardinal page, std::string& scratch) {
  if (cluster.size() == 1 && cluster[0] < 0x80) return 1;  // ASCII is one byte in every code page
  scratch.clear();
  platform::WideToMultiByte(page, cluster, scratch);
  return scratch.size();
}

// Where the pieces of Text end, each within Room bytes of `page`. A piece parted after a blank
// walks its last word again for the next piece: at most the room's worth of characters a piece,
// and a piece with the next one takes more than the room, so the walk stays linear.
std::vector<std::size_t> PieceEnds(std::u16string_view text, std::size_t room, platform::Cardinal page) {
  std::vector<std::size_t> ends;
  std::string scratch;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t used = 0, at = start, afterBlank = start;
    bool words = false;  // the piece holds more than blanks before `at`
    while (at < text.size()) {
      const std::size_t next = platform::GraphemeBoundaryAfter(text, at);
      const std::size_t bytes = ClusterBytes(text.substr(at, next - at), page, scratch);
      if (at > start && used + bytes > room) break;
      used += bytes;
      if (!PartsAfter(text[at]))
        words = true;
      else if (words)
        afterBlank = next;
      at = next;
    }
    const std::size_t end = at < text.size() && afterBlank > start ? afterBlank : at;
    ends.push_back(end);
    start = end;
  }
  return ends;
}

bool HoldsWideCharacter(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return c > 255; });
}

ToxAdvances Slice(const ToxAdvances& advances, std::size_t from, std::size_t to) {
  ToxAdvances slice;
  slice.append(to - from, [&](std::size_t i) { return advances[from + i]; });
  return slice;
}

// A piece of Item's text: its look and place on the line, the text [from, to) and its advances.
std::shared_ptr<ToxTextItem> Piece(const ToxTextItem& item, std::u16string_view text, std::size_t from,
                                   std::size_t to) {
  auto piece = std::make_shared<ToxTextItem>();
  piece->X = item.X;
  piece->Y = item.Y;
  piece->HorizontalScale = item.HorizontalScale;
  piece->Lines.Add(UnicodeString(text.substr(from, to - from)));
  piece->Font.Assign(item.Font);
  piece->Brush.Assign(item.Brush);
  piece->TextEffects.Assign(item.TextEffects);
  piece->SetIsClipRect(item.IsClipRect());
  piece->ClipRect = item.ClipRect;
  if (item.CharSpaceArray.size() >= text.size()) piece->CharSpaceArray = Slice(item.CharSpaceArray, from, to);
  piece->RotationAngle = item.RotationAngle;
  piece->Alignment = haLeft;
  piece->BiDiMode = item.BiDiMode;
  piece->IsFromMetafile = item.IsFromMetafile;
  piece->IsWideString = HoldsWideCharacter(text.substr(from, to - from));
  return piece;
}

}  // namespace

std::size_t RoomBytes(std::u16string_view Text, const TTextRoom& Room) {
  std::string bytes;
  platform::WideToMultiByte(RoomCodePage(Room), Text, bytes);
  return bytes.size();
}

double DrawnWidth(ToxTextItem& Item, std::u16string_view Text, std::size_t From, std::size_t To) {
  if (Item.IsFromMetafile && Item.CharSpaceArray.size() >= Text.size()) {
    double width = 0;
    for (std::size_t i = From; i < To; ++i) width += Item.CharSpaceArray[i];
    return width;
  }
  return GetTextExtent(Text.substr(From, To - From), Item.Font).cx * Item.HorizontalScale;
}

std::vector<std::shared_ptr<ToxTextItem>> PartToRoom(ToxTextItem& Item, const TTextRoom& Room) {
  if (Room.Bytes == std::string::npos || Item.Lines.Count() != 1) return {};
  const UnicodeString text = Item.Lines.Get(0);
  if (RoomBytes(text, Room) <= Room.Bytes) return {};
  const std::vector<std::size_t> ends = PieceEnds(text, Room.Bytes, RoomCodePage(Room));
  if (ends.size() < 2) return {};

  std::vector<std::shared_ptr<ToxTextItem>> pieces;
  pieces.reserve(ends.size() - 1);
  double x = Item.X;
  for (std::size_t k = 0, from = 0; k < ends.size(); from = ends[k++]) {
    if (k > 0) {
      pieces.push_back(Piece(Item, text, from, ends[k]));
      pieces.back()->X = x;
    }
    x += std::max(DrawnWidth(Item, text, from, ends[k]), 1.0);
  }
  ToxTextItem& last = *pieces.back();
  last.Alignment = Item.Alignment;
  if (Item.WordCut) {
    last.WordCut = std::make_unique<ToxWordCut>();
    std::swap(last.WordCut->After, Item.WordCut->After);
    std::swap(last.WordCut->AfterWhole, Item.WordCut->AfterWhole);
  }

  Item.Lines.Put(0, text.substr(0, ends.front()));
  const bool advances = Item.CharSpaceArray.size() >= text.size();
  Item.CharSpaceArray = advances ? Slice(Item.CharSpaceArray, 0, ends.front()) : ToxAdvances();
  Item.Alignment = haLeft;
  Item.IsWideString = HoldsWideCharacter(Item.Lines.Get(0));
  return pieces;
}

}  // namespace ox
