// Saved drawing states, the working page and how their errors are reported.
#include <gtest/gtest.h>

#include "export/core/support/doc_utils.h"
#include "tests/export/core/spy_engine.h"

namespace ox_test {
namespace {

using Log = std::vector<std::string>;

// One line per piece of drawing state, so that a whole state compares as one value.
Log StateDump(TSpyEngine& e) {
  // Each entry starts with a label, so a failed comparison shows which piece of state differs. The
  // indent, the column width and the page margin are read in the engine's current unit, so two
  // dumps compare only while the unit stays the same.
  return {"font " + e.Font().Name() + " " + std::to_string(e.Font().Height()),
          "pen " + std::to_string(e.Pen().Width()),
          "brush " + std::to_string(e.Brush().Color()),
          "image " + std::to_string(e.ImageSettings().OutputImageFormat()) + " q" +
              std::to_string(e.ImageSettings().JPEGQuality()),
          "text indent " + Num(e.TextFormatting().LeftIndent()) + " spacing " + Num(e.TextFormatting().LineSpacing),
          "table column " + Num(e.TableSettings().ColumnWidth()),
          "page margin " + Num(e.Page().LeftMargin()),
          "effects " + std::to_string(e.TextEffects().TextRise)};
}

// Gives every line of StateDump a new value for each n, so a piece that is not restored shows up.
// The image format and the text rise depend only on whether n is odd: 1 and 3 share them, but the
// JPEG quality still sets the image lines apart. For n = 2 the font is Face2 at height -12, the
// indent 0.5, the line spacing 3 and the page margin 1.
void Change(TSpyEngine& e, int n) {
  e.Font().SetName("Face" + std::to_string(n));
  e.Font().SetHeight(-10 - n);
  e.Pen().SetWidth(n);
  e.Brush().SetColor(n);
  e.ImageSettings().SetOutputImageFormat(n % 2 ? ifPNG : ifBMP);
  e.ImageSettings().SetJPEGQuality(50 + n);
  e.TextFormatting().SetLeftIndent(0.25 * n);
  e.TextFormatting().LineSpacing = 1 + n;
  e.TableSettings().SetColumnWidth(n);
  e.Page().SetLeftMargin(0.5 * n);
  e.TextEffects().TextRise = n % 2 ? trSuperscript : trSubscript;
}

class EngineStates : public ::testing::Test {
 protected:
  EngineStates() {
    engine.Preferences().SetOutputToUserStream(true);
    // The spy engine starts in pixels, so without this call the dumps would not cover the
    // conversion from the unit to pixels and back.
    engine.SetMeasurementUnit(muInches);  // states keep pixels, shown in inches
  }
  TSpyEngine engine;
};

// BeginDoc itself saves the first state, which is why the first explicit save answers 1. Index -1
// stands for the last saved state, any other valid index for its place in the list.
TEST_F(EngineStates, SavedStatesComeBackByIndexAndLastFirst) {
  EXPECT_EQ(engine.SaveEngineState(), -1);  // outside a document
  engine.RestoreEngineState(0);             // nothing, and no report
  engine.BeginDoc();
  const Log atBegin = StateDump(engine);
  Change(engine, 1);
  const Log first = StateDump(engine);
  EXPECT_EQ(engine.SaveEngineState(), 1);  // 0 is the state of BeginDoc
  Change(engine, 2);
  const Log second = StateDump(engine);
  EXPECT_EQ(engine.SaveEngineState(), 2);
  // This third change is never saved. It makes the engine differ from the second state, so the
  // next restore has something to undo.
  Change(engine, 3);

  engine.RestoreEngineState(-1);
  EXPECT_EQ(StateDump(engine), second);
  // Going back to state 1 does not drop state 2 behind it: the restore of -1 that follows still
  // finds the second state.
  engine.RestoreEngineState(1);
  EXPECT_EQ(StateDump(engine), first);
  engine.RestoreEngineState(-1);  // restoring keeps the state in the list
  EXPECT_EQ(StateDump(engine), second);
  engine.RestoreEngineState(0);
  EXPECT_EQ(StateDump(engine), atBegin);
  // State 0 has just been restored, so without another change the last comparison would hold even
  // if EndDoc restored nothing.
  Change(engine, 4);
  engine.EndDoc();
  EXPECT_EQ(StateDump(engine), atBegin);
}

TEST_F(EngineStates, AnUnknownStateIsRaisedOrHandedToTheHandler) {
  engine.BeginDoc();
  engine.SaveEngineState();
  // The list holds states 0 and 1 here, so 2 is the first index past its end. -2 shows that -1 is
  // the only negative index with a meaning.
  for (const Integer bad : {2, 3, -2}) EXPECT_THROW(engine.RestoreEngineState(bad), EInvalidEngineState) << bad;

  Log messages;
  engine.OnErrorMessage = [&](platform::TObject* sender, const platform::Exception& error) {
    EXPECT_EQ(sender, &engine);
    messages.push_back(error.Message());
  };
  // With a handler set the same bad index no longer throws: the call reports once and returns, so
  // the document can go on and be closed.
  engine.RestoreEngineState(2);
  EXPECT_EQ(messages, Log{"Not a valid Engine State identifier"});
  engine.EndDoc();
}

TEST_F(EngineStates, AfterClearingStatesRestoringTheLastDoesNothingAndEndDocStillCloses) {
  engine.BeginDoc();
  Change(engine, 5);
  const Log changed = StateDump(engine);
  engine.ClearEngineStates();
  // On an empty list -1 is ignored without a report, unlike an explicit index that is not there.
  engine.RestoreEngineState(-1);
  EXPECT_EQ(StateDump(engine), changed);

  Log messages;
  engine.OnErrorMessage = [&](platform::TObject*, const platform::Exception& error) { messages.push_back(error.Message()); };
  // EndDoc goes back to state 0, which the clearing removed. The failure reaches the handler, yet
  // the document still has to end up closed and finished.
  engine.EndDoc();
  EXPECT_FALSE(engine.IsDocumentStarted());
  EXPECT_EQ(engine.EngineStatus(), esFinished);
  EXPECT_EQ(messages, Log{"Not a valid Engine State identifier"});
  EXPECT_EQ(StateDump(engine), changed);  // nothing to go back to

  // Without a handler the report is raised, once the document is closed.
  engine.OnErrorMessage = nullptr;
  engine.BeginDoc();
  engine.ClearEngineStates();
  // The exception must leave EndDoc only after the status has changed. Otherwise the engine would
  // stay in a started document and the BeginDoc below could not open a new one.
  EXPECT_THROW(engine.EndDoc(), EInvalidEngineState);
  EXPECT_FALSE(engine.IsDocumentStarted());
  EXPECT_EQ(engine.EngineStatus(), esFinished);
  engine.BeginDoc();
  EXPECT_EQ(engine.EngineStatus(), esStarted);
  engine.EndDoc();
}

TEST_F(EngineStates, DrawingReturnsToAnEarlierWorkingPage) {
  engine.BeginDoc();
  AddText(engine, u"one", 1, 1);
  engine.NewPage();
  engine.NewPage();
  // Two NewPage calls after BeginDoc make three pages, numbered from 1, so 0 and 4 are the nearest
  // numbers outside the range.
  EXPECT_THROW(engine.SetWorkingPage(0), EInvalidPageNumber);
  EXPECT_THROW(engine.SetWorkingPage(4), EInvalidPageNumber);
  engine.SetWorkingPage(1);
  EXPECT_EQ(engine.CurrentPage(), 1);
  AddText(engine, u"added later", 2, 2);
  engine.NewPage();  // always after the last page
  EXPECT_EQ(engine.CurrentPage(), 4);
  engine.EndDoc();
  // Both texts appear on page 1 in the order they were added, although two pages were opened
  // between them. Page 4 shows that the new page was appended and not inserted after page 1. The
  // logged size is the A4 page of 793.6992 x 1122.5184 pixels, rounded.
  const Log expected = {"StartDocument",
                        "ProcessMetafile 794x1123 at 0,0",
                        "ProcessMetafile 794x1123 at 0,0",
                        "ProcessMetafile 794x1123 at 0,0",
                        "ProcessMetafile 794x1123 at 0,0",
                        "ProcessMetafile 794x1123 at 0,0",
                        "StartPage 1",
                        "Text content 'one' @1,1",
                        "Text content 'added later' @2,2",
                        "FinishPage 1",
                        "StartPage 2",
                        "FinishPage 2",
                        "StartPage 3",
                        "FinishPage 3",
                        "StartPage 4",
                        "FinishPage 4",
                        "FinishDocument pages=4"};
  EXPECT_EQ(engine.log, expected);
}

TEST_F(EngineStates, WithProcessingAfterEachPageTheWorkingPageStays) {
  engine.Preferences().SetProcessAfterEachPage(true);
  engine.BeginDoc();
  engine.NewPage();
  // Page 1 was already rendered when NewPage closed it, so the request is ignored and page 2 stays
  // current. No handler is set, so a reported error would throw here and fail the test.
  engine.SetWorkingPage(1);
  engine.SetWorkingPage(0);  // not even reported
  EXPECT_EQ(engine.CurrentPage(), 2);
  engine.EndDoc();
}

TEST_F(EngineStates, StoringAPictureThatCannotBeCopiedIsReported) {
  // A picture class the registry does not know cannot be copied.
  class TUnknownGraphic : public platform::TBitmap {
   public:
    // Only the class name differs from a normal bitmap, and the name alone is enough to make the
    // copy fail.
    std::string ClassName() const override { return "TUnknownGraphic"; }
  };
  TUnknownGraphic unknown;
  platform::TBitmap bitmap(3, 2);
  EXPECT_EQ(engine.StoreImage(bitmap, true), -1);  // outside a document
  engine.BeginDoc();
  EXPECT_EQ(engine.StoreImage(bitmap, false), 0);
  EXPECT_TRUE(engine.Preferences().UseImagesAsResources());  // the preference is not the call's to change
  // The same bitmap was stored as 0 just above, and this call still gives it an index of its own.
  EXPECT_EQ(engine.AddImageAsResource(bitmap), 1);
  // An assertion that ends the test, because the next line dereferences the pointer.
  ASSERT_NE(engine.GetImageResource(1), nullptr);
  EXPECT_EQ(engine.GetImageResource(1)->Width(), 3);
  EXPECT_EQ(engine.GetImageResource(2), nullptr);
  EXPECT_THROW(engine.StoreImage(unknown, true), EUnsupportedGraphics);
  int reports = 0;
  engine.OnErrorMessage = [&](platform::TObject*, const platform::Exception& error) {
    EXPECT_EQ(error.Message(), "Unknown Graphics format");
    ++reports;
  };
  // The failed store answers -1, as it does outside a document, so only the report tells the two
  // cases apart.
  EXPECT_EQ(engine.StoreImage(unknown, true), -1);
  EXPECT_EQ(reports, 1);
  engine.EndDoc();
}

}  // namespace
}  // namespace ox_test
