// Annotations: where the engine places them, the page's /Annots, and the object written for
// each kind.
#include <gtest/gtest.h>

#include "export/core/support/export_utils.h"
#include "export/core/support/flate_filter.h"
#include "platform/rtl/exceptions.h"
#include "tests/export/pdf/pdf_test_engine.h"
#include "tests/support/temp_dir.h"

namespace ox_pdf_test {
namespace {

// Gives the hexadecimal string an object should hold for a text. The expected value goes through
// TextStringBytes too, so these tests check where a string stands in the object, not how its
// characters are encoded.
std::string T(const UnicodeString& text) { return "<" + BinToHexStr(TextStringBytes(text)) + ">"; }
// The fixed clock's time as an annotation's date.
const std::string kDate = "/M <" + BinToHexStr("D:20240315143005+01'00'") + ">";

// The callback runs after the common fields are filled, so a case can add to them or replace them.
// It may be left out: the empty std::function is tested first, because calling one throws.
template <typename Annot>
std::unique_ptr<Annot> Make(ToxRect rect, const std::function<void(Annot&)>& set = nullptr) {
  auto annot = std::make_unique<Annot>();
  annot->Rect = rect;
  annot->Title = u"Ann";
  annot->Subject = u"Re";
  annot->Contents = u"Body";
  if (set) set(*annot);
  return annot;
}

// Object bodies of the page's annotations, in /Annots order.
std::vector<std::string> PageAnnotations(const PdfFile& file, int page) {
  // The page is given by its object number, as PdfFile::Pages lists it. The references are read
  // from the text of the page's dictionary; a page without /Annots gives an empty list.
  std::vector<std::string> bodies;
  const std::string dictionary = file.Body(page);
  std::size_t at = dictionary.find("/Annots [");
  if (at == std::string::npos) return bodies;
  at += 9;
  // Relies on the array being closed: the scan has no other end than the "]".
  while (dictionary[at] != ']') {
    if (dictionary[at] == ' ') {
      ++at;
      continue;
    }
    // std::stoi stops at the first character that is no digit, so "12 0 R 13 0 R]" gives 12.
    bodies.push_back(file.Body(std::stoi(dictionary.substr(at))));
    // Steps over the generation number and the "R". In "7 0 R 8 0 R]" the position moves from the
    // 7 to the blank before the 8.
    at = dictionary.find(" R", at) + 2;
  }
  return bodies;
}

// A test hands annotations to the engine inside Write, parses the result as a PdfFile and compares
// object bodies as text. The clock is declared before the engine, so it is constructed first and
// destroyed last.
class PdfAnnotationsTest : public ::testing::Test {
 protected:
  // Measured from the page, kRect needs no margin or header offset in its expected numbers.
  void SetUp() override { engine.SetReferencePoint(rpPage); }
  FixedClock clock;
  TestExPDFEngine engine;
};

// Rect 96, 96, 192, 144 pixels of a 612 x 792 point page: 72 720 144 684 in points.
const ToxRect kRect{96, 96, 192, 144};
// The top edge is the second number and the bottom edge the fourth, so the larger y comes first.
// The text starts at the object's first character, which lets its length serve as the offset of
// the entries that follow.
const std::string kRectText = "<<\r\n/Type /Annot/Rect [72.0000 720.0000 144.0000 684.0000]";

TEST_F(PdfAnnotationsTest, EachKindWritesItsEntries) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<ToxPDFAnnot>()> make;
    std::string kind;  // the object's text after the rectangle, up to the closing ">>"
  };
  // The kinds that write title, subject and date in one piece share this text. The text annotation
  // puts its colour between the first two and therefore spells them out.
  const std::string author = "/T " + T(u"Ann") + "/Subj " + T(u"Re") + kDate;
  const Case cases[] = {
      {"text", [] { return Make<ToxPDFTextAnnot>(kRect, [](auto& a) { a.Icon = taiHelp; a.Open = true; }); },
       "/Subtype /Text /T " + T(u"Ann") + "/C [0.0000 0.0000 0.0000]/Subj " + T(u"Re") + kDate + "/Name /Help/Contents " +
           T(u"Body") + "/Open true"},
      {"link", [] { return Make<ToxPDFLinkAnnot>(kRect, [](auto& a) { a.Highlight = lhPush; a.BorderColor = platform::clRed; }); },
       "/Subtype /Link/H /P/Border [0 0 0]/C [1.0000 0.0000 0.0000]"},
      // Only the numbers of the dash pattern are written.
      {"line",
       [] {
         // The end points become 96 * 0.75 = 72 and 792 - 72 = 720 for the start, 144 and 792 -
         // 144 = 648 for the end. The start ending is left alone and comes out as /None.
         return Make<ToxPDFLineAnnot>(kRect, [](auto& a) {
           a.X1 = 96, a.Y1 = 96, a.X2 = 192, a.Y2 = 192;
           a.EndEnding = leClosedArrow;
           // The brackets, slashes and letters drop out but the blanks stay, which is why three of
           // them follow the 2 in the expected "[3 2   ]". The /S /D after it comes from the
           // border style.
           a.DashPattern = "3 2] /S /Evil [";
           a.BorderStyle = absDashed;
         });
       },
       "/Subtype /Line/L [72.0000 720.0000 144.0000 648.0000]/BS << /W 1/D [3 2   ] /S /D>>/LE [/None /ClosedArrow]"
       "/C [0.0000 0.0000 0.0000]/IC [1.0000 1.0000 1.0000]/Contents " + T(u"Body") + author},
      {"square", [] { return Make<ToxPDFSquareAnnot>(kRect, [](auto& a) { a.BorderEffect = beCloudy; a.EffectIntensity = 2; a.RectDifferences[0] = 1.5; }); },
       "/Subtype /Square/BS << /W 1/D [] /S /S>>/C [0.0000 0.0000 0.0000]/IC [1.0000 1.0000 1.0000]/Contents " +
           T(u"Body") + "/BE << /S /C /I 2>>/RD [1.5000 0.0000 0.0000 0.0000]" + author},
      {"circle", [] { return Make<ToxPDFCircleAnnot>(kRect); },
       "/Subtype /Circle/BS << /W 1/D [] /S /S>>/C [0.0000 0.0000 0.0000]/IC [1.0000 1.0000 1.0000]/Contents " +
           T(u"Body") + "/BE << /S /S /I 0>>/RD [0.0000 0.0000 0.0000 0.0000]" + author},
      {"polygon", [] { return Make<ToxPDFPolygonAnnot>(kRect, [](auto& a) { a.Vertices = {{0, 0}, {96, 0}, {96, 96}}; }); },
       "/Subtype /Polygon /Vertices [0.0000 792.0000 72.0000 792.0000 72.0000 720.0000 ] /BS << /W 1/D [] /S /S>>"
       "/C [0.0000 0.0000 0.0000] /IC [1.0000 1.0000 1.0000]/Contents " + T(u"Body") + "/BE << /S /S /I 0>>" + author},
      {"polyline", [] { return Make<ToxPDFPolyLineAnnot>(kRect, [](auto& a) { a.Vertices = {{0, 0}}; a.StartEnding = leButt; }); },
       "/Subtype /PolyLine /Vertices [0.0000 792.0000 ] /BS << /W 1/D [] /S /S>>/C [0.0000 0.0000 0.0000]"
       "/LE [/Butt /None] /IC [1.0000 1.0000 1.0000]/BE << /S /S /I 0>>/Contents " + T(u"Body") + author},
      {"stamp", [] { return Make<ToxPDFStampAnnot>(kRect, [](auto& a) { a.Icon = siTopSecret; }); },
       "/Subtype /Stamp /Name /TopSecret/C [0.0000 0.0000 0.0000]/Contents " + T(u"Body") + author},
      {"markup", [] { return Make<ToxPDFMarkupAnnot>(kRect, [](auto& a) { a.MarkupType = mtStrikeOut; a.QuadPoints = {{0, 0}}; }); },
       "/Subtype /StrikeOut/QuadPoints [0.0000 792.0000 ]/Contents " + T(u"Body") + "/C [0.0000 0.0000 0.0000]" + author},
      {"caret", [] { return Make<ToxPDFCaretAnnot>(kRect, [](auto& a) { a.Symbol = caParagraph; }); },
       "/Subtype /Caret /Sy /P/C [0.0000 0.0000 0.0000]/Contents " + T(u"Body") +
           "/RD [0.0000 0.0000 0.0000 0.0000]" + author},
      {"ink", [] { return Make<ToxPDFInkAnnot>(kRect, [](auto& a) { a.InkList = {{96, 96}, {192, 96}}; }); },
       "/Subtype /Ink /InkList [[72.0000 720.0000 144.0000 720.0000 ]]/C [0.0000 0.0000 0.0000]/Contents " +
           T(u"Body") + author},
      {"free text",
       [] {
         // The font name reaches only the /DS style text; /DA names /Helv whatever the font is.
         // Size and colour go into both, blue as "0.0000 0.0000 1.0000 rg" and as #0000FF.
         return Make<ToxPDFFreeTextAnnot>(kRect, [](auto& a) {
           a.Font.SetName("Arial");
           a.Font.SetSize(14);
           a.Alignment = platform::taCenter;
           a.TextColor = platform::clBlue;
         });
       },
       "/Subtype /FreeText/Contents " + T(u"Body") + "/DA <" + BinToHexStr("/Helv 14 Tf 0.0000 0.0000 1.0000 rg") +
           ">/DS " + T(u"font: Arial 14pt; text-align:center; color: #0000FF")},
      {"plain", [] { return Make<ToxPDFAnnot>(kRect); }, ""},
  };
  // Every case writes a document of its own with the same engine, so state left over from one
  // Write would show in the next. The annotation is made inside the callback because the engine
  // takes ownership of it.
  for (const Case& c : cases) {
    const PdfFile file(engine.Write([&](TestExPDFEngine& e) { e.AddAnnotItem(c.make()); }));
    const std::vector<std::string> annots = PageAnnotations(file, file.Pages().at(0));
    ASSERT_EQ(annots.size(), 1u) << c.name;
    // The whole body is compared, so an extra or reordered entry fails as well. The plain kind has
    // an empty text and must end right after its rectangle.
    EXPECT_EQ(annots[0], kRectText + c.kind + "\r\n>>\r\n") << c.name;
  }
}

