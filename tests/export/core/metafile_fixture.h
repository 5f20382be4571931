// Shared by the metafile processor tests: an engine that only keeps items (page origin, pixel
// units) with an open document, a writer for the metafile under test, and the items its
// records became, one dump line each (the final EOF item left out).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "export/core/engine/document_engine.h"
#include "platform/metafile/emf_writer.h"
#include "tests/export/core/item_dump.h"

namespace ox_test {

class TItemEngine : public ox::ToxCustomDocumentEngine {
 public:
  TItemEngine() {
    Preferences().SetShowSetupDialog(false);
    SetMeasurementUnit(ox::muPixels);
    SetReferencePoint(ox::rpPage);
  }
  void SetSortText(bool sort) { sortTextItems_ = sort; }
  void SetCapabilities(ox::ToxCapabilities value) { capabilities_ = value; }
};

class MetafileTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.BeginDoc(); }

  // The writer's metafile through a processor at (x, y); the items of the page without the
  // final EOF.
  std::vector<std::string> Play(double x = 0, double y = 0) {
    bytes = w.Close();
    ox::ToxMetafileProcessor processor(engine);
    processor.CombineCharsToSentence = true;
    processor.Execute(bytes, x, y);
    warnings = processor.Warnings();
    std::vector<std::string> lines = DumpPage(engine);
    if (!lines.empty() && lines.back() == "EOF") lines.pop_back();
    return lines;
  }
  // The metafile `bytes` with its STRETCHBLT records made records of `type` of the same layout
  // (ALPHABLEND, TRANSPARENTBLT), which the writer does not write.
  static void RetypeStretchBlts(std::vector<platform::Byte>& bytes, std::uint32_t type) {
    for (std::size_t at = 0; at + 8 <= bytes.size();) {
      std::uint32_t kind, size;
      std::memcpy(&kind, bytes.data() + at, 4);
      std::memcpy(&size, bytes.data() + at + 4, 4);
      if (kind == platform::EMR_STRETCHBLT) std::memcpy(bytes.data() + at, &type, 4);
      if (size < 8) break;
      at += size;
    }
  }
  ox::ToxItemList& Items() { return engine.Band(ox::btContent)->DocumentItems; }
  platform::TGraphic* Picture(ox::Integer index) { return engine.GetImageResource(index); }

  static platform::LOGFONTW Font(const char16_t* face, std::int32_t height, std::int32_t weight = 400) {
    platform::LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    std::memcpy(font.lfFaceName, face, std::char_traits<char16_t>::length(face) * 2);
    return font;
  }

  TItemEngine engine;
  platform::TEmfWriter w;
  std::vector<platform::Byte> bytes;
  ox::ToxMetafileWarnings warnings;
};

}  // namespace ox_test
