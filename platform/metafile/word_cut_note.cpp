/*
 * Turns a cut-word note into comment data and back. Both directions share one layout: the
 * identifier in bytes 0 to 3, the side at 4, the whole flag at 5, the lengths at 6 and 8, the
 * characters from byte 10. The writer shortens long parts but does not check characters, while the
 * reader refuses data that break the layout, so the two must change together.
 */
#include "platform/metafile/word_cut_note.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr Byte kWordCutId[4] = {'Z', 'T', 'W', 'C'};
constexpr std::size_t kHeaderSize = sizeof kWordCutId + 6;

void AppendLength(std::vector<Byte>& data, std::size_t length) {
  data.push_back(static_cast<Byte>(length & 0xFF));
  data.push_back(static_cast<Byte>(length >> 8));
}

std::size_t LengthAt(std::span<const Byte> data, std::size_t at) {
  // The caller has made sure that both bytes exist.
  return static_cast<std::size_t>(data[at]) | static_cast<std::size_t>(data[at + 1]) << 8;
}

bool AllNoteCharacters(std::span<const Byte> part) {
  return std::all_of(part.begin(), part.end(), [](Byte b) { return IsWordCutCharacter(b); });
}

}  // namespace

std::vector<Byte> WordCutComment(const TWordCutNote& note) {
  const std::size_t drawn = std::min(note.Drawn.size(), WordCutLongestPart);
  const std::size_t rest = std::min(note.Rest.size(), WordCutLongestPart);
  // The drawn characters next to the break and the rest's nearest to it are the ones kept.
  const std::size_t drawnFrom = note.Side == TWordCutNote::wcsEnd ? note.Drawn.size() - drawn : 0;
  // With wcsEnd, 3000 drawn characters keep 952 to 2999 and the rest keeps its first 2048; with
  // wcsStart it is the other way round.
  const std::size_t restFrom = note.Side == TWordCutNote::wcsEnd ? 0 : note.Rest.size() - rest;
  std::vector<Byte> data(std::begin(kWordCutId), std::end(kWordCutId));
  data.push_back(note.Side);
  // A rest cut here is marked as not whole, whatever the caller said.
  data.push_back(note.RestWhole && rest == note.Rest.size() ? 1 : 0);
  AppendLength(data, drawn);
  AppendLength(data, rest);
  data.insert(data.end(), note.Drawn.begin() + static_cast<std::ptrdiff_t>(drawnFrom),
              note.Drawn.begin() + static_cast<std::ptrdiff_t>(drawnFrom + drawn));
  data.insert(data.end(), note.Rest.begin() + static_cast<std::ptrdiff_t>(restFrom),
              note.Rest.begin() + static_cast<std::ptrdiff_t>(restFrom + rest));
  return data;
}

std::optional<TWordCutNote> WordCutNoteOf(std::span<const Byte> commentData) {
  if (commentData.size() < kHeaderSize || std::memcmp(commentData.data(), kWordCutId, sizeof kWordCutId) != 0)
    return std::nullopt;
  const Byte side = commentData[4], whole = commentData[5];
  // Checked before the cast, so that Side holds one of its two values.
  if (side > TWordCutNote::wcsStart || whole > 1) return std::nullopt;
  const std::size_t drawn = LengthAt(commentData, 6), rest = LengthAt(commentData, 8);
  // The size must match exactly, which also keeps the two subspans below in range: parts of 5 and
  // 7 characters need 22 bytes.
  if (drawn > WordCutLongestPart || rest > WordCutLongestPart || commentData.size() != kHeaderSize + drawn + rest)
    return std::nullopt;
  const std::span<const Byte> drawnPart = commentData.subspan(kHeaderSize, drawn);
  const std::span<const Byte> restPart = commentData.subspan(kHeaderSize + drawn, rest);
  if (!AllNoteCharacters(drawnPart) || !AllNoteCharacters(restPart)) return std::nullopt;
  TWordCutNote note;
  note.Side = static_cast<TWordCutNote::TSide>(side);
  note.RestWhole = whole == 1;
  note.Drawn.assign(drawnPart.begin(), drawnPart.end());
  note.Rest.assign(restPart.begin(), restPart.end());
  return note;
}

}  // namespace platform
