// What the ink of a code of the Symbol font looks like when the installed Symbol face (fonts-wine's)
// draws it: its width over its height, and its height over the em, each within a range. A
// bullet is about as wide as high, an infinity sign about 1.6 times wider, a degree sign small,
// a copyright sign as tall as a capital. Each code's meaning is the character a reader without
// that face is given.
#pragma once

#include <cstdint>
#include <string>

namespace zt_test {

struct TSymbolShape {
  char16_t code;        // the Symbol font's byte code
  const char* meaning;  // UTF-8
  const char* name;
  double minAspect, maxAspect, minHeight, maxHeight;
};

inline constexpr TSymbolShape kSymbolShapes[] = {
    {0xB7, "\xE2\x80\xA2", "bullet", 0.85, 1.2, 0.3, 0.42},
    {0xA5, "\xE2\x88\x9E", "infinity", 1.45, 1.75, 0.36, 0.48},
    {0xB0, "\xC2\xB0", "degree", 0.85, 1.2, 0.24, 0.36},
    {0xAE, "\xE2\x86\x92", "right arrow", 1.6, 1.9, 0.45, 0.58},
    {0xA3, "\xE2\x89\xA4", "less or equal", 0.7, 0.92, 0.55, 0.67},
    {0xD3, "\xC2\xA9", "copyright", 0.92, 1.1, 0.64, 0.76},
    {u'a', "\xCE\xB1", "alpha", 1.08, 1.3, 0.42, 0.52},
    {u'W', "\xCE\xA9", "Omega", 0.95, 1.13, 0.62, 0.74},
};

// An ink box's shape against the code's: a message for each way it misses, empty when it fits.
inline std::string SymbolShapeMisses(const TSymbolShape& shape, int width, int height, double em) {
  if (width <= 0 || height <= 0) return std::string(shape.name) + ": no ink";
  const double aspect = static_cast<double>(width) / height, size = height / em;
  std::string misses;
  if (aspect < shape.minAspect || aspect > shape.maxAspect)
    misses += std::string(shape.name) + ": width/height " + std::to_string(aspect) + " ";
  if (size < shape.minHeight || size > shape.maxHeight)
    misses += std::string(shape.name) + ": height/em " + std::to_string(size) + " ";
  return misses;
}

}  // namespace zt_test