TEST_F(PdfAnnotationsTest, BorderStyleAndActionFollowTheKind) {
  const PdfFile file(engine.Write([](TestExPDFEngine& e) {
    // Open is the last entry of a text annotation's own, so the border style and the action can be
    // looked for directly behind it.
    auto note = Make<ToxPDFTextAnnot>(kRect, [](auto& a) { a.Open = true; });
    note->Brush = std::make_unique<ToxAnnotBrush>();
    // The expected text still has /W 1.
    note->Brush->SetWidth(0);  // ignored
    note->Brush->Style = absDashed;
    auto action = std::make_unique<ToxNamedAction>();
    action->Action = naLastPage;
    note->Action = std::move(action);
    // Ownership passes along the chain: the annotation holds the brush and the action, and the
    // engine takes the annotation.
    e.AddAnnotItem(std::move(note));
  }));
  const std::string body = PageAnnotations(file, file.Pages().at(0)).at(0);
  EXPECT_NE(body.find("/Open true/BS << /W 1/S /D >>/A << /Type /Action/S /Named/N  /LastPage >> \r\n>>"),
            std::string::npos)
      << body;
}

TEST_F(PdfAnnotationsTest, PlacedAgainstTheContentBandAndListedOnTheirPage) {
  // Replaces the page reference chosen in SetUp; from here positions count from the content band.
  engine.SetReferencePoint(rpBand);
  engine.Page().SetTopMargin(96);
  engine.Page().SetHeaderHeight(48);
  const PdfFile file(engine.Write([](TestExPDFEngine& e) {
    e.AddAnnotItem(Make<ToxPDFStampAnnot>({0, 0, 96, 48}));
    e.BeginHeader();
    e.AddAnnotItem(Make<ToxPDFStampAnnot>({0, 0, 96, 48}));
    e.EndHeader();
    // Outside the content band: dropped.
    e.AddAnnotItem(Make<ToxPDFStampAnnot>({-10, 0, 96, 48}));
    e.NewPage();
    // A different kind, so that the second page's annotation can be told from the stamps of the
    // first.
    e.AddAnnotItem(Make<ToxPDFInkAnnot>({0, 0, 96, 48}));
  }));
  const std::vector<int> pages = file.Pages();
  ASSERT_EQ(pages.size(), 2u);
  const std::vector<std::string> first = PageAnnotations(file, pages[0]), second = PageAnnotations(file, pages[1]);
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 1u);
  // The coordinates begin at character 23, so 40 characters reach into left and top: a stamp added
  // inside the header lands where the one before it did.
  EXPECT_EQ(first[0].substr(0, 40), first[1].substr(0, 40));
  const std::size_t rect = first[0].find("/Rect [");
  const double left = std::stod(first[0].substr(rect + 7));
  // The top is the number after the first blank behind the left edge.
  const double top = std::stod(first[0].substr(first[0].find(' ', rect + 7) + 1));
  // Top margin and header make 144 pixels or 108 points, so the band starts at 792 - 108 = 684.
  EXPECT_DOUBLE_EQ(top, 792 - (96 + 48) * 0.75);
  EXPECT_DOUBLE_EQ(left, engine.Page().PixelLeftMargin() * 0.75);
  EXPECT_NE(second[0].find("/Subtype /Ink"), std::string::npos);
}

