// The setters of the table's and the cells' published properties. While the table is in an
// editor document a change goes through the editor's primitives that change a property by name
// (one undo group, the old value recorded); the primitive calls the setter back with
// zttsInserted cleared, and then the setter only stores. Outside an editor the value is set by
// name at once. A name the class lacks raises EZentrovaError in both modes.
#include <algorithm>

#include "editor/edit_data.h"
#include "foundation/zt_error.h"
#include "layout/formatted_data.h"
#include "platform/classes/class_info.h"
#include "platform/rtl/codepage.h"
#include "platform/graphics/graphic.h"
#include "tables/table_inplace_edit.h"
#include "tables/table_item.h"
#include "tables/table_undo.h"

namespace zt {

namespace {

// Looks the property up by its published name and makes sure it has a setter of the wanted kind. A
// name that exists but has the wrong kind or no setter is refused with the same error as an
// unknown name, before anything is changed.
const platform::TPropInfo& FindProperty(platform::TPersistent& object, const std::string& name, bool ordinal) {
  const platform::TPropInfo* prop = object.ClassInfo().FindProp(name);
  // The setter pointer is tested along with the kind, because the callers call it without a check
  // of their own.
  const bool fits = prop && (ordinal ? prop->IsOrdinal() && prop->setOrd
                                     : (prop->kind == platform::pkWideString && prop->setWideString) ||
                                           (prop->kind == platform::pkString && prop->setString));
  if (!fits)
    throw EZentrovaError(object.ClassName() + " has no " + (ordinal ? "ordinal" : "string") + " property \"" + name +
                         "\"");
  return *prop;
}

// Colours and enumerations come through here too, cast to Integer by the caller.
void SetOrdByName(platform::TPersistent& object, const std::string& name, Integer value) {
  FindProperty(object, name, true).setOrd(object, value);
}

// Callers hand over UTF-16 whatever the property's kind; a pkString property receives the text
// converted to UTF-8.
void SetStrByName(platform::TPersistent& object, const std::string& name, const std::u16string& value) {
  const platform::TPropInfo& prop = FindProperty(object, name, false);
  if (prop.kind == platform::pkWideString)
    prop.setWideString(object, value);
  else
    prop.setString(object, platform::UTF16ToUTF8(value));
}

// zttsInserted cleared for the scope, as it was afterwards (also on failure).
class TNotInsertedScope {
 public:
  // The flag is read in the initialiser list, before the body clears it. A scope opened inside
  // another one therefore remembers "cleared" and leaves it cleared; the outermost scope brings
  // the real state back.
  explicit TNotInsertedScope(TZTTableItemInfo& table)
      : table_(table), inserted_(table.State.Contains(zttsInserted)) {
    table.State.Exclude(zttsInserted);
  }
  ~TNotInsertedScope() { table_.State.Set(zttsInserted, inserted_); }
  // A copy would restore the flag a second time, possibly in the middle of another scope.
  TNotInsertedScope(const TNotInsertedScope&) = delete;
  TNotInsertedScope& operator=(const TNotInsertedScope&) = delete;

 private:
  TZTTableItemInfo& table_;
  bool inserted_;
};

// One undo group of type ztutModifyItem on the editor document (closed by the destructor).
class TModifyGroup {
 public:
  // The sequence gets its type before group mode is raised, so that the records made during the
  // object's life gather under ztutModifyItem. The object must therefore outlive the change it
  // groups.
  explicit TModifyGroup(TZTEditZTData& data) : data_(data) {
    data.BeginUndoSequence(ztutModifyItem, true);
    data.SetUndoGroupMode(true);
  }
  ~TModifyGroup() {
    // Group mode is lowered first: whether an empty group may be removed depends on whether an
    // enclosing group still keeps the mode raised.
    data_.SetUndoGroupMode(false);
    // Inside an open table group (group mode still raised) an empty group is that group: it
    // stays for the steps still to come.
    data_.UndoList->PopIfEmpty();
  }
  TModifyGroup(const TModifyGroup&) = delete;
  TModifyGroup& operator=(const TModifyGroup&) = delete;

