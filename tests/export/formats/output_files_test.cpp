// The files every engine writes for the name the user chose, and the one it opens after
// creating them: a name ending in the engine's own extension keeps the case it was typed in
// (page files too), a name without it gets the engine's own; the file opened is the document
// itself (the first page's file when there is one a page), never a picture beside it.
#include <memory>

#include "export/core/support/export_utils.h"
#include "export/formats/graphics/metafile_engines.h"
#include "export/formats/graphics/png_engine.h"
#include "export/formats/graphics/raster_engines.h"
#include "export/formats/graphics/tiff_engine.h"
#include "export/formats/html/html_engine.h"
#include "export/formats/rtf/rtf_engine.h"
#include "export/formats/sheets/binary_sheet_engines.h"
#include "export/formats/sheets/excel_objects.h"
#include "export/formats/sheets/text_sheet_engines.h"
#include "export/formats/svg/svg_engine.h"
#include "export/formats/text/text_engine.h"
#include "platform/shell/shell.h"
#include "tests/export/formats/engine_fixture.h"

namespace ox_test {
namespace {

using NameList = std::vector<std::string>;

struct OutputCase {
  const char* what;
  std::function<std::unique_ptr<ToxCustomDocumentEngine>()> make;
  std::string name;  // as the user typed it
  NameList written;  // the folder afterwards, sorted
  std::string opened;
};

template <class T>
std::function<std::unique_ptr<ToxCustomDocumentEngine>()> NewEngine(const std::function<void(T&)>& set = {}) {
  return [set] {
    auto engine = std::make_unique<T>();
    if (set) set(*engine);
    return engine;
  };
}

void HtmlFilePerPage(ToxCustomHTMLEngine& e) { e.Preferences().SingleFile = false; }
void TiffMultiPage(ToxTIFFEngine& e) { e.SetMultiPage(true); }
void TiffFilePerPage(ToxTIFFEngine& e) { e.SetMultiPage(false); }
void TextFilePerPage(ToxTextEngine& e) { e.SetSingleFile(false); }

const OutputCase kOutputCases[] = {
    // The engine's own extension, typed in another case, is kept as typed.
    {"DIF typed in small letters", NewEngine<ToxDIFEngine>(), "f8.dif", {"f8.dif"}, "f8.dif"},
    {"DIF without an extension", NewEngine<ToxDIFEngine>(), "f8", {"f8.DIF"}, "f8.DIF"},
    {"WK1 typed in small letters", NewEngine<ToxLotusEngine>(), "f10.wk1", {"f10.wk1"}, "f10.wk1"},
    {"WK1 without an extension", NewEngine<ToxLotusEngine>(), "f10", {"f10.WK1"}, "f10.WK1"},
    {"WB1 in capitals", NewEngine<ToxQuattroProEngine>(), "f9.WB1", {"f9.WB1"}, "f9.WB1"},
    {"SLK in capitals", NewEngine<ToxSYLKEngine>(), "f11.SLK", {"f11.SLK"}, "f11.SLK"},
    {"XLS in capitals", NewEngine<ToxExcelEngine>(), "f7.XLS", {"f7.XLS"}, "f7.XLS"},
    {"RTF in mixed case", NewEngine<ToxRTFEngine>(), "f2.Rtf", {"f2.Rtf"}, "f2.Rtf"},
    {"text in capitals", NewEngine<ToxTextEngine>(), "f6.TXT", {"f6.TXT"}, "f6.TXT"},
    {"text a file a page", NewEngine<ToxTextEngine>(TextFilePerPage), "f6.TXT", {"f61.TXT", "f62.TXT"}, "f61.TXT"},
    {"another extension stays in the name", NewEngine<ToxTextEngine>(), "f6.doc", {"f6.doc.txt"}, "f6.doc.txt"},
    {"SVG pages", NewEngine<ToxSVGEngine>(), "f5.SVG", {"f51.SVG", "f52.SVG", "f5_1_I.jpg"}, "f51.SVG"},
    {"PNG pages", NewEngine<ToxPNGEngine>(), "f12.PNG", {"f121.PNG", "f122.PNG"}, "f121.PNG"},
    {"BMP pages", NewEngine<ToxBMPEngine>(), "f14.BMP", {"f141.BMP", "f142.BMP"}, "f141.BMP"},
    {"JPEG pages", NewEngine<ToxJPEGEngine>(), "f15.JPG", {"f151.JPG", "f152.JPG"}, "f151.JPG"},
    {"EMF pages", NewEngine<ToxEMFEngine>(), "f16.Emf", {"f161.Emf", "f162.Emf"}, "f161.Emf"},
    {"WMF pages", NewEngine<ToxWMFEngine>(), "f17.WMF", {"f171.WMF", "f172.WMF"}, "f171.WMF"},
    {"TIFF in one file", NewEngine<ToxTIFFEngine>(TiffMultiPage), "f13.TIF", {"f13.TIF"}, "f13.TIF"},
    {"TIFF a file a page", NewEngine<ToxTIFFEngine>(TiffFilePerPage), "f13.TIF", {"f131.TIF", "f132.TIF"}, "f131.TIF"},
    // The page is opened, not the picture written before it.
    {"HTML in one file", NewEngine<ToxHTMLEngine>(), "f3.HTM", {"f3.HTM", "f3_1_I.jpg"}, "f3.HTM"},
    {"HTML a file a page", NewEngine<ToxHTMLEngine>(HtmlFilePerPage), "f3.htm", {"f31.htm", "f32.htm", "f3_1_I.jpg"},
     "f31.htm"},
    {"XHTML in one file", NewEngine<ToxXHTMLEngine>(), "f4.htm", {"f4.htm", "f4_1_I.jpg"}, "f4.htm"},
};

class OutputFiles : public ::testing::TestWithParam<OutputCase> {
 protected:
  void SetUp() override {
    previousOpener_ = platform::SetShellOpener([this](const std::string& file) {
      opened.push_back(file);
      return true;
    });
  }
  void TearDown() override { platform::SetShellOpener(previousOpener_); }

  NameList opened;

 private:
  platform::TShellOpener previousOpener_;
};

// Two pages, each with a line of text; the first with a picture too.
TEST_P(OutputFiles, TheTypedNameIsKeptAndTheDocumentIsOpened) {
  const OutputCase& c = GetParam();
  zt_test::TempDir folder;
  const std::unique_ptr<ToxCustomDocumentEngine> engine = c.make();
  PrepareEngine(*engine, 400, 300);
  engine->Preferences().SetOpenAfterCreate(true);
  engine->SetFileName(folder.File(c.name));
  platform::TBitmap picture(40, 30, platform::pf24bit);
  picture.Canvas()->Brush().SetColor(platform::clRed);
  picture.Canvas()->FillRect(platform::TRect{0, 0, 40, 30});
  RunPages(*engine, 2, [&](Integer page) {
    engine->TextOut(20, 20, page == 1 ? u"first" : u"second");
    if (page == 1) engine->DrawImage(MakeRect(20, 60, 60, 90), picture);
  });
  ASSERT_EQ(engine->EngineStatus(), esFinished);
  EXPECT_EQ(folder.Files(), c.written);
  EXPECT_EQ(opened, NameList{folder.File(c.opened)});
}

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.what; }

INSTANTIATE_TEST_SUITE_P(EveryEngine, OutputFiles, ::testing::ValuesIn(kOutputCases),
                         [](const ::testing::TestParamInfo<OutputCase>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace ox_test
