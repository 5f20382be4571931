// Another document drawn with an editor's style sheet and then gone: a second editor painted
// and closed, or a print preview of it with the print component freed. What the editor draws
// afterwards must take nothing from the document that went (the sanitizers catch a read).
#pragma once

#include <memory>

#include "editor/zentrova_edit.h"
#include "foundation/styles/para_borders.h"
#include "foundation/styles/para_styles.h"
#include "platform/graphics/bitmap.h"
#include "platform/printing/printer.h"
#include "platform/ui/forms.h"
#include "tests/viewer/print_support.h"
#include "viewer/print_component.h"

namespace zt::edit_test {

// A new paragraph style of the sheet with a background and a border (drawing it names the
// document to the sheet's drawing events); its number.
inline Integer AddBoxedParaStyle(TZTStyle& style) {
  TParaInfo* para = style.ParaStyles()->Add();
  para->Background()->SetColor(0xE0F0FF);
  para->Border()->SetStyle(ztbSingle);
  return style.ParaStyles()->Count() - 1;
}

// A second editor on the sheet in the form, showing one paragraph of paragraph style paraNo.
inline std::unique_ptr<TZentrovaEdit> OtherEditorOnSheet(TZTStyle& style, platform::TForm& form, Integer paraNo) {
  auto other = std::make_unique<TZentrovaEdit>();
  other->SetStyle(&style);
  other->SetParent(&form);
  other->SetBounds(420, 10, 250, 200);
  other->HandleNeeded();
  other->Clear();
  other->AddNL(u"boxed", 0, paraNo);
  other->Format();
  return other;
}

// The other editor painted, then closed; the document that went.
inline platform::TPersistent* PaintAndClose(std::unique_ptr<TZentrovaEdit>& other) {
  platform::TPersistent* gone = other->ZTData;
  other->Repaint();
  other.reset();
  return gone;
}

// A page of the other editor's document previewed through a print component on a small page
// of the platform printer, then the print component freed; the printing document that went.
inline platform::TPersistent* PreviewAndFreePrint(TZentrovaEdit& other) {
  const platform::TPrinterSetup saved = platform::Printer().Setup();
  test::UseTestPrinter(400, 300, 96);
  auto print = std::make_unique<TZTPrint>();
  print->AssignSource(&other);
  if (print->FormatPages() > 0) {
    platform::TBitmap page(200, 150);
    print->DrawPreview(1, page.Canvas(), platform::TRect{0, 0, 200, 150});
  }
  platform::TPersistent* gone = print->PrintableViewer().ZTData;
  print.reset();
  platform::Printer().SetSetup(saved);
  return gone;
}

}  // namespace zt::edit_test
