// Golden-image comparison for tests that render into bitmaps.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/png_image.h"
#include "tests/support/source_paths.h"

namespace zt_test {

// Compares `shot` with the PNG `file`. With ZT_UPDATE_GOLDEN=1 in the environment the file is
// (re)written instead. Pixels may differ by up to 40 per channel (font smoothing); at most
// 0.2% of them may differ more.
inline void ExpectMatchesGoldenFile(const platform::TBitmap& shot, const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  const char* update = std::getenv("ZT_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    fs::create_directories(file.parent_path());
    platform::TPngImage png;
    png.Assign(shot);
    png.SaveToFile(file.string());
    return;
  }
  ASSERT_TRUE(fs::exists(file)) << file << " is missing; run with ZT_UPDATE_GOLDEN=1 to make it";
  platform::TPngImage png;
  png.LoadFromFile(file.string());
  const std::string name = file.filename().string();
  ASSERT_EQ(png.Width(), shot.Width()) << name;
  ASSERT_EQ(png.Height(), shot.Height()) << name;
  platform::Integer bad = 0;
  for (platform::Integer y = 0; y < shot.Height(); ++y) {
    for (platform::Integer x = 0; x < shot.Width(); ++x) {
      const std::uint32_t a = static_cast<std::uint32_t>(shot.GetPixel(x, y));
      const std::uint32_t b = png.Surface().GetPixel(x, y);
      for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > 40 || d < -40) {
          ++bad;
          break;
        }
      }
    }
  }
  EXPECT_LE(bad, shot.Width() * shot.Height() / 500) << name << ": " << bad << " pixels differ";
}

// tests/<folder>/golden/<name>.png (under the checkout's tests folder).
inline std::filesystem::path GoldenPath(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(zt::source_paths::SourceDir()) / "tests") / folder / "golden" / (name + ".png");
}

}  // namespace zt_test
