// Shared by the plain-text engine tests: an engine with a pinned default font (Courier New, the
// installed Liberation Mono) on a page of a whole number of grid cells, helpers that place text
// by cell, and the output split into lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "export/core/support/font_services.h"
#include "tests/export/core/pinned_cell.h"
#include "export/formats/text/text_engine.h"
#include "tests/export/formats/engine_fixture.h"

namespace ox_test {

// The engine on a page of `columns` x `rows` cells, the pinned font as default and drawing
// font.
inline void PrepareTextEngine(ToxTextEngine& engine, Integer columns, Integer rows) {
  const platform::TSize cell = PinnedCell();
  PrepareEngine(engine, columns * cell.cx, rows * cell.cy);
  for (platform::TFont* font : {&engine.DefaultFont(), &engine.Font()}) {
    font->SetName("Courier New");
    font->SetSize(10);
  }
}

// Places text at a position given in cells (fractions allowed) through TextOut, which keeps
// to the page.
inline void TextAtCell(ToxTextEngine& engine, double column, double row, const std::u16string& text) {
  const platform::TSize cell = PinnedCell();
  engine.TextOut(column * cell.cx, row * cell.cy, text);
}

// Adds a text item at page pixels directly, as a played metafile may place it (off the page
// too), in the engine's font or that font at `size` points.
inline void TextItemAt(ToxTextEngine& engine, double x, double y, const std::u16string& text, Integer size = 0) {
  auto item = std::make_shared<ToxTextItem>();
  item->X = x;
  item->Y = y;
  item->Lines.Add(text);
  item->Font.Assign(engine.Font());
  if (size > 0) item->Font.SetSize(size);
  engine.AddTextItem(std::move(item));
}

// The bytes split at CR LF (a last piece without CR LF is kept as it is).
inline std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

}  // namespace ox_test
