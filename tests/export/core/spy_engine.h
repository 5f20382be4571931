// Shared by the engine tests: an engine that records every writer hook and event with its
// arguments (one dump line each) and writes a small output file, a temporary folder, and the
// list of files handed to the shell (this test program never starts a program: its opener
// only records).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "export/core/engine/document_engine.h"
#include "tests/support/temp_dir.h"

namespace ox_test {

using namespace ox;

// Files the engines asked the shell to open.
std::vector<std::string>& OpenedFiles();

using TTempFolder = zt_test::TempDir;

// Numbers as the dumps show them: the shortest text, "." as separator.
std::string Num(double value);
std::string Narrow(const UnicodeString& text);

class TSpyEngine : public ToxCustomDocumentEngine {
 public:
  // One output file for the document (made in StartDocument), or one per page (FinishPage).
  enum TOutput { SingleFile, FilePerPage };
  explicit TSpyEngine(TOutput output = SingleFile);

  std::vector<std::string> log;
  // Items whose hook throws this text (tests of failures while writing).
  std::string failOnText;
  // The answer of the engine's own setup dialog.
  platform::TModalResult dialogResult = platform::mrOk;
  // The number of records of every metafile handed to ProcessMetafile.
  std::vector<platform::Cardinal> metafileRecords;
  // Also turn the metafiles into items (the engine's own processing), not only log them.
  bool processMetafiles = false;
  // Each page also writes a side file ("<name>_side<page>.dat") when it starts, before its own
  // content is written, as a picture beside a page is.
  bool sideFilePerPage = false;
  // Logs the eight document and page events too.
  void LogEvents();

  using ToxCustomDocumentEngine::AddDocumentItem;
  using ToxCustomDocumentEngine::SortTextItems;
  void SetSortText(bool sort, double yFactor) {
    sortTextItems_ = sort;
    yFactor_ = yFactor;
  }
  void SetCapability(ToxCapabilityKind kind) { capabilities_.Include(kind); }

 protected:
  void StartDocument() override;
  void FinishDocument() override;
  void StartPage() override;
  void FinishPage() override;
  void RenderTextItem(ToxTextItem& Item) override;
  void RenderImageItem(ToxImageItem& Item) override;
  void RenderCustomItem(ToxDocumentItem& Item) override;
  void RenderClipItem(ToxClipItem& Item) override;
  void RenderEOFItem(ToxEOFItem& Item) override;
  void RenderLine(platform::TPen& Pen, double X1, double Y1, double X2, double Y2) override;
  void RenderRectangle(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2) override;
  void RenderEllipse(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2) override;
  void RenderPolygon(const ToxPoints& Points, Integer NoPoints, platform::TBrush* Brush, platform::TPen& Pen,
                     bool IsClosed) override;
  void RenderPolyShapeItem(ToxPolyShapeItem& Item, bool IsClosed) override;
  void RenderArc(platform::TPen& Pen, double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                 double Y4) override;
  void ProcessMetafile(platform::TMetafile& Metafile, double X, double Y) override;
  platform::TModalResult ExecuteSetupDialog() override;

 private:
  void Write(const std::string& line);
  std::string BandName() const;
  TOutput output_;
  std::unique_ptr<platform::TStream> file_;
};

// Appends a plain text item at (x, y) screen pixels to the engine's current page or band.
void AddText(ToxCustomDocumentEngine& engine, const UnicodeString& text, double x, double y);
// Appends a line, or a filled rectangle, at screen pixels.
void AddLine(TSpyEngine& engine, double x1, double y1, double x2, double y2);
void AddFilledRectangle(TSpyEngine& engine, double x1, double y1, double x2, double y2, platform::TColor color);

}  // namespace ox_test
