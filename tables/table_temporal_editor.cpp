/*
 * Lends one cell's items to a hidden editor so that editor operations can run on them.
 * CreateTemporalEditor builds the editor under the holding one and copies its settings, then
 * TakeItemsFrom drains a source document into it, formats and selects. The document class finds
 * its parent and root by way of the holding editor.
 */
#include "tables/table_temporal_editor.h"

#include <algorithm>

#include "editor/undo_lists.h"

namespace zt {

namespace {

TZTTableTemporalEditor* EditorOf(TZTTableTemporalEditorData& data) {
  return dynamic_cast<TZTTableTemporalEditor*>(data.GetParentControl());
}

}  // namespace

TCustomZTData* TZTTableTemporalEditorData::GetAbsoluteParentData() {
  TZTTableTemporalEditor* editor = EditorOf(*this);
  TCustomZentrovaEdit* parent = editor ? editor->ParentEditor() : nullptr;
  return parent ? static_cast<TCustomZTData*>(parent->ZTData) : nullptr;
}

TCustomZTData* TZTTableTemporalEditorData::GetAbsoluteRootData() {
  TCustomZTData* parent = GetAbsoluteParentData();
  // Without a parent editor the document is its own root, so the result is never null here.
  return parent ? parent->GetAbsoluteRootData() : this;
}

TZTTableTemporalEditor::TZTTableTemporalEditor(TCustomZentrovaEdit* AParent)
    : TCustomZentrovaEdit(nullptr,
                          [](TCustomZentrova* z) -> TZentrovaZTData* { return new TZTTableTemporalEditorData(z); }),
      FParentEditor(AParent) {
  SetVisible(false);
  Flags.Exclude(ztflRootEditor);
  Flags.Exclude(ztflRoot);
  if (AParent) SetParent(AParent);
}

void TZTTableTemporalEditor::TakeItemsFrom(TCustomZTData& Source, Integer Width) {
  TZTEditZTData& data = EditData();
  data.Clear();
  // The items are moved, not copied: the caller has to drain them back before this editor is
  // freed.
  data.DrainFrom(Source);
  // A width of 0 or less becomes 1, so the layout gets a positive width.
  SetBounds(0, 0, std::max<Integer>(Width, 1), 1);
  Format();
  data.SelectAll();
}

std::unique_ptr<TZTTableTemporalEditor> CreateTemporalEditor(TCustomZentrovaEdit& Holding) {
  auto editor = std::make_unique<TZTTableTemporalEditor>(&Holding);
  editor->SetOptions(Holding.Options());
  editor->SetEditorOptions(Holding.EditorOptions());
  editor->SetStyle(Holding.Style());
  // The mode only decides how the cells' items are laid out later: no formatting now.
  {
    TZTEditZTData& data = editor->EditData();
    // The flag is remembered so that one set before this block is still set after it.
    const bool skipping = data.State.Contains(ztstSkipFormatting);
    data.State.Include(ztstSkipFormatting);
    editor->SetBiDiMode(Holding.BiDiMode());
    if (!skipping) data.State.Exclude(ztstSkipFormatting);
  }
  // A limit of 0 means no undo; any other, say 50, becomes -1 here, which is unlimited.
  editor->SetUndoLimit(Holding.EditData().UndoList->Limit != 0 ? -1 : 0);
  return editor;
}

}  // namespace zt