 private:
  TZTEditZTData& data_;
};

// Does nothing when the table's holder is not a formatted document, since the cast then gives
// nullptr.
void ResetHolderBackground(const TZTTableRows& rows) {
  if (auto* holder = dynamic_cast<TCustomZTFormattedData*>(rows.FMainZTData)) holder->ResetAniBackground();
}

// In an editor document: one undo group opened into `group` (closed when it goes) and a new
// undo item of class T recorded for the table, nullptr when nothing records. Outside an editor
// nothing, and nullptr.
template <class T>
T* RecordInGroup(TZTTableItemInfo& table, std::unique_ptr<TModifyGroup>& group, bool affectSize, bool affectWidth) {
  // The caller declares `group` before the change and lets it go at the end of its own scope, so
  // whatever is recorded in between joins the same undo step. A nullptr result has two meanings:
  // no group was opened, or one was opened but no item was recorded. Callers skip filling the item
  // in both cases and still make the change.
  TZTEditZTData* data = table.Rows().EditorDocument();
  const Integer itemNo = table.GetMyItemNo();
  if (!table.State.Contains(zttsInserted) || !data || itemNo < 0) return nullptr;
  group = std::make_unique<TModifyGroup>(*data);
  // The cast is unchecked; it relies on AddTableUndoInfo creating an object of the class passed to
  // it.
  return static_cast<T*>(AddTableUndoInfo(*data, T::StaticClass(), itemNo, affectSize, affectWidth));
}

// The visible sides (Row, Col < 0: the table's) before a change, recorded in their own group.
void RecordSides(TZTTableItemInfo& table, std::unique_ptr<TModifyGroup>& group, const TZTBooleanRect& sides,
                 Integer row, Integer col) {
  // `sides` refers to the live object, not to a copy, so this has to run before SetValues or the
  // new sides would be recorded as the old ones.
  if (auto* ui = RecordInGroup<TZTUndoModifyVisibleBorders>(table, group, false, false)) {
    ui->Row = row;
    ui->Col = col;
    ui->Left = sides.Left();
    ui->Top = sides.Top();
    ui->Right = sides.Right();
    ui->Bottom = sides.Bottom();
  }
}

}  // namespace

// ---- The table's own properties.

void TZTTableItemInfo::ChangeIntProperty(const std::string& PropertyName, Integer Value, bool AffectWidth,
                                         bool AffectSize) {
  // Carries a change of a table property by name, with undo if the table is in an editor document.
  // An open cell editor is brought into line afterwards in both modes.
  TZTEditZTData* data = FRows->EditorDocument();
  const Integer itemNo = GetMyItemNo();
  if (State.Contains(zttsInserted) && data && itemNo >= 0) {
    // Without the cleared flag the setter called back by the primitive would come here again and
    // never end. The scope is declared before the group, so the group closes first and the flag
    // returns last, also when an exception passes through.
    TNotInsertedScope scope(*this);
    TModifyGroup group(*data);
    // The primitive takes the size flag before the width flag, the reverse of this method's own
    // parameter order.
    data->Do_ModifyItemIntProperty(itemNo, this, PropertyName, Value, AffectSize, AffectWidth,
                                   TZTUndoModifyItemIntProperty::StaticClass());
    data->Invalidate();
  } else {
    // The setter found by name must take its storing branch here too, otherwise it would call
    // ChangeIntProperty again.
    TNotInsertedScope scope(*this);
    SetOrdByName(*this, PropertyName, Value);
  }
  Changed();
  FollowPropertyInInplace();
}

// Brings an open cell editor into line with the changed table or cell: paddings, vertical
// alignment and place. Without an open editor it does nothing, so setters call it unconditionally.
void TZTTableItemInfo::FollowPropertyInInplace() {
  if (!FInplaceEditor) return;
  UpdateInplacePaddings();
  UpdateInplaceVAlign();
  PlaceInplaceOverCell();
}

void TZTTableItemInfo::SetCellPadding(TZTStyleLength Value) {
  if (!State.Contains(zttsInserted)) {
    FCellHPadding = FCellVPadding = Value;
    return;
  }
  // Both paddings are one change: one undo takes back both.
  BeginTableUndoGroup();
  // The group was opened by a plain call, not by a scope object, so it has to be closed by hand on
  // the failing path as well; otherwise later changes would join it.
  try {
    SetCellHPadding(Value);
    SetCellVPadding(Value);
  } catch (...) {
    EndTableUndoGroup();
    throw;
  }
  EndTableUndoGroup();
}

void TZTTableItemInfo::SetColor(platform::TColor Value) {
  SetPublished(FColor, Value, "Color", false, false);
  ResetHolderBackground(*FRows);
}

// Runs twice for a table in an editor document: the first pass hands the change to
// ChangeIntProperty, and the callback, with zttsInserted cleared, reaches the storing part below
// and resets the holder's background there.
void TZTTableItemInfo::SetBackgroundStyle(TZTItemBackgroundStyle Value) {
  if (Value == GetBackgroundStyle()) return;
  if (State.Contains(zttsInserted)) {
    ChangeIntProperty("BackgroundStyle", Value, false, false);
    return;
  }
  // The background object exists only while it has something to hold: it is made on first need and
  // dropped as soon as it reports itself empty. A null FBackground is thus a normal state.
  if (!FBackground) FBackground = std::make_unique<TZTBackground>(false);
  FBackground->SetItemBackStyle(Value);
  if (FBackground->Empty()) FBackground.reset();
  ResetHolderBackground(*FRows);
}

// Gives the picture away to the caller, as when an undo item keeps the old one. The background
// object goes too if nothing else is left in it.
std::unique_ptr<platform::TGraphic> TZTTableItemInfo::ReleaseBackgroundImage() {
  if (!FBackground) return nullptr;
  std::unique_ptr<platform::TGraphic> image = FBackground->ReleaseImage();
  if (FBackground->Empty()) FBackground.reset();
  return image;
}

void TZTTableItemInfo::TakeBackgroundImage(std::unique_ptr<platform::TGraphic> Value) {
  if (!FBackground) {
    // With no background yet, a null or empty picture changes nothing, so no object is made for
    // it.
    if (!Value || Value->Empty()) return;
    FBackground = std::make_unique<TZTBackground>(false);
  }
  FBackground->TakeImage(std::move(Value), FRows->FMainZTData);
  if (FBackground->Empty()) FBackground.reset();
  ResetHolderBackground(*FRows);
}

// With Copy false the table takes over the raw pointer and the caller must not free it; with Copy
// true the caller keeps its picture.
void TZTTableItemInfo::AssignBackgroundImage(platform::TGraphic* Picture, bool Copy) {
  // Besides saving work, this keeps the Copy false branch from wrapping a picture the background
  // already owns, which would give it two owners.
  if (Picture == GetBackgroundImage()) return;
  if (Copy) {
    if (!FBackground) {
      if (!Picture || Picture->Empty()) return;
      FBackground = std::make_unique<TZTBackground>(false);
    }
    FBackground->AssignImage(Picture, FRows->FMainZTData);
    if (FBackground->Empty()) FBackground.reset();
    ResetHolderBackground(*FRows);
  } else {
    TakeBackgroundImage(std::unique_ptr<platform::TGraphic>(Picture));
  }
}

void TZTTableItemInfo::SetBackgroundImage(const platform::TGraphic* Value) {
  // Must come before the release below: once released, the current picture belongs to the undo
  // item and could no longer be recognised as the same one.
  if (Value == GetBackgroundImage()) return;
  std::unique_ptr<TModifyGroup> group;
  if (auto* ui = RecordInGroup<TZTUndoModifyBackgroundImage>(*this, group, false, false))
    ui->Image = ReleaseBackgroundImage();
  // Without an undo item the replaced picture is freed by the assignment.
  AssignBackgroundImage(const_cast<platform::TGraphic*>(Value), true);
  Changed();
}

void TZTTableItemInfo::SetTableVisibleBorders(bool Left, bool Top, bool Right, bool Bottom) {
  // Compared before recording, so setting the same sides again leaves no undo step.
  if (FVisibleBorders->IsEqual2(Left, Top, Right, Bottom)) return;
  std::unique_ptr<TModifyGroup> group;
  RecordSides(*this, group, *FVisibleBorders, -1, -1);
  FVisibleBorders->SetValues(Left, Top, Right, Bottom);
  Changed();
}

// ---- Cell properties.

namespace {

// The undoable path of a cell property: in an editor document record(data, itemNo, cell) makes
// the change through the editor's primitive (one undo group) and returns the recorded item,
// which learns the cell's place; otherwise direct(cell) sets it by name.
template <class Item, class Record, class Direct>
void ChangeCellProperty(TZTTableItemInfo& table, Integer itemNo, Integer row, Integer col, Record record,
                        Direct direct) {
  // `row` and `col` are stored in the undo item as given, so that undo can find the cell again.
  TZTTableCellData& cell = table.Rows().ExistingCellAt(row, col);
  TZTEditZTData* data = table.Rows().EditorDocument();
  if (itemNo < 0) itemNo = table.GetMyItemNo();
  // Has to be worked out before the scope below clears zttsInserted; read afterwards, the
  // condition would be false and the change would never be recorded.
  const bool undoable = table.State.Contains(zttsInserted) && data && itemNo >= 0;
  TNotInsertedScope scope(table);
  if (undoable) {
    // Lives in the inner block, so the group is closed while zttsInserted is still cleared. The
    // item's Row and Col are filled in before that, while it is certain to exist.
    TModifyGroup group(*data);
    if (auto* ui = static_cast<Item*>(record(*data, itemNo, cell))) {
      ui->Row = row;
      ui->Col = col;
    }
  } else {
    direct(cell);
  }
  table.Changed();
}

}  // namespace

// A negative ItemNo means that the table looks up its own item number; the setters below pass -1
// for this. A caller that already knows the number can hand it over.
void TZTTableItemInfo::SetCellIntProperty(Integer ItemNo, const std::string& PropertyName, bool AffectWidth,
                                          bool AffectSize, Integer Row, Integer Col, Integer Value) {
  // This class and the one passed to the primitive must agree, because ChangeCellProperty casts
  // the returned item without a check.
  ChangeCellProperty<TZTUndoModifyCellIntProperty>(
      *this, ItemNo, Row, Col,
      [&](TZTEditZTData& data, Integer itemNo, TZTTableCellData& cell) {
        return data.Do_ModifyItemIntProperty(itemNo, &cell, PropertyName, Value, AffectSize, AffectWidth,
                                             TZTUndoModifyCellIntProperty::StaticClass());
      },
      [&](TZTTableCellData& cell) { SetOrdByName(cell, PropertyName, Value); });
}

// Takes no size or width flags, unlike the integer variant: the strings set through it here, a
// file name and a hint, are not measurements.
void TZTTableItemInfo::SetCellStrProperty(Integer ItemNo, const std::string& PropertyName, Integer Row, Integer Col,
                                          const std::u16string& Value) {
  ChangeCellProperty<TZTUndoModifyCellStrProperty>(
      *this, ItemNo, Row, Col,
      [&](TZTEditZTData& data, Integer itemNo, TZTTableCellData& cell) {
        return data.Do_ModifyItemStrProperty(itemNo, &cell, PropertyName, Value,
                                             TZTUndoModifyCellStrProperty::StaticClass());
      },
      [&](TZTTableCellData& cell) { SetStrByName(cell, PropertyName, Value); });
}

// A positive value is a length, a negative one a percentage and zero automatic, so -50 means 50%.
// The change touches both the width and the size of the table, while a best height touches only
// the size.
void TZTTableItemInfo::SetCellBestWidth(TZTHTMLLength Value, Integer Row, Integer Col) {
  SetCellIntProperty(-1, "BestWidth", true, true, Row, Col, Value);
}
void TZTTableItemInfo::SetCellBestHeight(TZTStyleLength Value, Integer Row, Integer Col) {
  SetCellIntProperty(-1, "BestHeight", false, true, Row, Col, Value);
}
void TZTTableItemInfo::SetCellRotation(TZTDocRotation Value, Integer Row, Integer Col) {
  SetCellIntProperty(-1, "Rotation", true, true, Row, Col, Value);
  // The cell's own change does not reach an open editor, so it is realigned here, after the new
  // value is stored.
  FollowPropertyInInplace();
  ResetHolderBackground(*FRows);
}
void TZTTableItemInfo::SetCellColor(platform::TColor Value, Integer Row, Integer Col) {
  SetCellIntProperty(-1, "Color", false, false, Row, Col, static_cast<Integer>(Value));
}
void TZTTableItemInfo::SetCellBackgroundStyle(TZTItemBackgroundStyle Value, Integer Row, Integer Col) {
  // Passes on the low seven bits only: 0x83 would arrive as 3.
  SetCellIntProperty(-1, "BackgroundStyle", false, false, Row, Col, static_cast<Integer>(Value) & 0x7F);
}
void TZTTableItemInfo::SetCellBorderColor(platform::TColor Value, Integer Row, Integer Col) {
  SetCellIntProperty(-1, "BorderColor", false, false, Row, Col, static_cast<Integer>(Value));
}
void TZTTableItemInfo::SetCellBorderLightColor(platform::TColor Value, Integer Row, Integer Col) {
  SetCellIntProperty(-1, "BorderLightColor", false, false, Row, Col, static_cast<Integer>(Value));
}
void TZTTableItemInfo::SetCellVAlign(TZTCellVAlign Value, Integer Row, Integer Col) {
  SetCellIntProperty(-1, "VAlign", false, true, Row, Col, Value);
  FollowPropertyInInplace();
  ResetHolderBackground(*FRows);
}
void TZTTableItemInfo::SetCellBackgroundImageFileName(const std::u16string& Value, Integer Row, Integer Col) {
  SetCellStrProperty(-1, "BackgroundImageFileName", Row, Col, Value);
}
void TZTTableItemInfo::SetCellHint(const std::u16string& Value, Integer Row, Integer Col) {
  SetCellStrProperty(-1, "Hint", Row, Col, Value);
}

void TZTTableItemInfo::SetCellVisibleBorders(bool Left, bool Top, bool Right, bool Bottom, Integer Row, Integer Col) {
  // A reference to the cell's live sides, used for comparing, recording and then changing them.
  // The sides are an object and not an ordinal property, hence their own undo item in place of
  // SetCellIntProperty.
  TZTBooleanRect& sides = *FRows->ExistingCellAt(Row, Col).VisibleBorders();
  if (sides.IsEqual2(Left, Top, Right, Bottom)) return;
  std::unique_ptr<TModifyGroup> group;
  RecordSides(*this, group, sides, Row, Col);
  sides.SetValues(Left, Top, Right, Bottom);
  Changed();
}

void TZTTableItemInfo::SetCellBackgroundImage(const platform::TGraphic* Value, Integer Row, Integer Col) {
  TZTTableCellData& cell = FRows->ExistingCellAt(Row, Col);
  if (Value == cell.GetBackgroundImage()) return;
  std::unique_ptr<TModifyGroup> group;
  if (auto* ui = RecordInGroup<TZTUndoModifyBackgroundImage>(*this, group, false, false)) {
    ui->Row = Row;
    ui->Col = Col;
    // The old picture moves into the undo item before the new one is set, so it survives the
    // assignment and undo can put it back.
    ui->Image = cell.ReleaseBackgroundImage();
  }
  // Without an undo item the replaced picture is freed by the assignment.
  cell.SetBackgroundImage(Value);
  Changed();
}

void TZTTableItemInfo::SetRowVAlign(TZTCellVAlign Value, Integer Row) {
  // Checked before the row is fetched, so a bad index raises the error with nothing changed or
  // recorded.
  if (Row < 0 || Row >= RowCount()) throw EZentrovaError(errInvalidRowOrColumnIndex);
  TZTTableRow* row = FRows->GetItems(Row);
  if (row->VAlign() == Value) return;
  std::unique_ptr<TModifyGroup> group;
  if (auto* ui = RecordInGroup<TZTUndoRowVAlign>(*this, group, true, false)) {
    ui->Row = Row;
    // Must be read before SetVAlign below overwrites it.
    ui->OldVAlign = row->VAlign();
  }
  row->SetVAlign(Value);
  Changed();
  FollowPropertyInInplace();
  ResetHolderBackground(*FRows);
}

// Copies the source cell's attributes onto an existing cell, with its sizes if IncludeSize is set.
// The divisors share a size out when one cell becomes several; 0 leaves that size undivided.
void TZTTableItemInfo::AssignCellAttributes(Integer ItemNo, Integer Row, Integer Col, const TZTTableCellData& Source,
                                            bool IncludeSize, Integer DivRowSpan, Integer DivColSpan) {
  TZTTableCellData& cell = FRows->ExistingCellAt(Row, Col);
  TZTEditZTData* data = FRows->EditorDocument();
  if (ItemNo < 0) ItemNo = GetMyItemNo();
  if (!(State.Contains(zttsInserted) && data && ItemNo >= 0)) {
    // The divisors change places here: this method takes rows first, AssignAttributesFrom takes
    // columns first.
    cell.AssignAttributesFrom(Source, IncludeSize, DivColSpan, DivRowSpan);
    Changed();
    return;
  }
  // All attributes are one change: one undo takes them back.
  TModifyGroup whole(*data);
  const TZTBooleanRect& sides = *Source.VisibleBorders();
  // These four calls need zttsInserted still set, since with it cleared they would change the cell
  // without recording. They therefore stand before the scope further down.
  SetCellVisibleBorders(sides.Left(), sides.Top(), sides.Right(), sides.Bottom(), Row, Col);
  SetCellBackgroundImage(Source.GetBackgroundImage(), Row, Col);
  SetCellStrProperty(ItemNo, "BackgroundImageFileName", Row, Col, Source.BackgroundImageFileName());
  SetCellStrProperty(ItemNo, "Hint", Row, Col, Source.Hint());
  TZTPropValueList props = {{"Color", static_cast<Integer>(Source.Color())},
                            {"BorderColor", static_cast<Integer>(Source.BorderColor())},
                            {"BorderLightColor", static_cast<Integer>(Source.BorderLightColor())},
                            {"VAlign", Source.VAlign()},
                            {"BackgroundStyle", Source.GetBackgroundStyle()},
                            {"Rotation", Source.Rotation()}};
  if (IncludeSize) {
    // Integer division drops the remainder: a width of 101 over 2 columns gives 50 for the cell. A
    // percentage is divided the same way, -50 becoming -25.
    props.push_back({"BestWidth", DivColSpan != 0 ? Source.BestWidth() / DivColSpan : Source.BestWidth()});
    props.push_back({"BestHeight", DivRowSpan != 0 ? Source.BestHeight() / DivRowSpan : Source.BestHeight()});
  }
  // The primitive calls the cell's setters back, so from here on the flag has to be cleared.
  TNotInsertedScope scope(*this);
  TModifyGroup group(*data);
  // One undo item covers the whole list, and it learns the cell's place afterwards like the
  // single-property items.
  if (auto* ui = static_cast<TZTUndoModifyCellIntProperties*>(data->Do_ModifyItemIntProperties(
          ItemNo, &cell, props, IncludeSize, IncludeSize, TZTUndoModifyCellIntProperties::StaticClass()))) {
    ui->Row = Row;
    ui->Col = Col;
  }
  Changed();
}

// Copies table-wide properties and leaves rows and cells alone. Options, print options, the
// picture's file name and the text separators are stored directly; the rest goes through setters.
// No common undo group is opened here.
void TZTTableItemInfo::AssignProperties(const TZTTableItemInfo& Source) {
  FOptions = Source.FOptions;
  FPrintOptions = Source.FPrintOptions;
  SetBestWidth(Source.BestWidth());
  SetColor(Source.Color());
  SetBackgroundImage(Source.GetBackgroundImage());
  SetBackgroundStyle(Source.GetBackgroundStyle());
  FBackgroundImageFileName = Source.FBackgroundImageFileName;
  SetHeadingRowCount(Source.HeadingRowCount());
  FTextRowSeparator = Source.FTextRowSeparator;
  FTextColSeparator = Source.FTextColSeparator;
  SetBorderWidth(Source.BorderWidth());
  SetBorderColor(Source.BorderColor());
  SetBorderLightColor(Source.BorderLightColor());
  SetBorderStyle(Source.BorderStyle());
  SetBorderVSpacing(Source.BorderVSpacing());
  SetBorderHSpacing(Source.BorderHSpacing());
  SetCellBorderWidth(Source.CellBorderWidth());
  SetCellBorderColor(Source.CellBorderColor());
  SetCellBorderLightColor(Source.CellBorderLightColor());
  SetCellHPadding(Source.CellHPadding());
  SetCellVPadding(Source.CellVPadding());
  SetCellBorderStyle(Source.CellBorderStyle());
  SetVRuleWidth(Source.VRuleWidth());
  SetVRuleColor(Source.VRuleColor());
  SetHRuleWidth(Source.HRuleWidth());
  SetHRuleColor(Source.HRuleColor());
  SetCellVSpacing(Source.CellVSpacing());
  SetCellHSpacing(Source.CellHSpacing());
  SetVOutermostRule(Source.VOutermostRule());
  SetHOutermostRule(Source.HOutermostRule());
}

// Converts the base item, then the cells, then the table's own lengths. Slots without a cell of
// their own are skipped. The fields are written directly, so no undo item is recorded here.
void TZTTableItemInfo::ConvertToDifferentUnits(TZTStyleUnits NewUnits, TZTStyle* ZTStyle, bool Recursive) {
  TZTFullLineItemInfo::ConvertToDifferentUnits(NewUnits, ZTStyle, Recursive);
  for (Integer r = 0; r < RowCount(); ++r)
    for (Integer c = 0; c < ColCount(); ++c)
      if (TZTTableCellData* cell = FRows->CellAt(r, c)) cell->ConvertToDifferentUnits(NewUnits, ZTStyle, Recursive);
  // Without a sheet the lengths count as being in the other unit (a table being read).
  auto convert = [&](TZTStyleLength& v) { v = ZTGetAsDifferentUnits(ZTStyle, v, NewUnits); };
  // A new length field of the table has to be added to this list, or it would keep its old number
  // under the new unit.
  for (TZTStyleLength* v : {&FBorderWidth, &FBorderVSpacing, &FBorderHSpacing, &FCellBorderWidth, &FCellHPadding,
                            &FCellVPadding, &FVRuleWidth, &FHRuleWidth, &FCellVSpacing, &FCellHSpacing})
    convert(*v);
  // Only a positive best width is a length. A percentage such as -50 and the automatic 0 mean the
  // same in every unit and stay as they are.
  if (FBestWidth > 0) convert(FBestWidth);
  Changed();
}

}  // namespace zt
