// Plays a Windows metafile's records onto a device context, and turns a Windows metafile into
// an enhanced metafile by playing it onto the recording context.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/metafile/wmf_reader.h"

namespace platform {

// Plays every record of a sound metafile (TWmfReader::Ok) onto `dc`. With `fixedMapping` the
// map mode and the viewport are the caller's: SETMAPMODE and the viewport records are passed
// over, while the window records apply. Objects the metafile leaves undeleted are deleted at
// the end. False when a record's parameters do not fit its size (playback stops there).
bool PlayWmfRecords(HDC dc, const TWmfReader& reader, bool fixedMapping);

// The Windows metafile (from its 18-byte header on; a placeable header in front is skipped) as
// an EMF, mapped as `picture` says:
// - MM_ISOTROPIC, MM_ANISOTROPIC (and unknown modes): xExt x yExt (0.01 mm; negative values
//   are a suggested size and count the same) is the frame; the metafile's window is stretched
//   onto it (keeping its proportions for MM_ISOTROPIC). Without extents the window extent counts
//   as pixels.
// - MM_TEXT: the extents are pixels; the metric modes: the metafile's own units, the frame is
//   what was drawn.
// Nothing when the metafile is malformed.
std::optional<std::vector<Byte>> WmfToEmf(std::span<const Byte> wmf, const METAFILEPICT& picture);

}  // namespace platform
