// Shared by the table tests: a style sheet whose characters advance 10 pixels and whose lines
// are 16 pixels high, a formatted root document without margins that holds tables, builders of
// small grids and a one-line-per-row dump of a grid.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/table_item.h"
#include "tests/editor/editor_test_support.h"
#include "tests/layout/formatted_data_test_support.h"

namespace zt::table_test {

// Fixed advances (10 pixels a character) and fixed line metrics: ascent 12, descent 4.
class TFixedLineGI : public edit_test::TFixedAdvanceGI {
 public:
  static constexpr Integer kAscent = 12, kDescent = 4;
  bool GetTextMetrics(TCanvas* canvas, platform::TEXTMETRICW& tm) override {
    const bool ok = TFixedAdvanceGI::GetTextMetrics(canvas, tm);
    tm.tmAscent = kAscent;
    tm.tmDescent = kDescent;
    tm.tmHeight = kAscent + kDescent;
    tm.tmInternalLeading = 0;
    tm.tmExternalLeading = 0;
    return ok;
  }
  void GetTextExtentPoint32_W(TCanvas* canvas, const char16_t* str, Integer length, TSize& size) override {
    TFixedAdvanceGI::GetTextExtentPoint32_W(canvas, str, length, size);
    size.cy = kAscent + kDescent;
  }
  void GetTextExtentPoint32_(TCanvas* canvas, const char16_t* str, Integer length, TSize& size) override {
    TFixedAdvanceGI::GetTextExtentPoint32_(canvas, str, length, size);
    size.cy = kAscent + kDescent;
  }
  void GetTextExtentPoint32_A(TCanvas* canvas, const char* str, Integer length, TSize& size) override {
    TFixedAdvanceGI::GetTextExtentPoint32_A(canvas, str, length, size);
    size.cy = kAscent + kDescent;
  }
};

// Base's measurements, counting the calls that measure text holding `word`.
template <class Base>
class TWordCountingGI : public Base {
 public:
  std::u16string word;
  int calls = 0;
  void Count(const char16_t* str, Integer length) {
    if (!word.empty() &&
        std::u16string_view(str, static_cast<std::size_t>(length)).find(word) != std::u16string_view::npos)
      ++calls;
  }
  void GetTextExtentPoint32_W(TCanvas* canvas, const char16_t* str, Integer length, TSize& size) override {
    Count(str, length);
    Base::GetTextExtentPoint32_W(canvas, str, length, size);
  }
  void GetTextExtentPoint32_(TCanvas* canvas, const char16_t* str, Integer length, TSize& size) override {
    Count(str, length);
    Base::GetTextExtentPoint32_(canvas, str, length, size);
  }
  void GetTextExtentExPoint_W(TCanvas* canvas, const char16_t* str, Integer length, Integer maxExtent, Integer* fit,
                              Integer* pdx, TSize& size) override {
    Count(str, length);
    Base::GetTextExtentExPoint_W(canvas, str, length, maxExtent, fit, pdx, size);
  }
};

// Text styles 0 and 1 (Unicode), paragraph style 0; measured by gi (default: TFixedLineGI).
class TTableStyle : public TZTStyle {
 public:
  explicit TTableStyle(std::unique_ptr<TZTGraphicInterface> gi = nullptr) : TZTStyle(nullptr, Classes(std::move(gi))) {
    TextStyles()->Clear();
    for (int i = 0; i < 2; ++i) {
      TFontInfo* font = TextStyles()->Add();
      font->SetUnicode(true);
      font->SetSize(10);
    }
    ParaStyles()->Clear();
    ParaStyles()->Add();
  }

