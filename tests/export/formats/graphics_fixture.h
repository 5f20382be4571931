// Shared by the page-image engine tests: an engine set up for tests (pixels, no dialog, no
// opening of the output), a temporary folder, and the pages of a run read back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/formats/graphics/graphics_engine.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"
#include "tests/support/temp_dir.h"

namespace ox_test {

using namespace ox;

// Pixels as the unit, pages of width x height pixels, no setup dialog, no shell.
inline void PrepareEngine(ToxCustomDocumentEngine& engine, double width = 250, double height = 120) {
  engine.Preferences().SetShowSetupDialog(false);
  engine.Preferences().SetOpenAfterCreate(false);
  engine.SetMeasurementUnit(muPixels);
  engine.SetReferencePoint(rpPage);
  engine.Page().SetPaperSize(ToxPaperSize::Custom);
  engine.Page().SetWidth(width);
  engine.Page().SetHeight(height);
  engine.Page().SetLeftMargin(0);
  engine.Page().SetRightMargin(0);
  engine.Page().SetTopMargin(0);
  engine.Page().SetBottomMargin(0);
}

// The output file names of the document, taken when it ends.
inline std::vector<std::string>& RecordOutputFiles(ToxCustomDocumentEngine& engine,
                                                   std::vector<std::string>& files) {
  engine.OnAfterEndDoc = [&engine, &files](platform::TObject*) { files = engine.OutputFileNames(); };
  return files;
}

inline std::string ReadFile(const std::string& path) {
  platform::TMemoryStream stream;
  stream.LoadFromFile(path);
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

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
