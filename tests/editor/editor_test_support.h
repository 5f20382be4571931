// Shared by the editor tests: the dump and the fixed-advance style sheet (editor_dump.h), an item
// class with published properties, and an editor document shown in a headless window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/edit_control_link.h"
#include "editor/edit_data.h"
#include "editor/undo_lists.h"
#include "platform/classes/class_builder.h"
#include "tests/editor/editor_dump.h"
#include "tests/platform/ui_test_support.h"
#include "viewer/viewer.h"

namespace zt::edit_test {

// ---- An item with published properties.

class TPropItem : public TZTRectItemInfo {
 public:
  explicit TPropItem(platform::TPersistent* d) : TZTRectItemInfo(d) { StyleNo = -100; }
  const TZTItemClass& ItemClass() const override { return StaticItemClass(); }
  static const TZTItemClass& StaticItemClass() { return ZTItemClassOf<TPropItem>("TPropItem"); }
  static const platform::TClassInfo& StaticClassInfo() {
    static const platform::TClassInfo info =
        platform::TClassBuilder<TPropItem>("TPropItem", &platform::TPersistent::StaticClassInfo())
            .Int("BoxWidth", &TPropItem::BoxWidth, &TPropItem::SetBoxWidth)
            .Int("BoxHeight", &TPropItem::BoxHeight, &TPropItem::SetBoxHeight)
            .WideString("Caption", &TPropItem::Caption, &TPropItem::SetCaption)
            .Build();
    return info;
  }
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  Integer GetWidth(TZTStyle*) const override { return FBoxWidth; }
  Integer GetHeight(TZTStyle*) const override { return FBoxHeight; }
  Integer GetMinWidth(const TZTScreenAndDevice*, platform::TCanvas*, platform::TPersistent*) const override {
    return FBoxWidth;
  }

  Integer BoxWidth() const { return FBoxWidth; }
  void SetBoxWidth(Integer v) {
    if (v < 0) throw EZentrovaError("negative width");
    FBoxWidth = v;
  }
  Integer BoxHeight() const { return FBoxHeight; }
  void SetBoxHeight(Integer v) { FBoxHeight = v; }
  const std::u16string& Caption() const { return FCaption; }
  void SetCaption(const std::u16string& v) { FCaption = v; }

  void BeforeUndoChangeProperty() override { ++before; }
  void AfterUndoChangeProperty() override { ++after; }
  int before = 0, after = 0;

 private:
  Integer FBoxWidth = 20, FBoxHeight = 10;
  std::u16string FCaption = u"box";
};

// ---- The editor document in a window.

// A viewer whose document is an editor document; it answers the editor's questions and counts
// what it is told.
class TEditorHost : public TCustomZentrova, public IZTEditorControl {
 public:
  TEditorHost()
      : TCustomZentrova(nullptr, [](TCustomZentrova* z) -> TZentrovaZTData* { return new TZTEditZTData(z); }) {}
  TZTEditZTData& Data() { return *static_cast<TZTEditZTData*>(ZTData); }

  bool GetReadOnly() override { return readOnly; }
  bool HideReadOnlyCaret() override { return hideReadOnlyCaret; }
  bool NoCaretHighlightJumps() override { return false; }
  Integer CustomCaretInterval() override { return 0; }
  void ClearModified() override { modified = false; }
  void AfterCaretMove() override { ++caretMoves; }
  void SetCurTextStyleNo(Integer value) override { Data().FCurTextStyleNo = value; }
  void SetCurParaStyleNo(Integer value) override { Data().FCurParaStyleNo = value; }

  bool readOnly = false, hideReadOnlyCaret = false, modified = true;
  int caretMoves = 0;
};

class EditorFixture : public platform::uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form = MakeForm(0, 0, 700, 500);
    host = std::make_unique<TEditorHost>();
    host->SetStyle(&style);
    host->SetParent(form.get());
    host->SetBounds(0, 0, 400, 300);
    host->HandleNeeded();
    // Formatting on window creation gave the empty editor document its empty paragraph.
    host->Clear();
  }
  void TearDown() override {
    host.reset();
    form.reset();
    UiTest::TearDown();
  }
  TZTEditZTData& Doc() { return host->Data(); }
  void Format() { host->Format(); }
  // An undoable command around fn: one group of the undo list.
  template <class Fn>
  void Command(Fn fn, TZTUndoType type = ztutCustom) {
    Doc().BeginUndoSequence(type, true);
    fn(Doc());
    Doc().EndUndoSequence();
  }
  void Undo() { Doc().UndoList->Undo(Doc()); }
  void Redo() { Doc().RedoList->Redo(Doc()); }

  TFixedStyle style;  // outlives the host
  std::unique_ptr<platform::TForm> form;
  std::unique_ptr<TEditorHost> host;
};

}  // namespace zt::edit_test
