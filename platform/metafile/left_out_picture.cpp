/*
 * Builds and recognises the comment data that marks a left-out picture: four identifying bytes,
 * then the reason's text up to the end of the data, with no length field or terminator.
 */
#include "platform/metafile/left_out_picture.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// "ZTLO"; GDI's public comments start with "GDIC" and EMF+ records with "EMF+".
constexpr Byte kLeftOutPictureId[4] = {'Z', 'T', 'L', 'O'};
constexpr std::size_t kLongestReason = 512;

}  // namespace

std::vector<Byte> LeftOutPictureComment(std::string_view reason) {
  reason = reason.substr(0, kLongestReason);
  std::vector<Byte> data(std::begin(kLeftOutPictureId), std::end(kLeftOutPictureId));
  data.insert(data.end(), reason.begin(), reason.end());
  return data;
}

std::optional<std::string> LeftOutPictureReason(std::span<const Byte> commentData) {
  // The size test comes first so that memcmp does not read past shorter data.
  if (commentData.size() < sizeof kLeftOutPictureId ||
      std::memcmp(commentData.data(), kLeftOutPictureId, sizeof kLeftOutPictureId) != 0)
    return std::nullopt;
  // Data of exactly four bytes is still a note, with an empty reason rather than nullopt.
  const std::span<const Byte> text = commentData.subspan(sizeof kLeftOutPictureId);
  const std::size_t length = std::min(text.size(), kLongestReason);
  return std::string(reinterpret_cast<const char*>(text.data()), length);
}

}  // namespace platform