TEST_F(PdfAnnotationsTest, FileAttachmentEmbedsTheFileAndMissingFilesAreRefused) {
  zt_test::TempDir folder;
  const std::string path = folder.File("report data.csv");
  std::string bytes = "a,b\r\n";
  for (int i = 0; i < 200; ++i) bytes += std::to_string(i) + "," + std::to_string(i * i) + "\r\n";
  platform::WriteFileReplacing(path, bytes);
  const PdfFile file(engine.Write([&](TestExPDFEngine& e) {
    e.AddAnnotItem(Make<ToxPDFFileAttachmentAnnot>(kRect, [&](auto& a) { a.FileName = path; a.Icon = faPaperclip; }));
    // The exception is caught inside the callback, so the document is still finished, and the
    // refused annotation must not be listed in it.
    EXPECT_THROW(e.AddAnnotItem(Make<ToxPDFFileAttachmentAnnot>(kRect, [&](auto& a) { a.FileName = path + ".gone"; })),
                 platform::EFOpenError);
  }));
  const std::vector<std::string> annots = PageAnnotations(file, file.Pages().at(0));
  ASSERT_EQ(annots.size(), 1u);
  const std::string& body = annots[0];
  // Only the file's own name goes into the document.
  const std::string attachmentEntry = "/FS << /Type /Filespec /F <" + BinToHexStr("report data.csv") + "> /UF " +
                           T(u"report data.csv") + " /EF << /F ";
  const std::size_t at = body.find(attachmentEntry);
  ASSERT_NE(at, std::string::npos) << body;
  // Found exactly at the length of kRectText, the kind and icon follow the rectangle with nothing
  // between.
  EXPECT_EQ(body.find("/Subtype /FileAttachment/Name /Paperclip"), kRectText.size());
  // The stream's object number stands right behind the matched entry.
  const int stream = std::stoi(body.substr(at + attachmentEntry.size()));
  const std::string object = file.Object(stream);
  EXPECT_NE(object.find("/Filter /FlateDecode"), std::string::npos);
  const std::string data = file.StreamData(stream);
  // The line end belongs to the search: without it a length of 12 would also match 123.
  EXPECT_NE(object.find("/Length " + std::to_string(data.size()) + "\r\n"), std::string::npos) << object;
  EXPECT_EQ(ToxFlateFilter().Decode(data), bytes);
  // The stream comes before the annotation in the file.
  EXPECT_LT(file.Bytes().find(object), file.Bytes().find(body));
}

}  // namespace
}  // namespace ox_pdf_test
