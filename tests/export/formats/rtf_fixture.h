// Shared by the RTF engine tests: an engine that writes into a memory stream, and a document
// run through it whose RTF is kept as bytes.
#pragma once

#include <functional>
#include <string>

#include "export/core/support/export_utils.h"
#include "export/formats/rtf/rtf_engine.h"
#include "tests/export/formats/engine_fixture.h"

namespace ox_test {

// Pages of 600 x 800 pixels without margins, the output into a memory stream.
struct RTFDocument {
  RTFDocument() {
    PrepareEngine(engine, 600, 800);
    engine.Preferences().SetOutputToUserStream(true);
    engine.SetUserStream(&stream);
  }

  // The RTF of a document of `pages` pages (`draw` is called on each after it starts).
  std::string Run(Integer pages, const std::function<void(Integer)>& draw) {
    RunPages(engine, pages, draw);
    return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
  }

  ToxRTFEngine engine;
  platform::TMemoryStream stream;
};

// Occurrences of `part` in `text`.
inline std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

}  // namespace ox_test
