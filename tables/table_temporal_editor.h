// An invisible editor under the editor that holds a table, through which the table runs editor
// operations on a cell's items (style changes and undoing them) without showing an editor.
//
// What holds:
// - The table creates one for an operation and frees it when the operation ends; a cell's
//   items live in its document only between the two moves of that operation.
// - Its document answers parent and root with the holding editor's document and that
//   document's root, so sequences, list markers and the gate are those of the whole document.
// - It records into its own undo list (or nothing when the holding editor keeps no undo); the
//   table takes the groups over from there.
#pragma once

#include <memory>

#include "editor/zentrova_edit.h"

namespace zt {

class TZTTableTemporalEditorData : public TZTEditZTData {
 public:
  using TZTEditZTData::TZTEditZTData;
  // The parent editor's document (nullptr without a parent editor), and its absolute root.
  TCustomZTData* GetAbsoluteParentData() override;
  TCustomZTData* GetAbsoluteRootData() override;
};

class TZTTableTemporalEditor : public TCustomZentrovaEdit {
 public:
  // Invisible, owned by nobody, a child of AParent.
  explicit TZTTableTemporalEditor(TCustomZentrovaEdit* AParent);
  TCustomZentrovaEdit* ParentEditor() const { return FParentEditor; }
  // Moves the items of Source in, lays them out Width pixels wide and selects them all.
  void TakeItemsFrom(TCustomZTData& Source, Integer Width);

 private:
  TCustomZentrovaEdit* FParentEditor;
};

// A temporal editor under Holding with its options, editor options, style sheet and
// bidirectional mode; undo is
// unlimited when Holding keeps undo, else off.
std::unique_ptr<TZTTableTemporalEditor> CreateTemporalEditor(TCustomZentrovaEdit& Holding);

}  // namespace zt
