// The extended engine: page open and close actions in the page dictionaries, the document
// scripts and the metadata stream that the catalog points to, and the action texts of every
// kind of action.
#include <gtest/gtest.h>

#include "export/core/support/export_utils.h"
#include "tests/export/pdf/hex_bytes.h"
#include "tests/export/pdf/pdf_test_engine.h"

namespace ox_pdf_test {
namespace {

std::unique_ptr<ToxPDFCustomDocInfo> DocInfo(ToxCustomDocInfoSchema schema, const UnicodeString& name,
                                             const UnicodeString& value) {
  auto info = std::make_unique<ToxPDFCustomDocInfo>();
  info->Schema = schema;
  info->Name = name;
  info->Value = value;
  return info;
}

// The text of object n after its "<<" line, up to the closing ">>".
std::string After(const std::string& body, const std::string& key) {
  // The result begins with the key itself and runs to the end of the body, so expected texts
  // include the closing ">>" lines. A missing key gives an empty string, which shows up as a
  // failed comparison instead of an exception from substr.
  const std::size_t at = body.find(key);
  return at == std::string::npos ? std::string() : body.substr(at);
}

// Google Test builds a new fixture for each test, so encryption, units and scripts set on one
// engine do not reach the next test. The clock is constructed before the engine and destroyed
// after it.
class ExPdfEngineTest : public ::testing::Test {
 protected:
  FixedClock clock;
  TestExPDFEngine engine;
};

// Page 1 is object 6; Letter pages of 612 x 792 points, 0.75 points per pixel.
TEST_F(ExPdfEngineTest, PageActionTextsByKind) {
  struct Case {
    const char* name;
    // A factory rather than an action, because the page event takes ownership and the case table
    // itself is const.
    std::function<std::unique_ptr<ToxAnnotAction>()> make;
    std::string text;  // after "/O <</S "; empty when the page gets no /AA
  };
  // Rectangles are in pixels from the top left, the file's coordinates in points from the bottom
  // left. {96, 96, 192, 192} has its left at 96 * 0.75 = 72 and its top at 792 - 72 = 720, its
  // right at 144 and its bottom at 792 - 144 = 648; FitR lists left, bottom, right, top. Blanks
  // count, as the texts are compared exactly. In the URI, é becomes its two UTF-8 bytes, each
  // percent-encoded.
  const Case cases[] = {
      {"script", [] { return MakeAction<ToxJavaScriptAction>([](auto& a) { a.Script = u"app.alert('hi')"; }); },
       "/JavaScript /JS <" + Hex("app.alert('hi')") + ">"},
      {"named", [] { return MakeAction<ToxNamedAction>([](auto& a) { a.Action = naLastPage; }); }, "/Named /N  /LastPage"},
      // A URI goes as 7-bit bytes.
      {"uri", [] { return MakeAction<ToxURIAction>([](auto& a) { a.URI = u"https://example.org/a b\u00E9"; }); },
       "/URI /URI <" + Hex("https://example.org/a%20b%C3%A9") + ">"},
      {"launch", [] { return MakeAction<ToxLaunchAction>([](auto& a) { a.FileName = u"notes (1).txt"; a.NewWindow = true; }); },
       "/Launch /F <" + Hex("notes (1).txt") + "> /NewWindow true"},
      {"fit", [] { return MakeAction<ToxGoToAction>([](auto& a) { a.PageNo = 1; a.DestType = dtFit; }); },
       "/GoTo /D [6 0 R /Fit  ]"},
      {"xyz", [] { return MakeAction<ToxGoToAction>([](auto& a) { a.PageNo = 1; a.Rect = {96, 96, 192, 192}; a.Zoom = 100; }); },
       "/GoTo /D [6 0 R /XYZ 72.0000 720.0000 100 ]"},
      {"fith", [] { return MakeAction<ToxGoToAction>([](auto& a) { a.PageNo = 1; a.DestType = dtFitH; a.Rect = {96, 96, 0, 0}; }); },
       "/GoTo /D [6 0 R /FitH 720.0000  ]"},
      {"fitv", [] { return MakeAction<ToxGoToAction>([](auto& a) { a.PageNo = 1; a.DestType = dtFitV; a.Rect = {96, 96, 0, 0}; }); },
       "/GoTo /D [6 0 R /FitV 72.0000  ]"},
      {"fitr", [] { return MakeAction<ToxGoToAction>([](auto& a) { a.PageNo = 1; a.DestType = dtFitR; a.Rect = {96, 96, 192, 192}; }); },
       "/GoTo /D [6 0 R /FitR 72.0000 648.0000 144.0000 720.0000  ]"},
      // The other document's page goes by its number counted from 0.
      {"remote", [] { return MakeAction<ToxGoToRAction>([](auto& a) { a.FileName = u"other.pdf"; a.PageNo = 3; a.DestType = dtFit; }); },
       "/GoToR/F <" + Hex("other.pdf") + ">/D [2 /Fit  ] /NewWindow false"},
      // Pages after the current one have no object yet.
      {"later page", [] { return MakeAction<ToxGoToAction>([](auto& a) { a.PageNo = 2; }); }, ""},
      {"page 0", [] { return MakeAction<ToxGoToAction>([](auto& a) { a.PageNo = 0; }); }, ""},
      {"plain action", [] { return std::make_unique<ToxAnnotAction>(); }, ""},
  };
  for (const Case& c : cases) {
    // One engine writes a new document per case. The event is added inside the callback, since one
    // added outside a document is dropped, and before NewPage, while page 1 is still the current
    // page.
    const PdfFile file(engine.Write([&](TestExPDFEngine& e) {
      e.AddPageEventAction(MakePageEvent(1, c.make()));
      e.NewPage();
    }));
    const std::string page = file.Body(6);
    // Only an open action is passed, so the dictionary holds /O and no /C. An action that yields
    // no text must leave out the whole /AA entry, not write an empty one.
    if (c.text.empty())
      EXPECT_EQ(page.find("/AA"), std::string::npos) << c.name << "\n" << page;
    else
      EXPECT_EQ(After(page, "/AA"), "/AA << /O <</S " + c.text + ">> >>\r\n>>\r\n") << c.name;
  }
}

TEST_F(ExPdfEngineTest, OpenAndCloseActionsAndTheLastActionSetForAPageWins) {
  const PdfFile file(engine.Write([](TestExPDFEngine& e) {
    e.NewPage();
    e.NewPage();
    // Replaced by the next call for the same page: /FirstPage must not show up in the expected
    // text below.
    e.AddPageEventAction(MakePageEvent(3, MakeAction<ToxNamedAction>([](auto& a) { a.Action = naFirstPage; })));
    e.AddPageEventAction(MakePageEvent(3, MakeAction<ToxNamedAction>([](auto& a) { a.Action = naPrevPage; }),
                                   MakeAction<ToxGoToAction>([](auto& a) { a.PageNo = 1; a.DestType = dtFit; })));
    // Neither action: no /AA at all.
    e.AddPageEventAction(MakePageEvent(2, nullptr));
  }));
  // Object numbers in page order, so pages[1] is page 2 and pages[2] is page 3.
  const std::vector<int> pages = file.Pages();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(file.Body(pages[1]).find("/AA"), std::string::npos);
  EXPECT_EQ(After(file.Body(pages[2]), "/AA"),
            "/AA << /O <</S /Named /N  /PrevPage>>/C <</S /GoTo /D [6 0 R /Fit  ]>> >>\r\n>>\r\n");
}

TEST_F(ExPdfEngineTest, AnnotationActionTextsByKind) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<ToxAnnotAction>()> make;
    std::string text;
  };
  // Unlike page actions, these may point to any page of the document, page 2 (object 9) included,
  // while 0 and 3 lie outside its two pages and give no text. Without a rectangle the XYZ target
  // is the top left corner: 0 and 792 - 0 = 792. The remote page 1 is written as 0. A plain
  // ToxAnnotAction gives nothing even when constructed with aaURI.
  const Case cases[] = {
      {"page 0", [] { return MakeAction<ToxGoToAction>([](auto& a) { a.PageNo = 0; }); }, ""},
      {"page 3 of 2", [] { return MakeAction<ToxGoToAction>([](auto& a) { a.PageNo = 3; }); }, ""},
      {"fitr", [] { return MakeAction<ToxGoToAction>([](auto& a) { a.PageNo = 2; a.DestType = dtFitR; a.Rect = {96, 96, 192, 192}; }); },
       "/A << /Type /Action/S /GoTo/D [9 0 R /FitR 72.0000 648.0000 144.0000 720.0000  ] >> "},
      {"xyz", [] { return MakeAction<ToxGoToAction>([](auto& a) { a.PageNo = 1; a.Zoom = 100; }); },
       "/A << /Type /Action/S /GoTo/D [6 0 R /XYZ 0.0000 792.0000 100 ] >> "},
      {"uri", [] { return MakeAction<ToxURIAction>([](auto& a) { a.URI = u"https://example.org/"; }); },
       "/A << /Type /Action/S /URI /URI <" + Hex("https://example.org/") + "> >> "},
      {"named", [] { return MakeAction<ToxNamedAction>([](auto& a) { a.Action = naLastPage; }); },
       "/A << /Type /Action/S /Named/N  /LastPage >> "},
      {"remote", [] { return MakeAction<ToxGoToRAction>([](auto& a) { a.FileName = u"b.pdf"; a.PageNo = 1; a.NewWindow = true; }); },
       "/A << /Type /Action/S /GoToR/F <" + Hex("b.pdf") + ">/D [0 /XYZ 0.0000 792.0000 0 ] /NewWindow true >> "},
      {"launch", [] { return MakeAction<ToxLaunchAction>([](auto& a) { a.FileName = u"a\\b.txt"; }); },
       "/A << /Type /Action/S /Launch/F <" + Hex("a\\b.txt") + "> /NewWindow false >> "},
      {"script", [] { return MakeAction<ToxJavaScriptAction>([](auto& a) { a.Script = u"print(1)"; }); },
       "/A << /Type /Action/S /JavaScript/JS <" + Hex("print(1)") + "> >> "},
      {"plain", [] { return std::make_unique<ToxAnnotAction>(aaURI); }, ""},
  };
  // Annotations are written when the document ends, when every page has its object.
  engine.atDocumentEnd = [&](TestExPDFEngine& e) {
    // The comparisons run inside Write, through the callback, so without the Write call at the end
    // of this test nothing would be checked.
    for (const Case& c : cases) {
      auto action = c.make();
      EXPECT_EQ(e.AnnotationActionText(*action, 99), c.text) << c.name;
    }
  };
  engine.Write([](TestExPDFEngine& e) { e.NewPage(); });  // page 2 is object 9
}

