// The layout record of the native format: margins and text widths of the document area and
// whether the saved part begins or ends inside a paragraph (page saves).
#pragma once

#include <string_view>

#include "foundation/styles/style_types.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/types.h"

namespace zt {

inline constexpr const char* errInvalidZTFFormat = "Invalid ZTF format";

class TZTLayoutInfo {
 public:
  bool Loaded = false;
  platform::Integer LeftMargin = 0;
  platform::Integer RightMargin = 0;
  platform::Integer TopMargin = 0;
  platform::Integer BottomMargin = 0;
  platform::Integer MinTextWidth = 0;
  platform::Integer MaxTextWidth = 0;
  TZTBiDiMode BiDiMode = ztbdUnspecified;
  platform::Integer LastParaAborted = 0;
  platform::Integer FirstParaAborted = 0;
  platform::Integer FirstMarkerListNo = -1;
  platform::Integer FirstMarkerLevel = 0;

  // Little-endian 32-bit fields: (total length when includeSize), page-info flag (1 with
  // onlyPageInfo), length of the rest, the 25 bytes of margins, widths and direction (not with
  // onlyPageInfo), the 16 bytes of the aborted-paragraph block (only when a paragraph is cut).
  void SaveToStream(platform::TStream& stream, bool includeSize, bool onlyPageInfo) const;
  // The same without the total length, as one hex line ended by CR LF.
  void SaveTextToStream(platform::TStream& stream, bool onlyPageInfo) const;
  // Reads what SaveToStream wrote and sets Loaded. EZentrovaError "Invalid ZTF format" when a
  // length is negative or runs past the stream, or when the flag is 0 and fewer than 25 bytes
  // follow. Unknown trailing bytes inside the record are skipped.
  void LoadFromStream(platform::TStream& stream, bool includeSize);
  // The record from its hex line (without the total length); EZentrovaError on bad hex.
  void LoadText(std::string_view line);
  // The record from its raw bytes (without the total length).
  void LoadBinary(std::string_view line);
};

}  // namespace zt
