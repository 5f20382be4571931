// The paginator tests' fixture: the page-layout editor with a fixed-advance style sheet (10
// pixels a character, lines 15 pixels high), a small page in pixels, builders of paragraphs,
// notes, boxes and tables, and a one-line-per-page dump of the page records.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/items/note_items.h"
#include "tables/table_item.h"
#include "tests/layout/line_layout_test_support.h"
#include "tests/pageeditor/nimbara_fixture.h"
#include "foundation/graphics/win_graphic_interface.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_settings.h"

namespace nmb::test {

// Every character advances 10 pixels and every line is 15 pixels high (ascent 12, descent 3).
// The editors measure text on a canvas whose fonts are CanvasScaleFactor times larger; on it
// this face is as much larger.
class TPagingGI : public zt::TZTWinGraphicInterface {
 public:
  static platform::Integer Scale(platform::TCanvas* canvas) {
    return canvas && std::abs(canvas->Font().Height()) > 200 ? zt::CanvasScaleFactor : 1;
  }
  void Extent(platform::TCanvas* canvas, platform::Integer length, platform::Integer* pdx, platform::TSize& size) {
    const platform::Integer unit = 10 * Scale(canvas);
    for (platform::Integer i = 0; pdx && i < length; ++i) pdx[i] = (i + 1) * unit;
    size = platform::TSize{length * unit, 15 * Scale(canvas)};
  }
  bool GetTextMetrics(platform::TCanvas* canvas, platform::TEXTMETRICW& tm) override {
    tm = platform::TEXTMETRICW{};
    tm.tmAscent = 12 * Scale(canvas);
    tm.tmDescent = 3 * Scale(canvas);
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmAveCharWidth = tm.tmMaxCharWidth = 10 * Scale(canvas);
    return true;
  }
  void GetTextExtentPoint32_W(platform::TCanvas* c, const char16_t*, platform::Integer n, platform::TSize& s) override {
    Extent(c, n, nullptr, s);
  }
  void GetTextExtentPoint32_(platform::TCanvas* c, const char16_t*, platform::Integer n, platform::TSize& s) override {
    Extent(c, n, nullptr, s);
  }
  void GetTextExtentPoint32_A(platform::TCanvas* c, const char*, platform::Integer n, platform::TSize& s) override {
    Extent(c, n, nullptr, s);
  }
  void GetTextExtentExPoint_W(platform::TCanvas* c, const char16_t*, platform::Integer n, platform::Integer maxExtent,
                              platform::Integer* fit, platform::Integer* pdx, platform::TSize& s) override {
    std::vector<platform::Integer> dx(static_cast<std::size_t>(n) + 1);
    Extent(c, n, dx.data(), s);
    platform::Integer k = 0;
    while (k < n && dx[static_cast<std::size_t>(k)] <= maxExtent) ++k;
    if (fit) *fit = k;
    if (pdx) std::copy(dx.begin(), dx.begin() + n, pdx);
  }
  void GetTextExtentExPoint_A(platform::TCanvas* c, const char* str, platform::Integer n, platform::Integer maxExtent,
                              platform::Integer* fit, platform::Integer* pdx, platform::TSize& s) override {
    GetTextExtentExPoint_W(c, nullptr, n, maxExtent, fit, pdx, s);
  }
};

// Text styles 0 and 1; paragraph styles: 0 plain, 1 keep lines together, 2 widow/orphan
// control, 3 keep with next, 4 keep with next and keep lines together.
class TPagingStyle : public zt::TZTStyle {
 public:
  TPagingStyle() : TZTStyle(nullptr, Classes()) {
    using zt::TZTParaOptions;
    TextStyles()->Clear();
    for (int i = 0; i < 2; ++i) {
      zt::TFontInfo* font = TextStyles()->Add();
      font->SetUnicode(true);
      font->SetSize(10);
    }
    ParaStyles()->Clear();
    ParaStyles()->Add();
    ParaStyles()->Add()->SetOptions(TZTParaOptions{zt::ztpaoKeepLinesTogether});
    ParaStyles()->Add()->SetOptions(TZTParaOptions{zt::ztpaoWidowOrphanControl});
    ParaStyles()->Add()->SetOptions(TZTParaOptions{zt::ztpaoKeepWithNext});
    ParaStyles()->Add()->SetOptions(TZTParaOptions{zt::ztpaoKeepWithNext, zt::ztpaoKeepLinesTogether});
  }

 private:
  static zt::TZTStyleClasses Classes() {
    zt::TZTStyleClasses classes;
    classes.graphicInterface = std::make_unique<TPagingGI>();
    return classes;
  }
};

inline constexpr platform::Integer kPlain = 0, kTogether = 1, kWidowOrphan = 2, kKeepNext = 3, kKeepNextTogether = 4;

class PaginatorTest : public NimbaraTest {
 protected:
  // A page 400 x 300 with margins of 20: a text column 360 wide (36 characters a line) and
  // 260 high (17 lines).
  void SetUp() override {
    NimbaraTest::SetUp();
    edit->SetExternalZTStyle(&style);
    edit->SetUnitsProgram(zt::ztuPixels);
    edit->PageProperty().SetPageWidth(400);
    edit->PageProperty().SetPageHeight(300);
    edit->SetMargin(20, 20, 20, 20);
    main().Clear();
  }
  void TearDown() override {
    main().Clear();
    edit->SetExternalZTStyle(nullptr);
    NimbaraTest::TearDown();
  }

 public:
  TNimbaraEdit& control() { return *edit; }
  TZentrovaEdit& main() { return *edit->ZentrovaEdit(); }
  zt::TCustomZTFormattedData& doc() { return *main().ZTData; }

