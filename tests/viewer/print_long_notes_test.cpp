// Notes taller than the room their page has go on over the following pages: footnotes at the foot
// of the pages after, before those pages' own notes, endnotes over pages of their own with the
// footnotes their lines reference; the notes in the texts of notes print with them. Every printed
// page, drawn as a preview, shows each line of every note once, in order, inside the page's text
// area, below the page's text and over no other line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/items/note_items.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/metafile_dc.h"
#include "platform/metafile/emf_reader.h"
#include "platform/rtl/codepage.h"
#include "tests/support/note_lines_read.h"
#include "tests/viewer/print_support.h"
#include "viewer/print_component.h"

namespace zt::test {
namespace {

using platform::Integer;

// A text a page writes and its top.
struct TPrintedText {
  std::string text;
  Integer top;
};

using zt_test::TNoteLines;

class PrintLongNotes : public PrintTestBase<> {
 public:
  void Body(const std::string& prefix, int count) {
    for (int l = 0; l < count; ++l) {
      const std::string line = prefix + std::to_string(l);
      source->AddNL(std::u16string(line.begin(), line.end()), 0, kPlain);
      read.body.push_back(line);
    }
  }
  // A note at the end of the last paragraph of `data` (the text when nullptr) whose text is
  // `lines` lines "<prefix><n>", read in `stream`.
  template <class TNote = TZTFootnoteItemInfo>
  TNote* Note(const std::string& prefix, int lines, std::vector<std::string>& stream, TCustomZTData* data = nullptr) {
    if (!data) data = source->ZTData;
    auto note = TNote::CreateEx(data, 0, 0, false);
    note->ParaNo = -1;
    TNote* raw = note.get();
    for (int l = 0; l < lines; ++l) {
      const std::string line = prefix + std::to_string(l);
      raw->Document()->AddNL(std::u16string(line.begin(), line.end()), 0, 0);
      stream.push_back(line);
    }
    data->AddItem(u"", std::move(note));
    return raw;
  }
  TZTFootnoteItemInfo* Note(const std::string& prefix, int lines) { return Note(prefix, lines, read.footnotes); }
  TZTEndnoteItemInfo* Endnote(const std::string& prefix, int lines) {
    return Note<TZTEndnoteItemInfo>(prefix, lines, read.endnotes);
  }
  // Page pageNo's preview at 1:1, as metafile bytes.
  std::vector<platform::Byte> PageMetafile(Integer pageNo) {
    platform::HDC dc = platform::CreateEnhMetaFileW(nullptr, nullptr, nullptr, u"print\0page\0\0");
    platform::TCanvas canvas;
    canvas.SetHandle(dc);
    print->DrawPreview(pageNo, &canvas, platform::TRect{0, 0, 400, 300});
    canvas.SetHandle(nullptr);
    const platform::HENHMETAFILE emf = platform::CloseEnhMetaFile(dc);
    std::vector<platform::Byte> bytes(platform::GetEnhMetaFileBits(emf, 0, nullptr));
    platform::GetEnhMetaFileBits(emf, static_cast<std::uint32_t>(bytes.size()), bytes.data());
    platform::DeleteEnhMetaFile(emf);
    return bytes;
  }
  // The texts page pageNo's preview writes.
  std::vector<TPrintedText> PageTexts(Integer pageNo) {
    std::vector<TPrintedText> texts;
    const std::vector<platform::Byte> bytes = PageMetafile(pageNo);
    platform::TEmfReader reader(bytes);
    reader.ForEachRecord([&](const platform::TEmfRecord& r) {
      if (r.type != platform::EMR_EXTTEXTOUTW) return true;
      const auto* t = r.As<platform::EMREXTTEXTOUTW>();
      std::u16string s(t->emrtext.nChars, u'\0');
      std::memcpy(s.data(), r.data + t->emrtext.offString, 2 * s.size());
      texts.push_back({platform::UTF16ToUTF8(s), t->emrtext.ptlReference.y});
      return true;
    });
    return texts;
  }

