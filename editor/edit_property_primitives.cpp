// Undoable changes of published properties by name, on an item or an object inside it. The
// property must exist and be of the expected kind: a wrong name raises before anything changes.
#include <utility>
#include <vector>

#include "editor/edit_data.h"
#include "editor/undo_lists.h"
#include "foundation/zt_error.h"
#include "platform/classes/class_info.h"
#include "platform/classes/persistent.h"
#include "platform/rtl/codepage.h"

namespace zt {
namespace {

// Changes properties through the class's property table and keeps the old values for undo. Each
// Do_ method works on SubObject, or on the item itself when that is null, and finds its properties
// with FindProperty before the item is notified. Values that are already equal are skipped; others
// are set between BeforeUndoChangeProperty and AfterUndoChangeProperty. Single changes share
// ChangeOneProperty, while the list method has a loop of its own that can put values back. The
// returned pointer does not own the record, and is null when nothing was recorded.
const platform::TPropInfo& FindProperty(platform::TPersistent& object, const std::string& name, bool ordinal) {
  const platform::TPropInfo* prop = object.ClassInfo().FindProp(name);
  if (!prop) throw EZentrovaError(object.ClassName() + " has no property \"" + name + "\"");
  // Both accessors are required, because the getter supplies the old value for undo and the setter
  // makes the change. A string property may be of either string kind.
  const bool fits = ordinal ? prop->IsOrdinal() && prop->getOrd && prop->setOrd
                            : (prop->kind == platform::pkWideString && prop->getWideString && prop->setWideString) ||
                                  (prop->kind == platform::pkString && prop->getString && prop->setString);
  if (!fits)
    throw EZentrovaError("Property \"" + name + "\" of " + object.ClassName() + " is not " +
                         (ordinal ? "an ordinal" : "a string") + " property");
  return *prop;
}

std::u16string GetStringProperty(const platform::TPropInfo& prop, platform::TPersistent& object) {
  // Both string kinds are read as UTF-16, so the comparison with the new value and the record need
  // no distinction between them.
  return prop.kind == platform::pkWideString ? prop.getWideString(object) : platform::UTF8ToUTF16(prop.getString(object));
}

void SetStringProperty(const platform::TPropInfo& prop, platform::TPersistent& object, const std::u16string& value) {
  if (prop.kind == platform::pkWideString)
    prop.setWideString(object, value);
  else
    prop.setString(object, platform::UTF16ToUTF8(value));
}

// Creates the record from the class the caller chose, which may be T or a descendant of it. Any
// other class raises, and the object made is freed.
template <class T>
std::unique_ptr<T> MakeRecord(const TZTUndoInfoClass& cls) {
  std::unique_ptr<TZTUndoInfo> made = cls.create();
  auto* typed = dynamic_cast<T*>(made.get());
  if (!typed) throw EZentrovaError(std::string("Undo class ") + cls.name + " cannot record this change");
  // Ownership moves to the typed pointer; without the release, two smart pointers would delete the
  // same object.
  made.release();
  return std::unique_ptr<T>(typed);
}

void FillRecord(TZTUndoModifyItemProps& ui, Integer itemNo, platform::TPersistent* subObject, bool affectSize,
                bool affectWidth) {
  ui.Action = ztuModifyItem;
  ui.ItemNo = itemNo;
  // Null here means that the property belongs to the item itself.
  ui.SubObject = subObject;
  ui.AffectSize = affectSize;
  ui.AffectWidth = affectWidth;
}

// Changes one property between the item's notifications (the last one also after a failure) and
// records the change: set() changes the value, fill() completes the record with the old one.
template <class Set, class Fill>
TZTUndoModifyItemProps* ChangeOneProperty(TZTEditZTData& data, TCustomZTItemInfo& item,
                                          const TZTUndoInfoClass& undoInfoClass, Set set, Fill fill) {
  TZTUndoList* list = data.PrepareRecord();
  std::unique_ptr<TZTUndoModifyItemIntProperty> ui;
  // The record is created before the item is notified and the value set, so an unsuitable undo
  // class raises while the property is still untouched.
  if (list) ui = MakeRecord<TZTUndoModifyItemIntProperty>(undoInfoClass);
  item.BeforeUndoChangeProperty();
  try {
    set();
  } catch (...) {
    item.AfterUndoChangeProperty();
    throw;
  }
  // Taken before the move below empties ui; it stays null when nothing is being recorded.
  TZTUndoModifyItemIntProperty* recorded = ui.get();
  if (ui) {
    // Runs after set(), so the old value has to be read by the caller beforehand.
    fill(*ui);
    TZTEditZTData::Record(list, std::move(ui));
  }
  item.AfterUndoChangeProperty();
  return recorded;
}

}  // namespace

TZTUndoModifyItemProps* TZTEditZTData::Do_ModifyItemIntProperty(Integer ItemNo, platform::TPersistent* SubObject,
                                                                const std::string& PropertyName, Integer Value,
                                                                bool AffectSize, bool AffectWidth,
                                                                const TZTUndoInfoClass& UndoInfoClass) {
  TCustomZTItemInfo* item = GetItem(ItemNo);
  platform::TPersistent& object = SubObject ? *SubObject : *item;
  const platform::TPropInfo& prop = FindProperty(object, PropertyName, true);
  const Integer old = static_cast<Integer>(prop.getOrd(object));
  // An equal value returns null without notifying the item or preparing a record.
  if (old == Value) return nullptr;
  return ChangeOneProperty(
      *this, *item, UndoInfoClass, [&] { prop.setOrd(object, Value); },
      [&](TZTUndoModifyItemIntProperty& ui) {
        FillRecord(ui, ItemNo, SubObject, AffectSize, AffectWidth);
        ui.PropertyName = PropertyName;
        ui.Value = old;
      });
}

TZTUndoModifyItemProps* TZTEditZTData::Do_ModifyItemStrProperty(Integer ItemNo, platform::TPersistent* SubObject,
                                                                const std::string& PropertyName,
                                                                const std::u16string& Value,
                                                                const TZTUndoInfoClass& UndoInfoClass) {
  TCustomZTItemInfo* item = GetItem(ItemNo);
  platform::TPersistent& object = SubObject ? *SubObject : *item;
  const platform::TPropInfo& prop = FindProperty(object, PropertyName, false);
  std::u16string old = GetStringProperty(prop, object);
  if (old == Value) return nullptr;
  return ChangeOneProperty(
      *this, *item, UndoInfoClass, [&] { SetStringProperty(prop, object, Value); },
      [&](TZTUndoModifyItemIntProperty& ui) {
        // A string change is recorded as affecting neither size nor width.
        FillRecord(ui, ItemNo, SubObject, false, false);
        ui.PropertyName = PropertyName;
        // The old text can be moved out because fill runs at most once and nothing reads it
        // afterwards.
        ui.StrValue = std::move(old);
      });
}

TZTUndoModifyItemProps* TZTEditZTData::Do_ModifyItemIntProperties(Integer ItemNo, platform::TPersistent* SubObject,
                                                                  const TZTPropValueList& PropList, bool AffectSize,
                                                                  bool AffectWidth,
                                                                  const TZTUndoInfoClass& UndoInfoClass) {
  TCustomZTItemInfo* item = GetItem(ItemNo);
  platform::TPersistent& object = SubObject ? *SubObject : *item;
  std::vector<const platform::TPropInfo*> props;
  props.reserve(PropList.size());
  // All names are resolved before the first value is set, so a wrong third name raises with the
  // first two untouched. The order matches PropList, which lets props[k] go with PropList[k].
  for (const TZTPropValue& entry : PropList) props.push_back(&FindProperty(object, entry.Name, true));
  TZTUndoList* list = PrepareRecord();
  std::unique_ptr<TZTUndoModifyItemIntProperties> ui;
  if (list) ui = MakeRecord<TZTUndoModifyItemIntProperties>(UndoInfoClass);
  TZTPropValueList changed;  // old values, in the order of setting
  item->BeforeUndoChangeProperty();
  try {
    // Sets from the last entry to the first. For entries A, B, C the order is C, B, A, and changed
    // lists the old values the same way; a list like that given to this method would be set as A,
    // B, C, the exact reverse.
    for (std::size_t k = PropList.size(); k-- > 0;) {
      const Integer old = static_cast<Integer>(props[k]->getOrd(object));
      if (old == PropList[k].Value) continue;
      props[k]->setOrd(object, PropList[k].Value);
      // Added after the setter has returned, so a property whose setter raised is not among those
      // put back.
      changed.push_back({PropList[k].Name, old});
    }
  } catch (...) {
    // Nothing is recorded, so what was set goes back.
    for (auto it = changed.rbegin(); it != changed.rend(); ++it) {
      // Going backwards matters when a name occurs twice: a value of 10 set to 30 and then to 20
      // leaves the old values 10, 30, and restoring 30 and then 10 ends at the start value. A
      // failing restore does not stop the others, and the first exception is the one passed on.
      try {
        FindProperty(object, it->Name, true).setOrd(object, it->Value);
      } catch (...) {
      }
    }
    item->AfterUndoChangeProperty();
    throw;
  }
  TZTUndoModifyItemIntProperties* recorded = nullptr;
  // If every value was already equal, the prepared record is discarded and the result is null.
  if (ui && !changed.empty()) {
    FillRecord(*ui, ItemNo, SubObject, AffectSize, AffectWidth);
    ui->PropList = std::move(changed);
    recorded = ui.get();
    Record(list, std::move(ui));
  }
  item->AfterUndoChangeProperty();
  return recorded;
}

}  // namespace zt
