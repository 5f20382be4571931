// Tables the record, drawing and sample-document tests share: a table of tables that sets
// every option and border style, merged cells, background pictures, row page breaks and
// vertical alignments.
#pragma once

#include <memory>
#include <string>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "model/standalone_document.h"
#include "platform/graphics/bitmap.h"
#include "tables/table_item.h"

namespace zt::table_test {

// An 8 x 8 picture of two colours in four squares.
inline std::unique_ptr<platform::TBitmap> Checker(platform::TColor a, platform::TColor b) {
  auto bmp = std::make_unique<platform::TBitmap>(8, 8, platform::pf24bit);
  for (Integer y = 0; y < 8; ++y)
    for (Integer x = 0; x < 8; ++x) bmp->SetPixel(x, y, ((x < 4) == (y < 4)) ? a : b);
  return bmp;
}

// Replaces a cell's content with one paragraph of text in text style styleNo.
inline void FillCell(TZTTableCellData& cell, std::u16string_view text, Integer styleNo = 0) {
  cell.Clear();
  cell.AddNL(text, styleNo, 0);
}

// A new table of rows x cols as the only content of cell.
inline TZTTableItemInfo& NestTable(TZTTableCellData& cell, Integer rows, Integer cols) {
  cell.Clear();
  auto table = std::make_unique<TZTTableItemInfo>(rows, cols, &cell);
  TZTTableItemInfo* raw = table.get();
  raw->ParaNo = 0;
  cell.AddItem(u"", std::move(table));
  return *raw;
}

// A 4 x 3 table appended to doc (the document's text styles 0 and 1 are used): every option,
// the colour styles of borders, a merged cell across and one down, a table in a cell holding
// another table, pictures behind the table and a cell, one heading row, page breaks before
// rows 2 and 3 and a vertical alignment on every row.
inline TZTTableItemInfo& AddTableOfTables(TCustomZTData& doc) {
  auto owned = std::make_unique<TZTTableItemInfo>(4, 3, &doc);
  TZTTableItemInfo& t = *owned;
  t.ParaNo = 0;
  doc.AddItem(u"", std::move(owned));
  TZTTableOptions all;
  for (int o = zttoEditing; o <= zttoIgnoreContentHeight; ++o) all.Include(static_cast<TZTTableOption>(o));
  t.SetOptions(all);
  t.SetPrintOptions(TZTTablePrintOptions{zttoHalftoneBorders, zttoRowsSplit, zttoWhiteBackground});
  t.SetBestWidth(-90);
  t.SetColor(0xF0F8FF);
  t.SetBackgroundImage(Checker(0xFFE0E0, 0xE0E0FF).get());
  t.SetBackgroundStyle(ztbsTiled);
  t.SetBackgroundImageFileName(u"pictures/checker.bmp");
  t.SetHeadingRowCount(1);
  t.SetTextRowSeparator(u"\n");
  t.SetTextColSeparator(u"\t");
  t.SetBorderWidth(3);
  t.SetBorderColor(0x800000);
  t.SetBorderLightColor(0xFFC0C0);
  t.SetBorderStyle(zttbRaisedColor);
  t.SetBorderVSpacing(4);
  t.SetBorderHSpacing(5);
  t.VisibleBorders()->SetRight(false);
  t.SetCellBorderWidth(1);
  t.SetCellBorderColor(0x008000);
  t.SetCellBorderLightColor(0xC0FFC0);
  t.SetCellHPadding(3);
  t.SetCellVPadding(2);
  t.SetCellBorderStyle(zttbColor);
  t.SetVRuleWidth(1);
  t.SetVRuleColor(0x0000C0);
  t.SetHRuleWidth(2);
  t.SetHRuleColor(0xC000C0);
  t.SetCellVSpacing(3);
  t.SetCellHSpacing(4);
  t.SetVOutermostRule(true);
  t.SetHOutermostRule(true);

  const char16_t* names[4][3] = {
      {u"Heading across", u"", u"H2"}, {u"", u"b1", u"tall"}, {u"a2", u"b2", u""}, {u"a3", u"b3", u"c3"}};
  for (Integer r = 0; r < 4; ++r)
    for (Integer c = 0; c < 3; ++c)
      if (*names[r][c]) FillCell(*t.GetCells(r, c), names[r][c], (r + c) % 2);
  t.Rows().MergeCells(0, 0, 2, 1, true, false);
  t.Rows().MergeCells(1, 2, 1, 2, true, false);

  TZTTableCellData& heading = *t.GetCells(0, 0);
  heading.SetColor(0xD0D0D0);
  heading.SetHint(u"the heading");
  heading.SetVAlign(ztcBottom);
  TZTTableCellData& tall = *t.GetCells(1, 2);
  tall.SetBackgroundImage(Checker(0x00FFFF, 0x008080).get());
  tall.SetBackgroundStyle(ztbsStretched);
  tall.SetBackgroundImageFileName(u"tall.bmp");
  tall.SetBorderColor(0x0000FF);
  tall.SetBorderLightColor(0x8080FF);
  tall.SetBestHeight(40);
  tall.VisibleBorders()->SetValues(true, false, true, false);
  TZTTableCellData& b2 = *t.GetCells(2, 1);
  b2.SetBestWidth(60);
  b2.SetRotation(ztrot90);
  b2.SetVAlign(ztcMiddle);
  t.GetCells(3, 0)->SetBestWidth(-20);

  TZTTableItemInfo& inner = NestTable(*t.GetCells(1, 0), 2, 2);
  inner.SetBorderWidth(2);
  inner.SetBorderStyle(zttbLowered);
  inner.SetCellBorderWidth(1);
  inner.SetCellBorderStyle(zttbLoweredColor);
  inner.SetCellPadding(4);
  inner.SetColor(platform::clNone);
  inner.SetOptions(TZTTableOptions{zttoHideGridLines, zttoOverlappingCorners});
  FillCell(*inner.GetCells(0, 0), u"in");
  FillCell(*inner.GetCells(1, 0), u"ner", 1);
  inner.GetCells(1, 1)->SetColor(0x80FF80);
  TZTTableItemInfo& innermost = NestTable(*inner.GetCells(0, 1), 1, 2);
  innermost.SetBorderWidth(1);
  innermost.SetCellBorderWidth(1);
  innermost.SetCellBorderStyle(zttbRaised);
  FillCell(*innermost.GetCells(0, 0), u"x");
  FillCell(*innermost.GetCells(0, 1), u"y");

  const TZTCellVAlign aligns[4] = {ztcTop, ztcMiddle, ztcBottom, ztcVDefault};
  for (Integer r = 0; r < 4; ++r) t.Rows()[r]->SetVAlign(aligns[r]);
  t.Rows()[2]->SetPageBreakBefore(true);
  t.Rows()[3]->SetPageBreakBefore(true);
  return t;
}

// A report table of five rows: a title across the three columns and the column names as two
// heading rows, then three rows of items; colour borders and a coloured column. The text styles
// are the document's: boldStyle for the column names, titleStyle for the title.
inline TZTTableItemInfo& AddReportTable(TCustomZTData& doc, Integer boldStyle, Integer titleStyle) {
  auto owned = std::make_unique<TZTTableItemInfo>(5, 3, &doc);
  TZTTableItemInfo& t = *owned;
  t.ParaNo = 0;
  doc.AddItem(u"", std::move(owned));
  t.SetHeadingRowCount(2);
  t.SetBorderWidth(2);
  t.SetBorderStyle(zttbColor);
  t.SetBorderColor(0x6B3A1F);
  t.SetCellBorderWidth(1);
  t.SetCellBorderStyle(zttbColor);
  t.SetCellBorderColor(0xC0C0C0);
  t.SetCellPadding(4);
  t.SetCellHSpacing(0);
  t.SetCellVSpacing(0);
  t.SetColor(0xFFFFFF);
  const char16_t* texts[5][3] = {{u"Items and their style numbers", u"", u""},
                                 {u"Item", u"Style number", u"What it draws"},
                                 {u"Text run", u"0 and above", u"characters in a text style"},
                                 {u"Picture", u"-3", u"a bitmap, PNG or JPEG picture"},
                                 {u"Table", u"-60", u"rows of cells, each a document of its own"}};
  for (Integer r = 0; r < 5; ++r)
    for (Integer c = 0; c < 3; ++c)
      if (*texts[r][c]) FillCell(*t.GetCells(r, c), texts[r][c], r == 0 ? titleStyle : r == 1 ? boldStyle : 0);
  t.Rows().MergeCells(0, 0, 3, 1, true, false);
  t.GetCells(0, 0)->SetColor(0x6B3A1F);
  for (Integer c = 0; c < 3; ++c) t.GetCells(1, c)->SetColor(0xE8E0D8);
  for (Integer r = 2; r < 5; ++r) {
    t.GetCells(r, 1)->SetColor(0xF4F0EC);
    t.Rows()[r]->SetVAlign(ztcMiddle);
  }
  return t;
}

// The tables sample (tests/data/tables.ztf): a title, a report table, a table of tables that
// uses every option and border style, and closing text; the text form with its styles.
inline void BuildTablesSample(TZTStandaloneDocument& doc) {
  TZTStyle& style = doc.Style();
  TFontInfos& fonts = *style.TextStyles();
  fonts.Clear();
  const struct {
    const char* name;
    const char* font;
    Integer size;
    platform::TFontStyles styles;
  } forms[] = {{"Normal", "Arial", 10, {}},
               {"Code", "Courier New", 10, {}},
               {"Title", "Arial", 16, {platform::fsBold}},
               {"Bold", "Arial", 10, {platform::fsBold}},
               {"Table title", "Arial", 11, {platform::fsBold}}};
  for (const auto& form : forms) {
    TFontInfo* f = fonts.Add();
    f->SetStyleName(form.name);
    f->SetFontName(form.font);
    f->SetSize(form.size);
    f->SetStyle(form.styles);
    f->SetUnicode(true);
  }
  fonts.Items(4)->SetColor(0xFFFFFF);
  style.ParaStyles()->Items(0)->SetSpaceAfter(6);
  TZTFOptions options = doc.GetZTFOptions();
  options.Exclude(ztfoSaveBinary);
  options.Include(ztfoSaveTextStyles);
  options.Include(ztfoSaveParaStyles);
  doc.SetZTFOptions(options);
  doc.AddNL(u"Tables", 2, 0);
  doc.AddNL(u"A table is an item whose cells are documents of their own. The report below repeats its two "
            u"heading rows on every printed page; its title spans the three columns.",
            0, 0);
  AddReportTable(doc, 3, 4);
  doc.AddNL(u"The next table uses every option and border style: 3-D and colour borders, rules, a picture "
            u"behind the table and one behind a cell, merged cells, a rotated cell and tables nested two "
            u"levels deep.",
            0, 0);
  AddTableOfTables(doc);
  doc.AddNL(u"Written by the table tests; they check that the file is what they build.", 0, 0);
}

}  // namespace zt::table_test
