// Words that soft line breaks cut, as a page painted into a recording says them: a note after
// the text whose end the break cuts, holding the rest of the word, and one before the text whose
// start it cuts, holding the word's part before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/metafile/emf_reader.h"
#include "platform/metafile/emf_views.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/metafile_canvas.h"
#include "platform/metafile/word_cut_note.h"
#include "platform/rtl/codepage.h"
#include "tests/layout/paint_test_support.h"

namespace zt::fmt_test {
namespace {

// The recording's texts and notes in order, one line each: "'text'", "end 'drawn' 'rest'",
// "start 'drawn' 'rest'" ("..." after a rest that is not whole).
std::vector<std::string> TextsAndNotes(TPaintDoc& doc) {
  platform::TMetafile metafile;
  metafile.SetSize(doc.width, doc.DocumentHeight);
  {
    platform::TMetafileCanvas canvas(metafile);
    doc.PaintTo(&canvas, {}, false, false, false, false, 0, 0, 0, doc.ItemCount() - 1);
  }
  const platform::HENHMETAFILE handle = metafile.Handle();
  std::vector<platform::Byte> bytes(platform::GetEnhMetaFileBits(handle, 0, nullptr));
  platform::GetEnhMetaFileBits(handle, static_cast<std::uint32_t>(bytes.size()), bytes.data());
  std::vector<std::string> lines;
  platform::TEmfReader reader(bytes);
  reader.ForEachRecord([&lines](const platform::TEmfRecord& r) {
    if (r.type == platform::EMR_EXTTEXTOUTW) {
      if (const auto text = platform::EmfExtTextOut(r))
        lines.push_back("'" + platform::UTF16ToUTF8(std::u16string(text->text.text.begin(), text->text.text.end())) + "'");
    } else if (r.type == platform::EMR_GDICOMMENT) {
      const auto data = platform::EmfCommentData(r);
      if (const auto note = data ? platform::WordCutNoteOf(*data) : std::nullopt)
        lines.push_back(std::string(note->Side == platform::TWordCutNote::wcsEnd ? "end '" : "start '") + note->Drawn +
                        "' '" + note->Rest + "'" + (note->RestWhole ? "" : "..."));
    }
    return true;
  });
  return lines;
}

// A document whose lines leave out the spaces they break at, as the editors' documents do.
struct TTrimmedDoc : TPaintDoc {
  TTrimmedDoc() { flags.Include(ztflTrim); }
};

TEST(PaintWordCuts, ABreakInsideAWordIsNotedOnBothSidesAndABreakAtASpaceOrParagraphEndIsNot) {
  TTrimmedDoc doc;
  doc.Para(u"See http://example.com/reports/annual/index.asp?first=1&second=2 now.");
  doc.Para(u"Plain words that wrap at their spaces only, as words do.");
  doc.Para(u"Ends with www.example.com/");
  doc.Para(u"next");
  doc.Para(u"http://example.com/reports/annual/2023/water-and-drainage/departments/pumping/index.html");
  doc.Para(u"Look at http://example.com/reports/annual/\u00DCberblick.html today.");
  doc.Para(u"Read http://example.com/reports/annual/index.asp?");
  doc.Cont(u"first=1&second=2", 3);
  doc.Format();
  ASSERT_TRUE(doc.IsFormatted());
  EXPECT_EQ(TextsAndNotes(doc),
            (std::vector<std::string>{
                "'See http://example.com/reports/annual/'",
                "end 'http://example.com/reports/annual/' 'index.asp?first=1&second=2'",
                "start 'index.asp?first=1&second=2' 'http://example.com/reports/annual/'",
                "'index.asp?first=1&second=2 now.'",
                "'Plain words that wrap at their spaces only,'",
                "'as words do.'",
                "'Ends with www.example.com/'",
                "'next'",
                // Three lines: each note holds the whole rest of the word.
                "'http://example.com/reports/annual/2023/'",
                "end 'http://example.com/reports/annual/2023/' 'water-and-drainage/departments/pumping/index.html'",
                "start 'water-and-drainage/departments/pumping/' 'http://example.com/reports/annual/2023/'",
                "'water-and-drainage/departments/pumping/'",
                "end 'water-and-drainage/departments/pumping/' 'index.html'",
                "start 'index.html' 'http://example.com/reports/annual/2023/water-and-drainage/departments/pumping/'",
                "'index.html'",
                // A character no note holds ends what the note says of the word.
                "'Look at http://example.com/reports/annual/'",
                "end 'http://example.com/reports/annual/' ''...",
                "start '' 'http://example.com/reports/annual/'",
                "'\u00DCberblick.html today.'",
                // The rest runs on into the next item of the line.
                "'Read http://example.com/reports/annual/'",
                "end 'http://example.com/reports/annual/' 'index.asp?first=1&second=2'",
                "start 'index.asp?' 'http://example.com/reports/annual/'",
                "'index.asp?'",
                "'first=1&second=2'",
            }));
}

// An address that ends its item at a line's end, the next item's first space left out at the
// next line's start: the break falls between words.
TEST(PaintWordCuts, ASpaceLeftOutAtTheNextLinesStartPartsTheWords) {
  TTrimmedDoc doc;
  doc.width = 256;
  doc.Para(u"Styles are not stored in the items themselves. An item refers by index to a shared ");
  doc.Cont(u"www.example.com/style-sheet", 1);
  doc.Cont(u" with three collections: text styles (font, size, colour, effects), paragraph styles");
  doc.Format();
  ASSERT_TRUE(doc.IsFormatted());
  const std::vector<std::string> recorded = TextsAndNotes(doc);
  ASSERT_NE(std::find(recorded.begin(), recorded.end(), "'www.example.com/style-sheet'"), recorded.end());
  ASSERT_NE(std::find(recorded.begin(), recorded.end(), "'with three collections: text styles (font,'"),
            recorded.end())
      << testing::PrintToString(recorded);
  for (const std::string& line : recorded) EXPECT_EQ(line.front(), '\'') << line;
}

}  // namespace
}  // namespace zt::fmt_test
