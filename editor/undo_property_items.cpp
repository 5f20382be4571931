/*
 * Puts item properties back by name and registers each item's opposite, so that a change can be
 * taken back and redone. An Undo hands the old value to the document data along with its own
 * class; the opposite item that returns is then filled through SetOppositeUndoInfoProps.
 */
#include "editor/undo_property_items.h"

#include "editor/edit_data.h"

namespace zt {

bool TZTUndoModifyItemProps::RequiresFullReformat1(TZTEditZTData& ZTData) {
  if (!AffectSize || !AffectWidth) return false;
  // Keeps the width from before the step for RequiresFullReformat2, which must therefore run later
  // on the same object.
  OldW = ZTData.MinItemWidth(ItemNo);
  return OldW >= ZTData.DocumentWidth;
}

bool TZTUndoModifyItemProps::RequiresFullReformat2(TZTEditZTData& ZTData) {
  if (!AffectSize || !AffectWidth) return false;
  const Integer now = ZTData.MinItemWidth(ItemNo);
  // With a document width of 500, going from 300 to 600 gives true; 600 to 600 gives false, as
  // nothing changed.
  return now != OldW && now > ZTData.DocumentWidth;
}

TZTUndoModifyItemTerminator::TZTUndoModifyItemTerminator() {
  AffectWidth = true;
  AffectSize = true;
  Action = ztuModifyItem;
}

const TZTUndoInfoClass& TZTUndoModifyItemTerminator::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoModifyItemTerminator>("TZTUndoModifyItemTerminator");
}

// Undoing meets the run from its far end, so a closing terminator acts as the opening one.
void TZTUndoModifyItemTerminator::Undo(TZTEditZTData& ZTData) { ZTData.Do_ItemModifyTerminator(ItemNo, !Opening); }

const TZTUndoInfoClass& TZTUndoModifyItemIntProperty::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoModifyItemIntProperty>("TZTUndoModifyItemIntProperty");
}

void TZTUndoModifyItemIntProperty::Undo(TZTEditZTData& ZTData) {
  // A null result means there is no opposite item to fill.
  if (TZTUndoModifyItemProps* opposite = ZTData.Do_ModifyItemIntProperty(ItemNo, SubObject, PropertyName, Value,
                                                                        AffectSize, AffectWidth, GetOppositeClass()))
    SetOppositeUndoInfoProps(*opposite);
}

const TZTUndoInfoClass& TZTUndoModifyItemStrProperty::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoModifyItemStrProperty>("TZTUndoModifyItemStrProperty");
}

void TZTUndoModifyItemStrProperty::Undo(TZTEditZTData& ZTData) {
  if (TZTUndoModifyItemProps* opposite =
          ZTData.Do_ModifyItemStrProperty(ItemNo, SubObject, PropertyName, StrValue, GetOppositeClass()))
    SetOppositeUndoInfoProps(*opposite);
}

const TZTUndoInfoClass& TZTUndoModifyItemIntProperties::StaticClass() {
  return ZTUndoInfoClassOf<TZTUndoModifyItemIntProperties>("TZTUndoModifyItemIntProperties");
}

void TZTUndoModifyItemIntProperties::Undo(TZTEditZTData& ZTData) {
  if (TZTUndoModifyItemProps* opposite =
          ZTData.Do_ModifyItemIntProperties(ItemNo, SubObject, PropList, AffectSize, AffectWidth, GetOppositeClass()))
    SetOppositeUndoInfoProps(*opposite);
}

}  // namespace zt
