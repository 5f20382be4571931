// Hexadecimal blocks of the native format: two upper-case digits a byte (four a UTF-16 code
// unit for Unicode blocks), most significant digit first. Readers accept either case.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/zt_memory_stream.h"

namespace zt {

std::string ZTFStringToHex(std::string_view bytes);
// The whole content of the stream, from offset 0 whatever its position.
std::string ZTFSaveStreamToHex(platform::TCustomMemoryStream& stream);
std::string ZTFUnicodeToHex(std::u16string_view s);

// Odd length: False, the stream unchanged. Otherwise the stream's size becomes half the length
// and the pairs are decoded from offset 0; False when any digit is not hexadecimal (that pair
// decodes as 0). The position is not moved.
bool ZTFHexToStream(std::string_view hex, TZTMemoryStream& stream);
// Decodes into dest, which holds hex.size() / 2 bytes; False for an odd length (nothing
// written) or a digit that is not hexadecimal (that pair decodes as 0).
bool ZTFHexToBytes(std::string_view hex, unsigned char* dest);
// The decoded bytes; empty for an odd length or a digit that is not hexadecimal.
std::string ZTFHexToString(std::string_view hex);
// The decoded code units; empty when the length is not a multiple of 4 or a digit is not
// hexadecimal.
std::u16string ZTFHexToUnicode(std::string_view hex);

// A new stream holding `bytes`, positioned at 0.
std::unique_ptr<TZTMemoryStream> CreateMemoryStreamFromString(std::string_view bytes);

}  // namespace zt
