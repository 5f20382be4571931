/*
 * Builds one export engine per format and lists them for the save dialog's filter and for finding
 * an engine by filter index or file name. The constructor calls Add for each format; Add makes the
 * engine, gives it the common settings and lists it, and the format's own settings are then laid
 * over those. The order of the Add calls therefore fixes the filter indexes: PDF is 1 and GIF, the
 * last, is 18. The engines stay owned by the component owner or by this object, whichever lookup
 * hands them out.
 */
#include "app/demo_engines.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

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
#include "export/pdf/ex_pdf_engine.h"

namespace demo {
namespace {

using namespace ox;

std::string Lower(std::string text) {
  // Each byte is taken as unsigned char because tolower is undefined for the negative values that
  // bytes above 127, as in UTF-8 names, have in a signed char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

void SetTahoma(platform::TFont& font) {
  font.SetName("Tahoma");
  font.SetHeight(-11);
}

// What every engine of the demo shares: inches, 96 pixels per inch of input, positions from
// the band, Tahoma, an A4 page and pictures taken at 96 dots per inch.
void ApplyCommonSettings(ToxCustomDocumentEngine& engine) {
  engine.SetMeasurementUnit(muInches);
  engine.SetInputXRes(96);
  engine.SetInputYRes(96);
  engine.SetReferencePoint(rpBand);
  SetTahoma(engine.Font());
  // A4 in the inches chosen above: 210 / 25.4 = 8.2677 and 297 / 25.4 = 11.6929.
  engine.Page().SetWidth(8.2677);
  engine.Page().SetHeight(11.6929);
  engine.Page().SetBinNumber(0);
  engine.ImageSettings().SourceDPI = 96;
}

// Text only, cells as plain text, columns and rows where the text lies.
void ApplySheetSettings(ToxCustomSpreadSheetEngine& engine, ToxItemsToRender items) {
  // Excel's engine is given text and images, the other sheet engines text alone.
  engine.SetItemsToRender(items);
  engine.Preferences().AutoFormatCells = false;
  engine.Formatting().SetColumnSpacing(-1);
  engine.Formatting().SetRowSpacing(-1);
  engine.Formatting().SetScaleX(1);
  engine.Formatting().SetScaleY(1);
}

// Serves the XHTML engine as well, passed as a ToxHTMLEngine, so a change here reaches both
// formats.
void ApplyHTMLSettings(ToxHTMLEngine& engine) {
  engine.Preferences().AutoScroll = false;
  engine.Preferences().OptimizeForIE = false;
  platform::TFont& link = engine.Navigator.LinkFont();
  link.SetName("Wingdings");
  link.SetHeight(-27);
  link.SetColor(platform::clBlue);
  engine.TransparentBackground = true;
  SetTahoma(engine.TOCPageSettings.ItemFont());
  SetTahoma(engine.TOCPageSettings.TitleFont());
  engine.TOCPageSettings.Title = u"Table Of Contents";
}

void ApplyScale(ToxCustomGraphicsEngine& engine) {
  engine.SetScaleX(1);
  engine.SetScaleY(1);
}

}  // namespace

TDemoEngines::TDemoEngines(platform::TComponent* owner) : owner_(owner) {
  auto& pdf = Add<ToxPDFEngine>("oxPDFEngine1", "Adobe PDF Files (*.pdf)", "*.pdf");
  pdf.SetFontEncoding(feWinAnsiEncoding);
  auto& rtf = Add<ToxRTFEngine>("oxRTFEngine1", "Rich Text Format (*.rtf)", "*.rtf");
  rtf.Preferences().GraphicDataInBinary = false;
  rtf.DocumentEncodingType = etPositionalAccuracy;
  ApplyHTMLSettings(Add<ToxHTMLEngine>("oxHTMLEngine1", "HyperText Markup Language (*.htm)", "*.htm"));
  ApplyHTMLSettings(Add<ToxXHTMLEngine>("oxXHTMLEngine1", "Extended HyperText Markup Language (*.htm)", "*.htm"));
  Add<ToxSVGEngine>("oxSVGEngine1", "Scalable Vector Graphics (*.svg)", "*.svg");
  auto& text = Add<ToxTextEngine>("oxTextEngine1", "Text Document (*.txt)", "*.txt");
  SetTahoma(text.DefaultFont());
  text.SetPageEndLines(true);
  text.SetColumnSpacing(1);
  auto& excel = Add<ToxExcelEngine>("oxExcelEngine1", "Microsoft Excel Workbook (*.xls)", "*.xls");
  ApplySheetSettings(excel, ToxItemsToRender{irText, irImage});
  excel.ImageSettings().SetOutputImageFormat(ifMetafile);
  ApplySheetSettings(Add<ToxDIFEngine>("oxDIFEngine1", "Data Interchange Format (*.dif)", "*.dif"),
                     ToxItemsToRender{irText});
  ApplySheetSettings(Add<ToxQuattroProEngine>("oxQuattroProEngine1", "Quattro Pro for Windows (*.wb1)", "*.wb1"),
                     ToxItemsToRender{irText});
  // The mask names the engine's own extension: a mask of another extension would keep the
  // typed one in front of the engine's ("x.wk2.WK1").
  ApplySheetSettings(Add<ToxLotusEngine>("oxLotusEngine1", "Lotus 1-2-3 (*.wk1)", "*.wk1"), ToxItemsToRender{irText});
  ApplySheetSettings(Add<ToxSYLKEngine>("oxSYLKEngine1", "Symbolic Link (*.slk)", "*.slk"), ToxItemsToRender{irText});
  ApplyScale(Add<ToxPNGEngine>("oxPNGEngine1", "Portable Network Graphics (*.png)", "*.png"));
  ApplyScale(Add<ToxTIFFEngine>("oxTIFFEngine1", "Tagged Image File Format (*.tif)", "*.tif"));
  ApplyScale(Add<ToxBMPEngine>("oxBMPEngine1", "Windows Bitmap (*.bmp)", "*.bmp"));
  ApplyScale(Add<ToxJPEGEngine>("oxJPEGEngine1", "JPEG File Interchange Format (*.jpg)", "*.jpg"));
  ApplyScale(Add<ToxEMFEngine>("oxEMFEngine1", "Enhanced Metafiles (*.emf)", "*.emf"));
  ApplyScale(Add<ToxWMFEngine>("oxWMFEngine1", "Windows Metafiles (*.wmf)", "*.wmf"));
  ApplyScale(Add<ToxGIFEngine>("oxGIFEngine1", "Graphics Interchange Format (*.gif)", "*.gif"));
}

TDemoEngines::~TDemoEngines() = default;

template <class Engine>
Engine& TDemoEngines::Add(const char* name, std::string description, std::string mask) {
  auto* engine = new Engine(owner_);
  // With an owner the engine must stay out of owned_, or it would be freed twice; the pointers in
  // filters_ then last only as long as the owner keeps its components.
  if (!owner_) owned_.emplace_back(engine);
  engine->SetName(name);
  ApplyCommonSettings(*engine);
  filters_.push_back({std::move(description), std::move(mask), engine});
  // The reference stays good while later calls grow filters_, because the vector moves pointers
  // and not the engines.
  return *engine;
}

std::string TDemoEngines::FilterText() const {
  std::string text;
  // Gives "Adobe PDF Files (*.pdf)|*.pdf|Rich Text Format (*.rtf)|*.rtf|" and so on, with a bar
  // after the last mask too.
  for (const TExportFilter& filter : filters_) text += filter.description + "|" + filter.mask + "|";
  return text;
}

ToxCustomDocumentEngine* TDemoEngines::EngineOfFilter(int index) const {
  // Tested before the cast, as index 0 would otherwise wrap round to a huge position; index 2
  // gives filters_[1], the RTF engine.
  if (index < 1 || index > static_cast<int>(filters_.size())) return nullptr;
  return filters_[static_cast<std::size_t>(index - 1)].engine;
}

ToxCustomDocumentEngine* TDemoEngines::EngineForFile(const std::string& fileName) const {
  const std::string extension = Lower(std::filesystem::path(fileName).extension().string());
  // A name without an extension has to leave here: substr(1) of an empty string throws.
  if (extension.empty()) return nullptr;
  // The mask loses its "*" to compare as ".pdf", while IsOwnExtension gets "pdf" without the dot.
  // Both tests run on one engine before the next is tried, so list order decides ties: "x.htm"
  // meets the HTML mask before the equal XHTML one.
  for (const TExportFilter& filter : filters_)
    if (Lower(filter.mask.substr(1)) == extension || filter.engine->IsOwnExtension(extension.substr(1)))
      return filter.engine;
  return nullptr;
}

}  // namespace demo