  // A paragraph of `lines` full lines (the last one as long as `lastChars`).
  void Para(platform::Integer lines, platform::Integer paraNo = kPlain, platform::Integer lastChars = 36) {
    std::u16string text;
    for (platform::Integer l = 0; l < lines; ++l) {
      const platform::Integer chars = l + 1 == lines ? lastChars : 36;
      text += std::u16string(static_cast<std::size_t>(chars - 1), u'x') + u' ';
    }
    text.pop_back();
    main().AddNL(text, 0, paraNo);
  }
  // `count` one-line paragraphs.
  void Lines(platform::Integer count, platform::Integer paraNo = kPlain) {
    for (platform::Integer l = 0; l < count; ++l) main().AddNL(u"line", 0, paraNo);
  }
  void PageBreak() { doc().GetItem(doc().ItemCount() - 1)->SetPageBreakBefore(true); }
  // A footnote at the end of the last paragraph whose text has `lines` lines.
  zt::TZTFootnoteItemInfo* Footnote(platform::Integer lines) { return Note<zt::TZTFootnoteItemInfo>(lines); }
  zt::TZTEndnoteItemInfo* Endnote(platform::Integer lines) { return Note<zt::TZTEndnoteItemInfo>(lines); }
  template <class TNote>
  TNote* Note(platform::Integer lines) {
    auto note = TNote::CreateEx(&doc(), 0, 0, false);
    note->ParaNo = -1;
    TNote* raw = note.get();
    for (platform::Integer l = 0; l < lines; ++l) raw->Document()->AddNL(u"note", 0, 0);
    doc().AddItem(u"", std::move(note));
    return raw;
  }
  // A box of the given size starting its own paragraph; floating to the left when `floating`.
  zt::fmt_test::TBoxStub* Box(platform::Integer w, platform::Integer h, bool floating) {
    auto box = std::make_unique<zt::fmt_test::TBoxStub>(&doc(), w, h);
    box->VAlign = floating ? zt::ztvaLeft : zt::ztvaBaseline;
    box->ParaNo = 0;
    zt::fmt_test::TBoxStub* raw = box.get();
    doc().AddItem(u"", std::move(box));
    return raw;
  }
  // A table of `rows` x 1 whose cell in row r holds cellLines[r] lines of text.
  zt::TZTTableItemInfo& Table(const std::vector<platform::Integer>& cellLines) {
    auto table = std::make_unique<zt::TZTTableItemInfo>(static_cast<platform::Integer>(cellLines.size()), 1, &doc());
    table->ParaNo = 0;
    zt::TZTTableItemInfo& raw = *table;
    for (std::size_t r = 0; r < cellLines.size(); ++r) {
      zt::TZTTableCellData& cell = *raw.Rows()[static_cast<platform::Integer>(r)]->Cells(0);
      cell.Clear();
      for (platform::Integer l = 0; l < cellLines[r]; ++l) cell.AddNL(u"r" + std::u16string(1, u'0' + r % 10), 0, 0);
    }
    doc().AddItem(u"", std::move(table));
    return raw;
  }
  void Paginate() {
    main().Format();
    H().Pump();
  }

  // One line per page: "start drawing item, items start-end, slice top-bottom, table start
  // item/row, end item/row, heading height, footnote height and first-last footnote numbers".
  std::vector<std::string> Dump() {
    std::vector<std::string> out;
    const TNMBPageRecords& p = edit->Pages();
    for (platform::Integer page = 0; page < edit->PageCount(); ++page) {
      const auto i = static_cast<std::size_t>(page);
      const platform::TRect& r = p.FZTPageRectArray[i];
      std::string s = "d" + std::to_string(p.PageStartDrawItemNo[i]) + " i" + std::to_string(p.PageStartItemNo[i]) +
                      "-" + std::to_string(p.PageEndItemNo[i]) + " y" + std::to_string(r.top) + "-" +
                      std::to_string(r.bottom);
      if (p.PageStartTableItem[i] >= 0 || p.PageEndTableItem[i] >= 0)
        s += " t" + std::to_string(p.PageStartTableItem[i]) + "/" + std::to_string(p.PageStartTableRow[i]) + ">" +
             std::to_string(p.PageEndTableItem[i]) + "/" + std::to_string(p.PageEndTableRow[i]);
      if (p.PageHeader[i]) s += " h" + std::to_string(p.PageHeader[i]);
      if (p.PageFootnoteHeight[i]) s += " n" + std::to_string(p.PageFootnoteHeight[i]);
      if (p.PageFootnoteStart[i])
        s += " [" + Utf8(p.PageFootnoteStart[i]->Text()) + ".." + Utf8(p.PageFootnoteEnd[i]->Text()) + "]";
      const platform::Integer endnotePage = page - (edit->PageCount() - edit->PageCountEndNote());
      if (endnotePage >= 0) {
        const auto k = static_cast<std::size_t>(endnotePage);
        s += " e[" + NoteText(p.PageEndnoteStart[k]) + ".." + NoteText(p.PageEndnoteEnd[k]) + "]";
      }
      out.push_back(s);
    }
    return out;
  }
  static std::string Utf8(const std::u16string& s) { return std::string(s.begin(), s.end()); }
  static std::string NoteText(const zt::TCustomZTNoteItemInfo* note) { return note ? Utf8(note->Text()) : "-"; }

  TPagingStyle style;  // outlives the editor's use of it (TearDown gives the editor its own back)
};

}  // namespace nmb::test
