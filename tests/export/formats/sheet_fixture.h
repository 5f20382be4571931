// Shared by the spreadsheet engine tests: engines set up for tests writing into a string, text
// items placed at page pixels or whole cells, a recording engine that lists the cells the
// layout makes, and little-endian readers for the binary sheets.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "export/formats/sheets/spreadsheet_engine.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"
#include "tests/export/formats/engine_fixture.h"

namespace ox_test {

// Lists every cell written, one line each: "row,column:text" (row with the page offset).
class CellRecorder : public ToxCustomSpreadSheetEngine {
 public:
  std::vector<std::string> cells;
  using ToxCustomSpreadSheetEngine::AddCellXF;
  using ToxCustomSpreadSheetEngine::AddFont;
  using ToxCustomSpreadSheetEngine::CreateTables;
  using ToxCustomSpreadSheetEngine::FreeTables;

 protected:
  void WriteCell(ToxTextItem&, Integer Row, Integer Column, const UnicodeString& Text, ToxCellType,
                 ToxHAlignment) override {
    cells.push_back(std::to_string(Row) + "," + std::to_string(Column) + ":" + platform::UTF16ToUTF8(Text));
  }
};

// Pixels, a page of width x height, the output into `stream`.
inline void PrepareSheetEngine(ToxCustomSpreadSheetEngine& engine, platform::TStream* stream = nullptr,
                               double width = 800, double height = 600) {
  PrepareEngine(engine, width, height);
  if (stream) {
    engine.Preferences().SetOutputToUserStream(true);
    engine.SetUserStream(stream);
  }
  engine.Preferences().AutoFormatCells = true;
  engine.Font().SetName("Arial");
  engine.Font().SetSize(10);
}

// A text item at page pixels, as a played metafile places it.
inline void SheetTextAt(ToxCustomSpreadSheetEngine& engine, double x, double y, const std::u16string& text,
                        ToxHAlignment alignment = haLeft) {
  auto item = std::make_shared<ToxTextItem>();
  item->X = x;
  item->Y = y;
  item->Lines.Add(text);
  item->Font.Assign(engine.Font());
  item->Alignment = alignment;
  engine.AddTextItem(std::move(item));
}

// A text item whose left edge lies at the start of the given cell.
inline void SheetTextAtCell(ToxCustomSpreadSheetEngine& engine, double column, double row, const std::u16string& text,
                            ToxHAlignment alignment = haLeft) {
  SheetTextAt(engine, column * engine.XFactor(), row * engine.YFactor(), text, alignment);
}

inline unsigned Word(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes.at(at)) | (static_cast<std::uint8_t>(bytes.at(at + 1)) << 8);
}

inline double Double(const std::string& bytes, std::size_t at) {
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<std::uint8_t>(bytes.at(at + static_cast<std::size_t>(i)));
  return std::bit_cast<double>(bits);
}

// The records of a binary sheet: opcode and body each.
struct SheetRecord {
  unsigned opcode;
  std::string body;
};

inline std::vector<SheetRecord> SheetRecords(const std::string& bytes) {
  std::vector<SheetRecord> records;
  for (std::size_t at = 0; at + 4 <= bytes.size();) {
    const unsigned opcode = Word(bytes, at), length = Word(bytes, at + 2);
    records.push_back({opcode, bytes.substr(at + 4, length)});
    at += 4 + length;
  }
  return records;
}

}  // namespace ox_test
