// The picture in component streams: the binary property "Data" holds the picture's class name
// (a length byte and the name; an empty name for no picture) followed by the picture in its
// class's stream form: a bitmap or JPEG image as a 4-byte size and its file bytes, a metafile
// as a 4-byte size that counts itself and its bytes, other classes as their file bytes.
#pragma once

#include "platform/classes/class_info.h"
#include "platform/graphics/picture.h"
#include "platform/rtl/streams.h"

namespace platform {

void WritePictureData(TStream& stream, const TPicture& picture);
// Replaces the picture's graphic; a class name that is not registered leaves no graphic.
// EReadError for sizes beyond the data; the picture class's errors for bad picture bytes (the
// picture keeps its graphic then).
void ReadPictureData(TStream& stream, TPicture& picture);

// The class information of TPicture for published picture properties (Object(..., &info)):
// the "Data" property, written when the picture holds a graphic.
const TClassInfo& PictureClassInfo();

}  // namespace platform
