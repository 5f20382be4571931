// Footnotes, endnotes, headers and footers in our RTF read whole by LibreOffice, whichever
// Unicode count the file's header sets: Greek, CJK and a character beyond U+FFFF, each followed
// by a space, reach LibreOffice's PDF (read by pdftotext) exactly as the document holds them,
// and our own reader reads every story back as it was. Both roads a user saves by: the
// page-layout editor's editor and a document's SaveRTF.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/demo_document_load.h"
#include "interchange/rtf/rtf_import.h"
#include "model/items/note_items.h"
#include "model/items/picture_writers.h"
#include "model/standalone_document.h"
#include "platform/rtl/codepage.h"
#include "tests/peer/editor_export.h"
#include "tests/peer/libreoffice_convert.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"
#include "viewer/viewer.h"

namespace rtf_story_text_peer {
namespace {

// Greek, CJK and a grinning face beyond U+FFFF, a space after each.
const std::u16string kMixed = u"\u03B1\u03B2 \u4E2D\u6587 \U0001F600 x";

std::string Utf8(const std::u16string& s) { return platform::UTF16ToUTF8(s); }

// "\uN?" for every UTF-16 unit of s beyond ASCII, as RTF holds it.
std::string RtfEscaped(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    out += "\\u" + std::to_string(c > 0x7FFF ? static_cast<int>(c) - 0x10000 : static_cast<int>(c)) + "?";
  }
  return out;
}

// The texts of a document's paragraphs, one a line, without the note numbers.
std::string StoryText(zt::TCustomZTData& doc) {
  std::u16string text;
  for (zt::Integer i = 0; i < doc.ItemCount(); ++i) {
    if (i > 0 && !doc.GetItem(i)->SameAsPrev()) text += u"\n";
    if (doc.GetItem(i)->StyleNo >= 0) text += doc.GetItemTextW(i);
  }
  return Utf8(text);
}

// The text LibreOffice prints of the RTF file: its PDF read by pdftotext, one line a line. The
// RTF and the PDF are kept in the folder ZT_KEEP_PREVIEW names, under `keepAs`.
std::string LibreOfficePrintedText(const std::string& rtf, const peer::TempDir& dir, const std::string& keepAs) {
  const std::string pdf = peer::LibreOfficeConvert(rtf, "pdf", dir);
  if (pdf.empty()) return {};
  if (const char* out = std::getenv("ZT_KEEP_PREVIEW")) {
    peer::Tool({"/bin/cp", rtf, std::string(out) + "/" + keepAs + ".rtf"});
    peer::Tool({"/bin/cp", pdf, std::string(out) + "/" + keepAs + ".pdf"});
  }
  std::string text = peer::Tool({"/usr/bin/pdftotext", pdf, "-"});
  std::replace(text.begin(), text.end(), '\f', '\n');  // page ends
  return text;
}

// Each of `lines` stands whole on a line of `printed`.
void ExpectLines(const std::string& printed, const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    EXPECT_NE(("\n" + printed).find("\n" + line + "\n"), std::string::npos) << "missing \"" << line << "\" in\n"
                                                                            << printed;
}

// The viewer's RTF options as a new page-layout editor has them, and those of the demo, which
// add an 8-bit alternative after every Unicode character.
struct TOptionCase {
  const char* name;
  const char* fileName;
  zt::TZTRTFOptions options;
};
const std::vector<TOptionCase>& OptionCases() {
  using zt::ZTRTFOptionBit;
  static const std::vector<TOptionCase> cases = {
      {"the page-layout editor's own options", "own_options",
       zt::ZTDefaultRTFOptions | ZTRTFOptionBit(zt::ztrtfSaveDocParameters) | ZTRTFOptionBit(zt::ztrtfSaveHeaderFooter)},
      {"the demo's options with 8-bit alternatives", "demo_options",
       ZTRTFOptionBit(zt::ztrtfDuplicateUnicode) | ZTRTFOptionBit(zt::ztrtfSaveEMFAsWMF) |
           ZTRTFOptionBit(zt::ztrtfSaveJpegAsJpeg) | ZTRTFOptionBit(zt::ztrtfSaveDocParameters) |
           ZTRTFOptionBit(zt::ztrtfSaveHeaderFooter)},
  };
  return cases;
}

// The editor holds what the file holds, read as the demo's "Load ZTF/RTF File..." reads it.
void LoadAsTheDemoDoes(peer::TEditorDocument& doc, const std::string& file) {
  doc.edit->Clear();
  doc.edit->ZentrovaEdit()->Clear();
  ASSERT_EQ(demo::LoadDemoDocument(*doc.edit, file, false), demo::TDocumentLoad::Read);
  doc.edit->ZentrovaEdit()->Format();
}

// A page with a header, a footer, a footnote and an endnote, each holding the mixed text.
std::string StoriesRtf() {
  const std::string mixed = RtfEscaped(kMixed);
  return "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 "
         "{\\header\\pard Head " + mixed + "\\par}{\\footer\\pard Foot " + mixed + "\\par}"
         "\\pard Body " + mixed + "{\\super\\chftn}{\\footnote\\pard Footnote " + mixed + "}"
         " more{\\super\\chftn}{\\footnote\\ftnalt\\pard Endnote " + mixed + "}\\par}";
}

TEST(RTFStoryTextPeer, PageLayoutEditorSavesNotesHeadersAndFootersThatLibreOfficeReadsWhole) {
  const std::string mixed = Utf8(kMixed);
  for (const TOptionCase& c : OptionCases()) {
    SCOPED_TRACE(c.name);
    peer::TempDir dir;
    peer::TEditorDocument source(StoriesRtf(), dir);
    ASSERT_NO_FATAL_FAILURE(LoadAsTheDemoDoes(source, dir.File("doc.rtf")));
    source.edit->SetRTFOptions(c.options);
    const std::string saved = dir.File("saved.rtf");
    ASSERT_TRUE(source.edit->ZentrovaEdit()->SaveRTF(saved, false));

    const std::string printed = LibreOfficePrintedText(saved, dir, std::string("editor_stories_") + c.fileName);
    ExpectLines(printed, {"Head " + mixed, "Foot " + mixed, "Body " + mixed + "1 morei", "1Footnote " + mixed,
                          "iEndnote " + mixed});

    // Our reader gives every story back as it was written.
    peer::TempDir backDir;
    peer::TEditorDocument back("{\\rtf1\\par}", backDir);
    ASSERT_NO_FATAL_FAILURE(LoadAsTheDemoDoes(back, saved));
    zt::TCustomZTData* text = back.edit->ZentrovaEdit()->ZTData;
    ASSERT_NE(back.edit->ZTHeader(), nullptr);
    ASSERT_NE(back.edit->ZTFooter(), nullptr);
    EXPECT_EQ(StoryText(*back.edit->ZTHeader()->ZTData), "Head " + mixed);
    EXPECT_EQ(StoryText(*back.edit->ZTFooter()->ZTData), "Foot " + mixed);
    EXPECT_EQ(StoryText(*text), "Body " + mixed + " more");
    zt::TZTFootnoteItemInfo* footnote = zt::GetFirstFootnote(text, true);
    zt::TZTEndnoteItemInfo* endnote = zt::GetFirstEndnote(text, true);
    ASSERT_NE(footnote, nullptr);
    ASSERT_NE(endnote, nullptr);
    EXPECT_EQ(StoryText(*footnote->Document()), "Footnote " + mixed);
    EXPECT_EQ(StoryText(*endnote->Document()), "Endnote " + mixed);
  }
}

TEST(RTFStoryTextPeer, DocumentSavesNotesThatLibreOfficeReadsWhole) {
  const std::string mixed = Utf8(kMixed);
  for (const TOptionCase& c : OptionCases()) {
    SCOPED_TRACE(c.name);
    peer::TempDir dir;
    zt::TZTStandaloneDocument doc;
    doc.SetRTFOptions(c.options);
    doc.AddNL(u"Body " + kMixed, 0, 0);
    auto footnote = zt::TZTFootnoteItemInfo::CreateEx(&doc, 0, 0, false);
    footnote->ParaNo = -1;
    footnote->Document()->AddNL(u"Footnote " + kMixed, 0, 0);
    doc.AddItem(u"", std::move(footnote));
    doc.AddNL(u" more", 0, -1);
    auto endnote = zt::TZTEndnoteItemInfo::CreateEx(&doc, 0, 0, false);
    endnote->ParaNo = -1;
    endnote->Document()->AddNL(u"Endnote " + kMixed, 0, 0);
    doc.AddItem(u"", std::move(endnote));
    const std::string saved = dir.File("saved.rtf");
    ASSERT_TRUE(doc.SaveRTF(saved, false, platform::clNone, nullptr));

    const std::string printed = LibreOfficePrintedText(saved, dir, std::string("document_notes_") + c.fileName);
    ExpectLines(printed, {"Body " + mixed + "1 morei", "1Footnote " + mixed, "iEndnote " + mixed});

    zt::TZTStandaloneDocument back;
    zt::TZTRTFReaderProperties reader;
    ASSERT_EQ(reader.ReadFromFile(saved, back), zt::rtf_ec_OK);
    EXPECT_EQ(StoryText(back), "Body " + mixed + " more");
    zt::TZTFootnoteItemInfo* backFootnote = zt::GetFirstFootnote(&back, true);
    zt::TZTEndnoteItemInfo* backEndnote = zt::GetFirstEndnote(&back, true);
    ASSERT_NE(backFootnote, nullptr);
    ASSERT_NE(backEndnote, nullptr);
    EXPECT_EQ(StoryText(*backFootnote->Document()), "Footnote " + mixed);
    EXPECT_EQ(StoryText(*backEndnote->Document()), "Endnote " + mixed);
  }
}

}  // namespace
}  // namespace rtf_story_text_peer
