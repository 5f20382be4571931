// The benchmark document of the page-layout editor: about N A4 pages in the installed
// Liberation faces (body paragraphs, headings that keep with the next paragraph, paragraphs with
// widow/orphan control, numbered list items and a table of 12 rows every 20 paragraphs), laid
// out in an editor on a shown headless window.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "bench/editor/bench_text.h"
#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "model/items/list_marker_items.h"
#include "pageeditor/nimbara_edit.h"
#include "platform/ui/forms.h"
#include "platform/ui/headless_backend.h"
#include "tables/table_item.h"

namespace nmb_bench {

using namespace zt;
using nmb::TNimbaraEdit;

// Paragraphs that fill about one A4 page (the tables take about a third of it).
constexpr Integer kParagraphsPerPage = 21;

class TBenchPages {
 public:
  explicit TBenchPages(Integer pages) {
    form = std::make_unique<platform::TForm>();
    form->SetBounds(0, 0, 1000, 800);
    form->Show();
    edit = std::make_unique<TNimbaraEdit>();
    edit->SetParent(form.get());
    edit->SetBounds(0, 0, 900, 700);
    edit->HandleNeeded();
    TZTStyle& sheet = edit->MainStyle();
    sheet.TextStyles()->Clear();
    for (int i = 0; i < 3; ++i) {
      TFontInfo* font = sheet.TextStyles()->Add();
      font->SetFontName(i == 1 ? "Liberation Sans" : "Liberation Serif");
      font->SetSize(i == 1 ? 14 : 11);
      font->SetUnicode(true);
      if (i == 2) font->SetStyle(platform::TFontStyles{platform::fsItalic});
    }
    sheet.ParaStyles()->Clear();
    sheet.ParaStyles()->Add();
    sheet.ParaStyles()->Add()->SetOptions(TZTParaOptions{ztpaoKeepWithNext});
    sheet.ParaStyles()->Add()->SetOptions(TZTParaOptions{ztpaoWidowOrphanControl});
    TZTListLevel* level = sheet.ListStyles()->Add()->Levels().Add();
    level->SetListType(ztlstDecimal);
    level->SetFormatString("%0:s.");
    TZentrovaEdit& main = *edit->ZentrovaEdit();
    main.Clear();
    unsigned seed = 7;
    for (Integer p = 0; p < pages * kParagraphsPerPage; ++p) {
      if (p % 20 == 0) {
        main.AddNL(u"Heading " + std::u16string(1, static_cast<char16_t>(u'A' + p % 26)), 1, 1);
      } else if (p % 20 == 10) {
        AddTable(main, seed);
      } else if (p % 10 >= 6) {
        auto marker = std::make_unique<TZTMarkerItemInfo>(main.ZTData, 0, 0, 1, p % 10 == 6);
        marker->ParaNo = 0;
        main.AddItem(u"", std::move(marker));
        main.ZTData->AddMarkerInList(main.ItemCount() - 1);
        main.AddNL(zt::bench::NextParagraph(seed, 60), 0, -1);
      } else {
        main.AddNL(zt::bench::NextParagraph(seed), p % 3 == 0 ? 2 : 0, p % 2 == 0 ? 2 : 0);
      }
    }
    main.Format();
  }
  static void AddTable(TZentrovaEdit& main, unsigned& seed) {
    auto table = std::make_unique<TZTTableItemInfo>(12, 3, main.ZTData);
    table->ParaNo = 0;
    for (Integer r = 0; r < 12; ++r)
      for (Integer c = 0; c < 3; ++c) {
        TZTTableCellData& cell = *table->Rows()[r]->Cells(c);
        cell.Clear();
        cell.AddNL(zt::bench::NextParagraph(seed, 30), 0, 0);
      }
    table->SetHeadingRowCount(1);
    main.AddItem(u"", std::move(table));
  }

  std::unique_ptr<platform::TForm> form;
  std::unique_ptr<TNimbaraEdit> edit;
};

inline TBenchPages& Pages(Integer pages) {
  static bool backend = (platform::SetUiBackend(std::make_unique<platform::THeadlessBackend>()), true);
  (void)backend;
  // Kept to the end of the process: window controls cannot outlive the platform's own statics.
  static auto* made = new std::map<Integer, std::unique_ptr<TBenchPages>>;
  auto& slot = (*made)[pages];
  if (!slot) slot = std::make_unique<TBenchPages>(pages);
  return *slot;
}

}  // namespace nmb_bench
