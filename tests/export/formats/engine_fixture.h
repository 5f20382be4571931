// Shared by the export engine tests: an engine set up for tests (pixels, no dialog, no opening
// of the output), the output files of a run and their bytes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "export/core/engine/document_engine.h"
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

// One document of `pages` pages: `draw` is called on each, with its number, after it starts.
inline void RunPages(ToxCustomDocumentEngine& engine, Integer pages, const std::function<void(Integer)>& draw) {
  engine.BeginDoc();
  for (Integer page = 1; page <= pages; ++page) {
    if (page > 1) engine.NewPage();
    draw(page);
  }
  engine.EndDoc();
}

inline std::string ReadFile(const std::string& path) {
  platform::TMemoryStream stream;
  stream.LoadFromFile(path);
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

}  // namespace ox_test