TEST_F(ExPdfEngineTest, AnnotationGoToRectIsConvertedFromTheMeasurementUnitInPlace) {
  engine.SetMeasurementUnit(muInches);
  // Held outside the callback so that its rectangle can be looked at after the document is
  // written. 1 inch is 96 pixels or 72 points, hence the same FitR numbers as for {96, 96, 192,
  // 192} in pixels.
  auto action = MakeAction<ToxGoToAction>([](auto& a) { a.PageNo = 1; a.DestType = dtFitR; a.Rect = {1, 1, 2, 2}; });
  engine.atDocumentEnd = [&](TestExPDFEngine& e) {
    EXPECT_EQ(e.AnnotationActionText(*action, 7),
              "/A << /Type /Action/S /GoTo/D [6 0 R /FitR 72.0000 648.0000 144.0000 720.0000  ] >> ");
  };
  engine.Write([](TestExPDFEngine&) {});
  // The call has overwritten the caller's rectangle: it now holds pixels, not inches. Code that
  // keeps the action must not read it as inches afterwards.
  EXPECT_EQ(action->Rect, (ToxRect{96, 96, 192, 192}));
}

TEST_F(ExPdfEngineTest, DocumentScriptsSetWhileTheDocumentIsOpen) {
  // Set before the document is open, so it must be gone from the file: the expected body below has
  // /DS alone and no /WP.
  engine.DocEventJSAction().BeforePrint = u"dropped()";
  const PdfFile file(engine.Write([](TestExPDFEngine& e) { e.DocEventJSAction().AfterSave = u"saved()"; }));
  const std::string catalog = file.Body(1);
  const std::size_t at = catalog.find(" /AA ");
  ASSERT_NE(at, std::string::npos) << catalog;
  // Skips the 5 characters of " /AA "; stoi then reads the object number and stops at the blank
  // after it.
  const int actions = std::stoi(catalog.substr(at + 5));
  EXPECT_EQ(file.Body(actions), "<<\r\n/DS << /S /JavaScript/JS <" + Hex("saved()") + "> >>\r\n>>\r\n");

  // Every script, in the order print, save, close; setting copies.
  ToxDocEventJSAction scripts;
  // Assigned in another order than the one expected in the file, so the order checked below is the
  // writer's own. Lower case marks the scripts that run before an event, upper case those after
  // it.
  scripts.BeforeClose = u"c";
  scripts.BeforePrint = u"p";
  scripts.BeforeSave = u"s";
  scripts.AfterSave = u"S";
  scripts.AfterPrint = u"P";
  const PdfFile all(engine.Write([&](TestExPDFEngine& e) { e.SetDocEventJSAction(scripts); }));
  // Changed only after the file is written, so it cannot affect the body. It serves the last
  // check, where the engine must still hold "c", its own copy.
  scripts.BeforeClose = u"changed";
  const std::string body = all.Body(std::stoi(all.Body(1).substr(all.Body(1).find(" /AA ") + 5)));
  const auto line = [](const char* key, const char* script) {
    return std::string(key) + " << /S /JavaScript/JS <" + Hex(script) + "> >>\r\n";
  };
  EXPECT_EQ(body, "<<\r\n" + line("/WP", "p") + line("/DP", "P") + line("/WS", "s") + line("/DS", "S") +
                      line("/WC", "c") + ">>\r\n");
  EXPECT_EQ(engine.DocEventJSAction().BeforeClose, u"c");
}

