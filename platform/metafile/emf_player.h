// Plays an enhanced metafile onto any device context: every record through the checked views,
// the picture frame placed on a rectangle of the context, the context's state as it was after.
#pragma once

#include <span>

#include "platform/gdi/gdi_types.h"
#include "platform/rtl/types.h"

namespace platform {

// Draws the metafile so that its frame (rclFrame) fills `rect` (logical units of `dc`). The
// context's state is saved before and restored after; the objects the metafile creates are
// deleted at the end. False for a null context, handle or rectangle, and when a record is
// malformed (playback stops there; what was drawn before stays).
bool PlayEnhMetaFile(HDC dc, HENHMETAFILE emf, const TRect* rect);
// The same over the bytes of a metafile (checked first; nothing is drawn when the header or
// the record chain is unsound).
bool PlayEnhMetaFileBytes(HDC dc, std::span<const Byte> bytes, const TRect& rect);

}  // namespace platform
