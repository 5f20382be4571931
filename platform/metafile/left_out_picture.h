// A metafile's own word that a picture was left out of it while it was recorded: a GDI comment
// of this system's, which other readers pass over. The recorder writes one in place of a bitmap
// whose bits it cannot keep, the player hands it on to the context it plays onto (so it stays
// with a page played into another recording), and the export's metafile processor reports it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/types.h"

namespace platform {

// The comment's data: an identifier of four bytes, then why the picture was left out (UTF-8).
std::vector<Byte> LeftOutPictureComment(std::string_view reason);
// Why, when a comment's data is such a note; a reason longer than a note ever holds is cut.
std::optional<std::string> LeftOutPictureReason(std::span<const Byte> commentData);

}  // namespace platform