 private:
  static TZTStyleClasses Classes(std::unique_ptr<TZTGraphicInterface> gi) {
    TZTStyleClasses classes;
    classes.graphicInterface = gi ? std::move(gi) : std::make_unique<TFixedLineGI>();
    return classes;
  }
};

// A root document without margins; its text width is `width`.
class THostDoc : public fmt_test::TFmtData {
 public:
  explicit THostDoc(std::unique_ptr<TZTGraphicInterface> gi = nullptr) : sheet(std::move(gi)) {
    style = &sheet;
    flags.Include(ztflRoot);
    options = ztoFastFormatting;
  }
  ~THostDoc() override { Clear(); }
  Integer GetLeftMargin() override { return 0; }
  Integer GetRightMargin() override { return 0; }
  Integer GetTopMargin() override { return 0; }
  Integer GetBottomMargin() override { return 0; }
  Integer GetWidth() override { return width; }
  Integer GetAreaWidth() override { return width; }
  platform::TColor GetColor() override { return color; }

  // A new table appended to the document as its own paragraph.
  TZTTableItemInfo& AddTable(Integer rows, Integer cols) {
    auto table = std::make_unique<TZTTableItemInfo>(rows, cols, this);
    TZTTableItemInfo* raw = table.get();
    raw->ParaNo = 0;
    AddItem(u"", std::move(table));
    return *raw;
  }
  void FormatAll() { Format(true); }

  TTableStyle sheet;
  Integer width = 600;
  platform::TColor color = platform::clNone;
};

// Replaces the content of a cell with one paragraph of text.
inline void SetText(TZTTableCellData& cell, std::u16string_view text, Integer styleNo = 0) {
  cell.Clear();
  cell.AddNL(text, styleNo, 0);
}

// The text of a cell: its text items joined by "|".
inline std::string CellText(TCustomZTData& cell) {
  std::string text;
  for (Integer i = 0; i < cell.ItemCount(); ++i) {
    if (i > 0) text += "|";
    if (cell.GetItemStyle(i) >= 0)
      text += edit_test::Utf8(cell.GetItemTextW(i));
    else
      text += "#";
  }
  return text;
}

// One line per row: each slot "text" for a 1 x 1 cell, "text/rows x cols" for a merged one, "."
// for a covered slot.
inline std::vector<std::string> Dump(const TZTTableRows& rows) {
  std::vector<std::string> lines;
  for (Integer r = 0; r < rows.RowCount(); ++r) {
    std::string line;
    const TZTTableRow* row = rows[r];
    for (Integer c = 0; c < row->SlotCount(); ++c) {
      if (c > 0) line += " ";
      TZTTableCellData* cell = row->Cells(c);
      if (!cell) {
        line += ".";
        continue;
      }
      line += CellText(*cell);
      if (cell->RowSpan() != 1 || cell->ColSpan() != 1)
        line += "/" + std::to_string(cell->RowSpan()) + "x" + std::to_string(cell->ColSpan());
    }
    lines.push_back(line);
  }
  return lines;
}

// Cells named "a", "b", ... in row-major order.
inline void NameCells(TZTTableItemInfo& table) {
  char16_t name = u'a';
  for (Integer r = 0; r < table.RowCount(); ++r)
    for (Integer c = 0; c < table.ColCount(); ++c)
      if (TZTTableCellData* cell = table.GetCells(r, c)) SetText(*cell, std::u16string(1, name++));
}

// The grid's invariants hold: nothing breaks them and every cell is linked to its table.
inline void ExpectSoundGrid(const TZTTableItemInfo& table) {
  const std::vector<std::string> problems = table.Rows().CheckGrid();
  EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
  for (Integer r = 0; r < table.RowCount(); ++r)
    for (Integer c = 0; c < table.ColCount(); ++c)
      if (TZTTableCellData* cell = table.GetCells(r, c)) {
        EXPECT_EQ(cell->GetTable(), &table);
        Integer mr = -1, mc = -1;
        EXPECT_EQ(table.Rows().GetMainCell(r, c, mr, mc), cell);
        EXPECT_EQ(mr, r);
        EXPECT_EQ(mc, c);
      }
}

}  // namespace zt::table_test