TEST_F(ExPdfEngineTest, WithoutQueuedContentTheFileIsTheWritersAlone) {
  TestPDFEngine writer;
  // A generic lambda, so that exactly the same drawing runs on both engine types.
  const auto draw = [](auto& e) {
    e.Add(MakeText(u"Same", 100, 100));
    e.NewPage();
  };
  const std::string plain = writer.Write(draw);
  // Added outside a document: dropped.
  engine.AddCustomDocInfo(DocInfo(schBasic, u"Label", u"x"));
  engine.AddPageEventAction(MakePageEvent(1, MakeAction<ToxNamedAction>()));
  // Compares whole files byte for byte: an extra object, a shifted offset or an empty /AA or
  // /Metadata entry would show.
  EXPECT_EQ(engine.Write(draw), plain);
}

TEST_F(ExPdfEngineTest, CustomInformationBecomesAnXMPPacket) {
  const PdfFile file(engine.Write([](TestExPDFEngine& e) {
    // Entries of the same schema are not merged: each gets an rdf:Description of its own, in the
    // order added.
    e.AddCustomDocInfo(DocInfo(schAdobePDF, u"Keywords", u"one"));
    e.AddCustomDocInfo(DocInfo(schAdobePDF, u"Producer", u"two"));
    // Values are escaped; a name that is no XML name is made into one.
    e.AddCustomDocInfo(DocInfo(schDublinCore, u"1 bad<name>", u"a<b & 'c' \"d\" \u00E9"));
  }));
  const std::string catalog = file.Body(1);
  const std::size_t at = catalog.find(" /Metadata ");
  ASSERT_NE(at, std::string::npos) << catalog;
  // 11 is the length of " /Metadata " with both blanks; the object number follows.
  const int n = std::stoi(catalog.substr(at + 11));
  // In "1 bad<name>" each character not allowed at its place becomes one underscore, the leading
  // digit included, since an XML name cannot start with one. The value's é is written as two UTF-8
  // bytes.
  const std::string packet =
      "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\r\n<x:xmpmeta xmlns:x='adobe:ns:meta/'>\r\n"
      "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'\r\nxmlns:iX='http://ns.adobe.com/iX/1.0/'>\r\n\r\n"
      "<rdf:Description about=''\r\nxmlns:pdf='http://ns.adobe.com/pdf/1.3/'>\r\n<pdf:Keywords>one</pdf:Keywords>\r\n"
      "</rdf:Description>\r\n\r\n"
      "<rdf:Description about=''\r\nxmlns:pdf='http://ns.adobe.com/pdf/1.3/'>\r\n<pdf:Producer>two</pdf:Producer>\r\n"
      "</rdf:Description>\r\n\r\n"
      "<rdf:Description about=''\r\nxmlns:dc='http://purl.org/dc/elements/1.1/'>\r\n"
      "<dc:__bad_name_>a&lt;b &amp; &apos;c&apos; &quot;d&quot; \xC3\xA9</dc:__bad_name_>\r\n"
      "</rdf:Description>\r\n\r\n</rdf:RDF>\r\n</x:xmpmeta>\r\n<?xpacket end='w'?>";
  // The length counts the bytes of the packet only, without the line breaks that set it off from
  // "stream" and "endstream".
  EXPECT_EQ(file.Object(n), std::to_string(n) + " 0 obj\r\n<<\r\n/Type /Metadata\r\n/Subtype /XML\r\n/Length " +
                                std::to_string(packet.size()) + "\r\n>>\r\nstream\r\n" + packet + "\r\nendstream\r\n");
}

TEST_F(ExPdfEngineTest, MetadataIsEncryptedLikeEveryStream) {
  // Unlike scripts and page events, encryption settings made before the document is open do take
  // effect.
  engine.Encryption().Enabled = true;
  engine.Encryption().OwnerPassword = "owner";
  const PdfFile file(engine.Write([](TestExPDFEngine& e) { e.AddCustomDocInfo(DocInfo(schBasic, u"Label", u"plain")); }));
  EXPECT_EQ(file.Bytes().find("xpacket"), std::string::npos);
  // Shows that the packet is there: the search above would also find nothing if no metadata had
  // been written at all.
  EXPECT_NE(file.Body(1).find(" /Metadata "), std::string::npos);
}

}  // namespace
}  // namespace ox_pdf_test
