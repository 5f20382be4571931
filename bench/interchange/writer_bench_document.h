// The generated document the writer benchmarks write: about 250 pages (12,500 paragraphs of
// styled runs with Unicode text, a numbered list every 25 paragraphs, a 4 x 3 table every 100
// paragraphs).
#pragma once

#include <memory>
#include <string>

#include "bench/tables/bench_document.h"
#include "foundation/styles/list_styles.h"
#include "model/items/list_marker_items.h"
#include "platform/rtl/codepage.h"

namespace zt::writer_bench {

constexpr int kParagraphs = 12500;  // about 50 lines a page at one line a paragraph

// Three text styles (plain, bold, coloured Times), two paragraph styles and a numbered list.
class TWriterBenchDoc : public bench::TBenchDoc {
 public:
  TWriterBenchDoc() {
    TFontInfos* fonts = sheet.TextStyles();
    for (int i = 1; i < 3; ++i) {
      TFontInfo* f = fonts->Add();
      f->SetFontName(i == 2 ? "Times New Roman" : "Arial");
      f->SetSize(10 + i);
      f->SetUnicode(true);
    }
    fonts->Items(1)->SetStyle(platform::TFontStyles{platform::fsBold});
    fonts->Items(2)->SetColor(0x336699);
    sheet.ParaStyles()->Add()->SetSpaceAfter(6);
    TZTListLevel* level = sheet.ListStyles()->Add()->Levels().Add();
    level->SetListType(ztlstDecimal);
    level->SetFormatString("%0:s.");
  }
  TZTRTFOptions GetRTFOptions() override { return 1; }  // ANSI alternatives after \u codes
};

inline void Generate(TWriterBenchDoc& doc) {
  for (int p = 0; p < kParagraphs; ++p) {
    if (p % 100 == 99) {
      auto table = std::make_unique<TZTTableItemInfo>(4, 3, &doc);
      table->ParaNo = 0;
      for (Integer r = 0; r < 4; ++r)
        for (Integer c = 0; c < 3; ++c) {
          TZTTableCellData* cell = table->GetCells(r, c);
          cell->Clear();
          cell->AddNL(u"cell " + std::u16string(1, static_cast<char16_t>(u'a' + c)), 0, 0);
        }
      doc.AddItem(u"", std::move(table));
      continue;
    }
    const Integer para = p % 7 == 0 ? 1 : 0;
    if (p % 25 < 5) {
      auto marker = std::make_unique<TZTMarkerItemInfo>(&doc, 0, 0, 0, false);
      marker->ParaNo = para;
      doc.AddItemR({}, std::move(marker));
      doc.AddMarkerInList(doc.ItemCount() - 1);
      doc.AddNL(u"List entry with a few words", 0, -1);
      continue;
    }
    doc.AddNL(u"Paragraph " + platform::UTF8ToUTF16(std::to_string(p)) + u" holds plain words, ", 0, para);
    doc.AddNL(u"bold words", 1, -1);
    doc.AddNL(u", a caf\u00E9 with cr\u00E8me, \u201Cquotes\u201D, the euro \u20AC and ", 0, -1);
    doc.AddNL(u"\u0420\u0443\u0441\u0441\u043A\u0438\u0439 \u65E5\u672C\u8A9E {braces} \\ backslash", 2, -1);
  }
}

}  // namespace zt::writer_bench
