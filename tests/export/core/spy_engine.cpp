/*
 * Turns the calls an engine makes on its writer into lines of text, so that a test can compare
 * them, in order, with expected strings. The drawing hooks pass through Write, which adds each
 * line to the log and, while a stream is open, to the output. In SingleFile mode that stream lives
 * from StartDocument to FinishDocument, otherwise from StartPage to FinishPage. Start lines,
 * events, the dialog and metafiles reach the log alone, so the output is shorter than the log. The
 * free functions at the end queue ready-made items on an engine.
 */
#include "tests/export/core/spy_engine.h"

#include <gtest/gtest.h>

#include "export/core/support/export_utils.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"
#include "platform/shell/shell.h"

namespace ox_test {

// The list is built on first use, so it exists even for a call made while other statics are still
// being set up. All tests in the process share it and nothing here empties it.
std::vector<std::string>& OpenedFiles() {
  static std::vector<std::string> files;
  return files;
}

namespace {

// Installed before any test runs: nothing in this program may start a desktop program.
const platform::TShellOpener kPreviousOpener = platform::SetShellOpener([](const std::string& fileName) {
  OpenedFiles().push_back(fileName);
  return true;
});

// Stops at count or at the end of the vector, whichever comes first, so a count that is too large
// gives shorter text. Points (0, 0) and (6, 0) with a count of 2 give "0,0 6,0"; a count of zero
// gives "".
std::string PointsText(const ToxPoints& points, Integer count) {
  std::string text;
  for (Integer i = 0; i < count && i < static_cast<Integer>(points.size()); ++i)
    text += (i ? " " : "") + Num(points[static_cast<std::size_t>(i)].X) + "," + Num(points[static_cast<std::size_t>(i)].Y);
  return text;
}

}  // namespace

std::string Num(double value) { return FloatToStrDot(value); }
std::string Narrow(const UnicodeString& text) { return platform::UTF16ToUTF8(text); }

TSpyEngine::TSpyEngine(TOutput output) : output_(output) {
  SetFileExtension("spy");
  SetFileDescription("Spy files");
  Preferences().SetShowSetupDialog(false);
  SetMeasurementUnit(muPixels);
}

// The band type is the index, with no range check, so the names must stay in the order of the
// enum's values.
std::string TSpyEngine::BandName() const {
  static const char* names[] = {"content", "header", "footer", "watermark", "stamp"};
  return names[BandType()];
}

// With no stream open the line is only logged. The newline goes to the output alone; log entries
// have none.
void TSpyEngine::Write(const std::string& line) {
  log.push_back(line);
  if (file_) file_->WriteString(line + "\n");
}

// When the output goes to the user's stream file_ stays null, and the later hooks only log.
void TSpyEngine::StartDocument() {
  log.push_back("StartDocument");
  if (output_ == SingleFile && !Preferences().OutputToUserStream())
    file_ = CreateOutputFile(FileName() + "." + OutputExtension());
}

// The closing line must be written before the stream is released. In FilePerPage mode FinishPage
// has already released it, so the line is only logged.
void TSpyEngine::FinishDocument() {
  Write("FinishDocument pages=" + platform::IntToStr(PageCount()));
  file_.reset();
}

// A page is collected in memory because its file name is settled only in FinishPage.
void TSpyEngine::StartPage() {
  log.push_back("StartPage " + platform::IntToStr(CurrentPage()));
  if (output_ == FilePerPage) file_ = std::make_unique<platform::TStringStream>();
  // The returned stream is dropped at once, which closes the side file without content.
  if (sideFilePerPage)
    CreateOutputFile(FileName() + "_side" + platform::IntToStr(CurrentPage()) + ".dat", ToxOutputFileRole::SideFile);
}

void TSpyEngine::FinishPage() {
  Write("FinishPage " + platform::IntToStr(CurrentPage()));
  if (output_ != FilePerPage) return;
  // The cast relies on StartPage having made a TStringStream, which it does in this mode. The text
  // is taken after the "FinishPage" line is written and before the stream is released.
  const std::string text = static_cast<platform::TStringStream&>(*file_).DataString();
  file_.reset();
  std::string name = FileName() + platform::IntToStr(CurrentPage());
  // The handler may change the name, which holds the page number but not yet the extension: "out"
  // on page 2 is offered as "out2".
  if (OnNeedFileName) OnNeedFileName(this, name, CurrentPage());
  std::unique_ptr<platform::TFileStream> page = CreateOutputFile(name + "." + OutputExtension());
  page->WriteString(text);
}

// Logs the first line of the item only, with its variables replaced. failOnText is compared with
// that replaced text, and the throw comes before Write, so a failing item leaves no line.
void TSpyEngine::RenderTextItem(ToxTextItem& Item) {
  ToxCustomDocumentEngine::RenderTextItem(Item);
  const UnicodeString text = ReplaceTextVariables(Item.Lines.Get(0), true);
  if (!failOnText.empty() && Narrow(text) == failOnText) throw platform::EWriteError("spy writer failed");
  Write("Text " + BandName() + " '" + Narrow(text) + "' @" + Num(Item.X) + "," + Num(Item.Y));
}

void TSpyEngine::RenderImageItem(ToxImageItem& Item) {
  Write("Image " + BandName() + " #" + platform::IntToStr(Item.IndexNo) + " @" + Num(Item.X) + "," + Num(Item.Y) + " " +
        Num(Item.Width) + "x" + Num(Item.Height));
}

void TSpyEngine::RenderCustomItem(ToxDocumentItem&) { Write("Custom " + BandName()); }
void TSpyEngine::RenderClipItem(ToxClipItem& Item) { Write("Clip " + BandName() + " rects=" + platform::IntToStr(Item.NoRects())); }
void TSpyEngine::RenderEOFItem(ToxEOFItem&) { Write("EOF " + BandName()); }

// The pen is shown as width and six hex digits of colour, so width 1 with colour zero ends in
// "pen=1/000000".
void TSpyEngine::RenderLine(platform::TPen& Pen, double X1, double Y1, double X2, double Y2) {
  Write("Line " + BandName() + " " + Num(X1) + "," + Num(Y1) + " " + Num(X2) + "," + Num(Y2) + " pen=" +
        platform::IntToStr(Pen.Width()) + "/" + platform::IntToHex(Pen.Color(), 6));
}

// "unfilled" means a null brush; a brush that is present shows its colour whatever its style.
void TSpyEngine::RenderRectangle(platform::TPen&, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2) {
  Write("Rectangle " + BandName() + " " + Num(X1) + "," + Num(Y1) + " " + Num(X2) + "," + Num(Y2) +
        (Brush ? " brush=" + platform::IntToHex(Brush->Color(), 6) : " unfilled"));
}

void TSpyEngine::RenderEllipse(platform::TPen&, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2) {
  Write("Ellipse " + BandName() + " " + Num(X1) + "," + Num(Y1) + " " + Num(X2) + "," + Num(Y2) +
        (Brush ? " filled" : " unfilled"));
}

// The same hook serves both figures, and IsClosed decides which name is logged. Brush and pen are
// not recorded.
void TSpyEngine::RenderPolygon(const ToxPoints& Points, Integer NoPoints, platform::TBrush*, platform::TPen&, bool IsClosed) {
  Write(std::string(IsClosed ? "Polygon " : "PolyLine ") + BandName() + " " + PointsText(Points, NoPoints));
}

void TSpyEngine::RenderPolyShapeItem(ToxPolyShapeItem& Item, bool IsClosed) {
  Write(std::string("PolyShape ") + BandName() + " shapes=" + platform::IntToStr(static_cast<Integer>(Item.Shapes.size())) +
        (IsClosed ? " closed" : " open"));
}

void TSpyEngine::RenderArc(platform::TPen&, double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                           double Y4) {
  Write("Arc " + BandName() + " " + Num(X1) + "," + Num(Y1) + " " + Num(X2) + "," + Num(Y2) + " " + Num(X3) + "," +
        Num(Y3) + " " + Num(X4) + "," + Num(Y4));
}

// Replaces handlers set earlier on these eight events. The page number is read when the event
// fires, not when this is called.
void TSpyEngine::LogEvents() {
  const auto page = [this](const char* name) {
    return [this, name](platform::TObject*) { log.push_back(std::string(name) + " " + platform::IntToStr(CurrentPage())); };
  };
  const auto doc = [this](const char* name) { return [this, name](platform::TObject*) { log.push_back(name); }; };
  OnBeforeBeginDoc = doc("OnBeforeBeginDoc");
  OnAfterBeginDoc = doc("OnAfterBeginDoc");
  OnBeforeEndDoc = doc("OnBeforeEndDoc");
  OnAfterEndDoc = doc("OnAfterEndDoc");
  OnBeforeBeginPage = page("OnBeforeBeginPage");
  OnAfterBeginPage = page("OnAfterBeginPage");
  OnBeforeEndPage = page("OnBeforeEndPage");
  OnAfterEndPage = page("OnAfterEndPage");
}

platform::TModalResult TSpyEngine::ExecuteSetupDialog() {
  log.push_back("ExecuteSetupDialog");
  return dialogResult;
}

// The record count is zero when there is no enhanced metafile. Both entries are made before the
// base runs, so they precede whatever it logs.
void TSpyEngine::ProcessMetafile(platform::TMetafile& Metafile, double X, double Y) {
  metafileRecords.push_back(Metafile.EnhMetaFile() ? Metafile.EnhMetaFile()->Header().nRecords : 0);
  log.push_back("ProcessMetafile " + platform::IntToStr(Metafile.Width()) + "x" + platform::IntToStr(Metafile.Height()) +
                " at " + Num(X) + "," + Num(Y) + (Metafile.Empty() ? " empty" : ""));
  if (processMetafiles) ToxCustomDocumentEngine::ProcessMetafile(Metafile, X, Y);
}

// The item takes the engine's font as it is at this call, so set the font first.
void AddText(ToxCustomDocumentEngine& engine, const UnicodeString& text, double x, double y) {
  auto item = std::make_shared<ToxTextItem>();
  item->X = x;
  item->Y = y;
  item->Lines.Add(text);
  item->Font.Assign(engine.Font());
  engine.AddTextItem(std::move(item));
}

void AddLine(TSpyEngine& engine, double x1, double y1, double x2, double y2) {
  auto line = std::make_shared<ToxShapeItem>(false, stLine);
  line->SetPoints({{x1, y1}, {x2, y2}});
  line->Pen.Assign(engine.Pen());
  engine.AddDocumentItem(std::move(line));
}

// The brush is reached through a pointer, so the item is built with true, unlike the line above.
// The pen keeps the item's own defaults.
void AddFilledRectangle(TSpyEngine& engine, double x1, double y1, double x2, double y2, platform::TColor color) {
  auto rectangle = std::make_shared<ToxShapeItem>(true, stRectangle);
  rectangle->SetPoints({{x1, y1}, {x2, y2}});
  rectangle->Brush->SetColor(color);
  engine.AddDocumentItem(std::move(rectangle));
}

}  // namespace ox_test
