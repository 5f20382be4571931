// Shared by the page-image engine tests: the engine helpers and the pages of a run read back.
#pragma once

#include <memory>
#include <string>

#include "export/formats/graphics/graphics_engine.h"
#include "platform/graphics/bitmap.h"
#include "tests/export/formats/engine_fixture.h"

namespace ox_test {

inline std::unique_ptr<platform::TBitmap> LoadBitmap(const std::string& path) {
  auto bitmap = std::make_unique<platform::TBitmap>();
  bitmap->LoadFromFile(path);
  return bitmap;
}

inline std::uint32_t LittleEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(bytes.at(at + static_cast<std::size_t>(i)));
  return v;
}

}  // namespace ox_test
