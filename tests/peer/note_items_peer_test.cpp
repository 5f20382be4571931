// Notes as other programs read them: LibreOffice turns the RTF of a footnote and an endnote
// (in a minimal RTF document) into real notes with their text; tidy accepts the note links.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "foundation/styles/zt_style.h"
#include "foundation/text/html_text.h"
#include "model/items/note_items.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"
#include "tests/peer/tool_runner.h"

namespace zt {
namespace {

// Builds a small document with a footnote and an endnote, and has outside programs judge how the
// note items write themselves. The shared fixture fills the document in its constructor and keeps
// a pointer to each note. One path wraps the items' RTF in a minimal document, has LibreOffice
// convert it to plain text and ODT, and looks for the note numbers and texts there. The other
// builds an HTML page from the items' links, anchors and texts and passes it to tidy. Each test
// skips itself when its program is not installed.
class TNoteDoc : public TCustomZTData {
 public:
  TZTFlags GetFlags() const override { return {}; }
  void SetFlags(TZTFlags) override {}
  TZTStyle* GetZTStyle() override { return &sheet; }
  TZTStyle sheet;
};

// "Body" with a footnote (its text holds a note reference and "Foot {note}") and an endnote.
class NotePeer : public ::testing::Test {
 protected:
  // Paragraph number 0 starts a paragraph and -1 continues the current one. So the footnote stands
  // right after "Body", "More" opens the second paragraph, and the endnote follows it, which is
  // the "Body1" and "Morei" the RTF test expects.
  NotePeer() {
    doc.AddNL(u"Body", 0, 0);
    auto foot = TZTFootnoteItemInfo::CreateEx(&doc, 0, 0, false);
    foot->ParaNo = -1;
    // Taken before the move below hands the item to doc; the pointer stays usable only while doc
    // keeps the item.
    footnote = foot.get();
    auto ref = TZTNoteReferenceItemInfo::CreateEx(foot->Document(), 0);
    ref->ParaNo = 0;
    foot->Document()->AddItem(u"", std::move(ref));
    foot->Document()->AddNL(u" Foot {note} \u00E9", 0, -1);
    doc.AddItem(u"", std::move(foot));
    doc.AddNL(u"More", 0, 0);
    auto end = TZTEndnoteItemInfo::CreateEx(&doc, 0, 0, false);
    end->ParaNo = -1;
    endnote = end.get();
    end->Document()->AddNL(u"End text", 0, 0);
    doc.AddItem(u"", std::move(end));
  }
  // Gives the item's RTF alone, without header or font table, so a caller must place it inside a
  // complete document.
  std::string Rtf(TCustomZTItemInfo& item) {
    platform::TStringStream out;
    item.SaveRTF(out, "", &doc, doc.GetItemNo(&item), 0, nullptr, nullptr, nullptr, nullptr, false);
    return out.DataString();
  }
  TNoteDoc doc;
  TZTFootnoteItemInfo* footnote = nullptr;
  TZTEndnoteItemInfo* endnote = nullptr;
  peer::TempDir dir;
};

class LibreOfficeNotePeer : public NotePeer {};

TEST_F(LibreOfficeNotePeer, NotesSurviveRtfToOdt) {
  const std::string soffice = peer::FindTool("soffice");
  if (soffice.empty()) GTEST_SKIP() << "soffice is not installed; scripts/setup installs libreoffice-writer-nogui";
  // The header defines \f0, the only font in the table. The braces in the footnote's text must
  // arrive escaped, or LibreOffice would take them as a group and drop them from the text.
  const std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n\\pard Body" +
                          Rtf(*footnote) + "\\par\r\nMore" + Rtf(*endnote) + "\\par\r\n}";
  peer::WriteWholeFile(dir.File("notes.rtf"), rtf);
  // A profile of its own in the temporary directory keeps the run apart from the user's settings
  // and from a LibreOffice already running.
  const std::string profile = "-env:UserInstallation=file://" + dir.File("profile");
  // Plain text keeps the note numbers in the body (Writer's text filter leaves note texts out).
  for (const char* format : {"txt:Text (encoded):UTF8", "odt"}) {
    const peer::ToolResult r = peer::RunTool(
        {soffice, "--headless", "--norestore", profile, "--convert-to", format, "--outdir", dir.File("out"),
         dir.File("notes.rtf")});
    ASSERT_TRUE(r.started);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
  }
  std::string text = peer::ReadWholeFile(dir.File("out/notes.txt"));
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  // Trailing line ends are cut before comparing. For an empty text find_last_not_of gives npos,
  // and adding 1 wraps to 0, so the comparison fails on an empty string instead of throwing.
  EXPECT_EQ(text.substr(0, text.find_last_not_of("\r\n") + 1), "Body1\nMorei") << rtf;

  const peer::ToolResult xml = peer::RunTool(
      {"/usr/bin/python3", "-c",
       "import sys, zipfile; sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read('content.xml').decode())",
       dir.File("out/notes.odt")});
  ASSERT_EQ(xml.exitCode, 0) << xml.errors;
  EXPECT_NE(xml.output.find("text:note-class=\"footnote\"><text:note-citation>1</text:note-citation>"),
            std::string::npos) << xml.output;
  // The note text, with the character formatting the document's writer gives it.
  auto noteBody = [&](const char* noteClass) {
    // A failed search gives npos, and searching on from npos fails too, so a missing note or body
    // ends as an empty string and substr never gets a bad start.
    const std::size_t note = xml.output.find(std::string("text:note-class=\"") + noteClass + "\"");
    const std::size_t body = xml.output.find("<text:note-body>", note);
    const std::size_t end = xml.output.find("</text:note-body>", body);
    return note == std::string::npos || end == std::string::npos ? std::string() : xml.output.substr(body, end - body);
  };
  // Including the closing tags pins the text to the end of its paragraph, while leaving open which
  // formatting comes before it.
  EXPECT_NE(noteBody("footnote").find("Foot {note} \xC3\xA9</text:span></text:p>"), std::string::npos) << xml.output;
  EXPECT_NE(xml.output.find("text:note-class=\"endnote\"><text:note-citation>i</text:note-citation>"),
            std::string::npos) << xml.output;
  EXPECT_NE(noteBody("endnote").find("End text</text:span></text:p>"), std::string::npos) << xml.output;
}

class TidyNotePeer : public NotePeer {};

TEST_F(TidyNotePeer, NoteLinksAreValidHtml) {
  const std::string tidy = peer::FindTool("tidy");
  if (tidy.empty()) GTEST_SKIP() << "tidy is not installed; scripts/setup installs tidy";
  auto html = [&](TCustomZTItemInfo& item, TCustomZTData& data) {
    platform::TStringStream out;
    Integer imgNo = 0;
    item.SaveToHTML(out, &data, data.GetItemNo(&item), {}, "", "", imgNo, platform::clWhite, ztsoUTF8, false, nullptr);
    return out.DataString();
  };
  auto noteText = [&](TCustomZTNoteItemInfo& note) {
    TZTNoteData& text = *note.Document();
    std::string out;
    // Items with a negative style, such as the note reference, write their own HTML against the
    // note's document; the others are text, converted to UTF-8 to match the page's charset.
    for (Integer i = 0; i < text.ItemCount(); ++i)
      out += text.GetItem(i)->StyleNo < 0 ? html(*text.GetItem(i), text)
                                           : MakeHTMLTextA(platform::UTF16ToUTF8(text.GetItemTextW(i)), false, false);
    return out;
  };
  // The anchors come from GetHTMLAnchorName and the links from SaveToHTML, so the two must agree
  // for a link to land. The paragraphs are needed because strict HTML 4.01 allows no bare text or
  // links directly in the body.
  const std::string body = "<p>Body" + html(*footnote, doc) + " More" + html(*endnote, doc) + "</p>\n" +
                           "<p><a name=\"" + footnote->GetHTMLAnchorName() + "\"></a>" + noteText(*footnote) +
                           "</p>\n<p><a name=\"" + endnote->GetHTMLAnchorName() + "\"></a>" + noteText(*endnote) +
                           "</p>\n";
  const std::string page =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><title>Notes</title>"
      "</head><body>\n" + body + "</body></html>\n";
  const peer::ToolResult r = peer::RunTool({tidy, "-q", "-e"}, page);
  ASSERT_TRUE(r.started);
  // tidy exits with 1 for warnings and 2 for errors, so 0 demands a page without either.
  EXPECT_EQ(r.exitCode, 0) << r.errors << "\n" << page;
  EXPECT_NE(page.find("Body<a href=\"#footnote0\">1</a> More<a href=\"#endnote1\">i</a>"), std::string::npos) << page;
  EXPECT_NE(page.find("<a name=\"footnote0\"></a>1 Foot {note} \xC3\xA9"), std::string::npos) << page;
}

}  // namespace
}  // namespace zt