  TNoteLines read;
};

struct TLongNotesCase {
  const char* name;
  std::function<void(PrintLongNotes&)> build;
};

// The page's text area holds 17 lines.
const TLongNotesCase kCases[] = {
    {"ANoteOfThreePagesAfterTheOnlyLine", [](PrintLongNotes& t) { t.Body("b", 1); t.Note("f", 45); }},
    {"TextGoesOnBesideALongNote",
     [](PrintLongNotes& t) {
       t.Body("a", 3);
       t.Note("f", 40);
       t.Body("b", 40);
     }},
    {"ManyNotesOnOneLine",
     [](PrintLongNotes& t) {
       t.Body("a", 5);
       for (int n = 0; n < 12; ++n) t.Note("n" + std::to_string(n) + "x", 4);
       t.Body("b", 20);
     }},
    {"AContinuedNoteComesBeforeThePagesOwnNotes",
     [](PrintLongNotes& t) {
       t.Body("a", 2);
       t.Note("f", 30);
       t.Body("b", 20);
       t.Note("g", 2);
       t.Body("c", 20);
       t.Note("h", 3);
     }},
    // The endnotes open pages after the notes going on past the text.
    {"ALongNoteBeforeEndnotes",
     [](PrintLongNotes& t) {
       t.Body("a", 2);
       t.Note("f", 25);
       t.Endnote("e", 1);
     }},
    {"AnEndnoteOfThreePages",
     [](PrintLongNotes& t) {
       t.Body("b", 3);
       t.Endnote("e", 45);
     }},
    {"LongEndnotesOneAfterTheOther",
     [](PrintLongNotes& t) {
       t.Body("b", 10);
       t.Endnote("e", 30);
       t.Endnote("g", 4);
       t.Endnote("h", 40);
       t.Endnote("k", 20);
     }},
    // Line m of the 50 lines of an endnote marks a footnote of the lines the map gives.
    {"ALongEndnoteHoldingFootnotes",
     [](PrintLongNotes& t) {
       t.Body("b", 4);
       t.Note("f", 3);
       TZTNoteData& text = *t.Endnote("e", 0)->Document();
       const std::map<int, int> footnotes{{2, 2}, {15, 3}, {16, 1}, {30, 6}, {49, 2}};
       for (int l = 0; l < 50; ++l) {
         const std::string line = "e" + std::to_string(l);
         text.AddNL(std::u16string(line.begin(), line.end()), 0, 0);
         t.read.endnotes.push_back(line);
         if (const auto f = footnotes.find(l); f != footnotes.end())
           t.Note("ef" + std::to_string(l) + "x", f->second, t.read.endnoteFootnotes, &text);
       }
     }},
    // Each kind in each kind, four deep: the footnotes of a footnote after it at the foot of the
    // page, the endnotes of any note among the endnotes where their marks stand.
    {"NotesInNotesFourDeep",
     [](PrintLongNotes& t) {
       TNoteLines& read = t.read;
       t.Body("a", 2);
       TZTFootnoteItemInfo* f = t.Note("f", 2);
       TZTFootnoteItemInfo* ff = t.Note("ff", 2, read.footnotes, f->Document());
       TZTFootnoteItemInfo* fff = t.Note("fff", 2, read.footnotes, ff->Document());
       t.Note("ffff", 1, read.footnotes, fff->Document());
       t.Note<TZTEndnoteItemInfo>("ffe", 2, read.endnotes, ff->Document());
       t.Note<TZTEndnoteItemInfo>("fe", 2, read.endnotes, f->Document());
       t.Body("b", 3);
       TZTEndnoteItemInfo* e = t.Endnote("e", 2);
       auto* ee = t.Note<TZTEndnoteItemInfo>("ee", 2, read.endnotes, e->Document());
       TZTFootnoteItemInfo* eef = t.Note("eef", 2, read.endnoteFootnotes, ee->Document());
       t.Note("eeff", 2, read.endnoteFootnotes, eef->Document());
       t.Note<TZTEndnoteItemInfo>("eefe", 1, read.endnotes, eef->Document());
       t.Endnote("g", 1);
     }},
};

class PrintLongNotesCases : public PrintLongNotes, public ::testing::WithParamInterface<TLongNotesCase> {};

TEST_P(PrintLongNotesCases, EveryLineOfEveryNoteIsPrintedOnceInsideTheTextAreaBelowTheText) {
  GetParam().build(*this);
  source->Format();
  Paginate();
  const zt_test::TTextArea area{20, 280, 15};
  TNoteLines seen;
  for (Integer page = 1; page <= print->PagesCount(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    std::vector<zt_test::TShownLine> lines;
    for (const TPrintedText& t : PageTexts(page)) lines.push_back({t.text, t.top});
    zt_test::ReadPage(lines, read, area, seen);
  }
  zt_test::ExpectAllRead(seen, read);
}

// A footnote whose picture's line is taller than the text area: the page of notes it opens shows
// it from the text area's top down, not from over the top margin.
TEST_F(PrintLongNotes, ANoteLineTallerThanTheTextAreaRunsDownFromItsTop) {
  Body("b", 1);
  TZTNoteData& text = *Note("f", 1)->Document();
  auto picture = std::make_unique<platform::TBitmap>(40, 270);
  picture->Canvas()->Brush().SetColor(platform::clRed);
  picture->Canvas()->FillRect(platform::TRect{0, 0, 40, 270});
  text.AddNL(u"fpbefore ", 0, 0);
  text.AddPictureEx("tall", std::move(picture), -1, ztvaBaseline);
  text.AddNL(u" fpafter", 0, -1);
  source->Format();
  Paginate();
  Integer pictures = 0;
  for (Integer page = 1; page <= print->PagesCount(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::vector<platform::Byte> bytes = PageMetafile(page);
    platform::TEmfReader reader(bytes);
    reader.ForEachRecord([&](const platform::TEmfRecord& r) {
      if (r.type != platform::EMR_STRETCHDIBITS) return true;
      const auto* blit = r.As<platform::EMRSTRETCHDIBITS>();
      if (blit->cyDest < 200) return true;
      ++pictures;
      EXPECT_GE(blit->yDest, 20);
      return true;
    });
  }
  EXPECT_EQ(pictures, 1);
}

INSTANTIATE_TEST_SUITE_P(Documents, PrintLongNotesCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TLongNotesCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zt::test
