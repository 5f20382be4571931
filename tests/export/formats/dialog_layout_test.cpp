// The pages of every engine's setup dialog as a user sees them, shown for the engine: no
// visible control covers another one beside it (in the same page, group or panel), and each
// lies within the control that holds it.
#include <memory>
#include <string>
#include <vector>

#include "export/formats/graphics/graphics_engine_dlgs.h"
#include "export/formats/graphics/metafile_engines.h"
#include "export/formats/graphics/png_engine.h"
#include "export/formats/graphics/png_engine_dlg.h"
#include "export/formats/graphics/raster_engines.h"
#include "export/formats/graphics/tiff_engine.h"
#include "export/formats/graphics/tiff_engine_dlg.h"
#include "export/formats/html/html_engine.h"
#include "export/formats/html/html_engine_dlg.h"
#include "export/formats/rtf/rtf_engine.h"
#include "export/formats/rtf/rtf_engine_dlg.h"
#include "export/formats/sheets/binary_sheet_engines.h"
#include "export/formats/sheets/excel_objects.h"
#include "export/formats/sheets/spreadsheet_dlg.h"
#include "export/formats/sheets/text_sheet_engines.h"
#include "export/formats/svg/svg_engine.h"
#include "export/formats/svg/svg_engine_dlg.h"
#include "export/formats/text/text_engine.h"
#include "export/formats/text/text_engine_dlg.h"
#include "tests/export/core/setup_dialog_fixture.h"

namespace ox_test {
namespace {

using namespace ox;
using platform::TControl;
using platform::TRect;
using platform::TWinControl;

// Shows each setup dialog for a new engine and walks down the controls of its tab pages, comparing
// the rectangles of visible neighbours with one another and with their holder. Faults are gathered
// as lines of text with control names and bounds, not asserted where they are found, so a failing
// dialog lists them all at once. An empty list is the passing result.
std::string BoundsText(const TRect& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

// The comparisons are strict, so controls that share just an edge do not overlap: one from 0 to 10
// and one from 10 to 20 lie side by side. Both directions must overlap for the rectangles to do
// so.
bool RectanglesOverlap(const TRect& a, const TRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// What is wrong with the visible controls inside `holder`, and inside those in turn: one line
// for each pair that overlaps and for each control that reaches beyond its holder.
void CollectLayoutFaults(const TWinControl& holder, std::vector<std::string>& faults) {
  // A hidden control drops out here together with all it holds, because the walk goes down from
  // this list alone.
  std::vector<const TControl*> shown;
  for (platform::Integer i = 0; i < holder.ControlCount(); ++i)
    if (holder.Controls(i)->Visible()) shown.push_back(holder.Controls(i));
  // A control's bounds count from its holder's top left corner, so the holder's own area starts at
  // 0,0 wherever it lies in the dialog.
  const TRect inside{0, 0, holder.Width(), holder.Height()};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const TRect r = shown[i]->BoundsRect();
    if (r.left < inside.left || r.top < inside.top || r.right > inside.right || r.bottom > inside.bottom)
      faults.push_back(shown[i]->Name() + " " + BoundsText(r) + " reaches beyond " + holder.Name() + " " + BoundsText(inside));
    // Starting after i reports a pair once and never compares a control with itself.
    for (std::size_t j = i + 1; j < shown.size(); ++j)
      if (RectanglesOverlap(r, shown[j]->BoundsRect()))
        faults.push_back(shown[i]->Name() + " " + BoundsText(r) + " overlaps " + shown[j]->Name() + " " +
                         BoundsText(shown[j]->BoundsRect()));
    // Other controls cannot hold any, so the walk ends at them.
    if (const auto* inner = dynamic_cast<const TWinControl*>(shown[i])) CollectLayoutFaults(*inner, faults);
  }
}

class DialogLayout : public SetupDialogTest {
 protected:
  // The faults of every page of dialog D shown for a new engine E.
  template <class D, class E>
  std::vector<std::string> PageFaults() {
    // Declared before the dialog, the engine is destroyed after it and outlives the dialog shown
    // for it.
    E engine;
    const std::unique_ptr<D> dialog = ShownFor<D>(engine);
    std::vector<std::string> faults;
    const auto& pages = Get<platform::TPageControl>(*dialog, "pgcPages");
    // The sheets are not asked whether they are visible, so pages behind the front one are checked
    // too, and they are not compared with each other.
    for (platform::Integer i = 0; i < pages.ControlCount(); ++i)
      if (const auto* page = dynamic_cast<const platform::TTabSheet*>(pages.Controls(i)))
        CollectLayoutFaults(*page, faults);
    return faults;
  }
};

TEST_F(DialogLayout, NoControlOfASetupPageCoversAnotherOrLeavesItsHolder) {
  // All the dialogs are shown and walked while this table is built, before the first expectation;
  // a fault in one does not keep the others from being reported.
  const std::vector<std::pair<const char*, std::vector<std::string>>> dialogs = {
      {"Text", PageFaults<ToxTextEngineDlg, ToxTextEngine>()},
      {"SVG", PageFaults<ToxSVGEngineDlg, ToxSVGEngine>()},
      {"RTF", PageFaults<ToxRTFEngineDlg, ToxRTFEngine>()},
      {"HTML", PageFaults<ToxHTMLEngineDlg, ToxHTMLEngine>()},
      {"XHTML", PageFaults<ToxXHTMLEngineDlg, ToxXHTMLEngine>()},
      {"SYLK", PageFaults<ToxSYLKEngineDlg, ToxSYLKEngine>()},
      {"DIF", PageFaults<ToxDIFEngineDlg, ToxDIFEngine>()},
      {"Lotus", PageFaults<ToxLotusEngineDlg, ToxLotusEngine>()},
      {"Quattro Pro", PageFaults<ToxQuattroProEngineDlg, ToxQuattroProEngine>()},
      {"Excel", PageFaults<ToxExcelEngineDlg, ToxExcelEngine>()},
      {"WMF", PageFaults<ToxWMFEngineDlg, ToxWMFEngine>()},
      {"EMF", PageFaults<ToxEMFEngineDlg, ToxEMFEngine>()},
      {"BMP", PageFaults<ToxBMPEngineDlg, ToxBMPEngine>()},
      {"GIF", PageFaults<ToxGIFEngineDlg, ToxGIFEngine>()},
      {"JPEG", PageFaults<ToxJPEGEngineDlg, ToxJPEGEngine>()},
      {"PNG", PageFaults<ToxPNGEngineDlg, ToxPNGEngine>()},
      {"TIFF", PageFaults<ToxTIFFEngineDlg, ToxTIFFEngine>()},
  };
  for (const auto& [name, faults] : dialogs) EXPECT_EQ(faults, std::vector<std::string>{}) << name;
}

}  // namespace
}  // namespace ox_test
