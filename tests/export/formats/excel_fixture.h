// Shared by the Excel engine tests: a workbook exported into a string, its "Book" stream and
// records.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "export/formats/sheets/excel_objects.h"
#include "tests/export/formats/sheet_fixture.h"

namespace ox_test {

inline std::uint32_t Long(const std::string& s, std::size_t at) { return Word(s, at) | (Word(s, at + 2) << 16); }

// The "Book" stream of a compound file written by the engine (it starts at sector 0).
inline std::string BookOf(const std::string& file) {
  const std::size_t dir = 512u * (Long(file, 48) + 1);
  return file.substr(512, Long(file, dir + 128 + 120));
}

struct Workbook {
  std::string file, book;
  std::vector<SheetRecord> records;
  std::vector<SheetRecord> Of(unsigned opcode) const {
    std::vector<SheetRecord> out;
    for (const SheetRecord& r : records)
      if (r.opcode == opcode) out.push_back(r);
    return out;
  }
};

inline Workbook Export(Integer pages, const std::function<void(ToxExcelEngine&, Integer)>& draw,
                       const std::function<void(ToxExcelEngine&)>& setup = {}) {
  ToxExcelEngine engine;
  platform::TStringStream out;
  PrepareSheetEngine(engine, &out);
  if (setup) setup(engine);
  RunPages(engine, pages, [&](Integer page) { draw(engine, page); });
  Workbook w;
  w.file = out.DataString();
  w.book = BookOf(w.file);
  w.records = SheetRecords(w.book);
  return w;
}

}  // namespace ox_test
