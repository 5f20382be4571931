// Footnotes taller than the room their page has go on at the foot of the following pages, before
// those pages' own notes: every printed page, drawn as a preview, shows each line of every note
// once, in order, inside the page's text area and below the page's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/items/note_items.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/canvas.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/metafile_dc.h"
#include "platform/metafile/emf_reader.h"
#include "platform/rtl/codepage.h"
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

class PrintLongNotes : public PrintTestBase<> {
 public:
  void Body(const std::string& prefix, int count) {
    for (int l = 0; l < count; ++l) {
      const std::string line = prefix + std::to_string(l);
      source->AddNL(std::u16string(line.begin(), line.end()), 0, kPlain);
      body.push_back(line);
    }
  }
  // A footnote at the end of the last paragraph whose text is `lines` lines "<prefix><n>".
  void Note(const std::string& prefix, int lines) {
    auto note = TZTFootnoteItemInfo::CreateEx(source->ZTData, 0, 0, false);
    note->ParaNo = -1;
    for (int l = 0; l < lines; ++l) {
      const std::string line = prefix + std::to_string(l);
      note->Document()->AddNL(std::u16string(line.begin(), line.end()), 0, 0);
      notes.push_back(line);
    }
    source->ZTData->AddItem(u"", std::move(note));
  }
  // An endnote of one line "<text>" at the end of the last paragraph (printed after the text).
  void Endnote(const std::string& text) {
    auto note = TZTEndnoteItemInfo::CreateEx(source->ZTData, 0, 0, false);
    note->ParaNo = -1;
    note->Document()->AddNL(std::u16string(text.begin(), text.end()), 0, 0);
    source->ZTData->AddItem(u"", std::move(note));
    body.push_back(text);
  }
  // The texts page pageNo's preview writes, at 1:1.
  std::vector<TPrintedText> PageTexts(Integer pageNo) {
    platform::HDC dc = platform::CreateEnhMetaFileW(nullptr, nullptr, nullptr, u"print\0page\0\0");
    platform::TCanvas canvas;
    canvas.SetHandle(dc);
    print->DrawPreview(pageNo, &canvas, platform::TRect{0, 0, 400, 300});
    canvas.SetHandle(nullptr);
    const platform::HENHMETAFILE emf = platform::CloseEnhMetaFile(dc);
    std::vector<platform::Byte> bytes(platform::GetEnhMetaFileBits(emf, 0, nullptr));
    platform::GetEnhMetaFileBits(emf, static_cast<std::uint32_t>(bytes.size()), bytes.data());
    platform::DeleteEnhMetaFile(emf);
    std::vector<TPrintedText> texts;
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

  std::vector<std::string> body, notes;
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
       t.Endnote("endnote");
     }},
};

class PrintLongNotesCases : public PrintLongNotes, public ::testing::WithParamInterface<TLongNotesCase> {};

TEST_P(PrintLongNotesCases, EveryLineOfEveryNoteIsPrintedOnceInsideTheTextAreaBelowTheText) {
  GetParam().build(*this);
  source->Format();
  Paginate();
  const Integer lineHeight = 15, areaTop = 20, areaBottom = 280;
  std::vector<std::string> bodySeen, notesSeen;
  for (Integer page = 1; page <= print->PagesCount(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    Integer bodyBottom = areaTop, notesTop = areaBottom;
    for (const TPrintedText& t : PageTexts(page)) {
      if (std::find(notes.begin(), notes.end(), t.text) != notes.end()) {
        notesSeen.push_back(t.text);
        notesTop = std::min(notesTop, t.top);
        EXPECT_GE(t.top, areaTop) << t.text;
        EXPECT_LE(t.top + lineHeight, areaBottom) << t.text;
      } else if (std::find(body.begin(), body.end(), t.text) != body.end()) {
        bodySeen.push_back(t.text);
        bodyBottom = std::max(bodyBottom, t.top + lineHeight);
      }
    }
    EXPECT_LE(bodyBottom, notesTop);
  }
  EXPECT_EQ(bodySeen, body);
  EXPECT_EQ(notesSeen, notes);
}

INSTANTIATE_TEST_SUITE_P(Documents, PrintLongNotesCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TLongNotesCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zt::test
