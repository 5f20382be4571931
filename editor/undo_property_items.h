// Undo items of changes to an item's published properties by name (the item itself or an object
// inside it, SubObject), and the terminators that bracket a run of such changes so that the run
// is judged as one change of the item's width.
#pragma once

#include <string>
#include <vector>

#include "editor/undo_info.h"

namespace platform {
class TPersistent;
}

namespace zt {

// Property names with values (new values going in, old values in an undo item).
struct TZTPropValue {
  std::string Name;
  Integer Value = 0;
};
using TZTPropValueList = std::vector<TZTPropValue>;

class TZTUndoModifyItemProps : public TZTUndoItemNoInfo {
 public:
  Integer OldW = 0;
  bool AffectWidth = false;
  bool AffectSize = false;
  platform::TPersistent* SubObject = nullptr;  // whose property changed: the item or an object in it

  // The class recorded for the opposite change: the item's own.
  virtual const TZTUndoInfoClass& GetOppositeClass() const = 0;
  // Copies what the class adds into the opposite item (R, never nullptr); nothing here.
  virtual void SetOppositeUndoInfoProps(TZTUndoModifyItemProps& UndoInfo) {}

  bool RequiresFormat() override { return AffectSize; }
  bool RequiresFullReformat1(TZTEditZTData& ZTData) override;
  bool RequiresFullReformat2(TZTEditZTData& ZTData) override;
};

class TZTUndoModifyItemTerminator : public TZTUndoModifyItemProps {
 public:
  TZTUndoModifyItemTerminator();
  bool Opening = false;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void Undo(TZTEditZTData& ZTData) override;
};

// The old value of one property: Value for an ordinal property, StrValue for a string one.
class TZTUndoModifyItemIntProperty : public TZTUndoModifyItemProps {
 public:
  std::string PropertyName;
  Integer Value = 0;
  std::u16string StrValue;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void Undo(TZTEditZTData& ZTData) override;
};

// The old value of one string property.
class TZTUndoModifyItemStrProperty : public TZTUndoModifyItemIntProperty {
 public:
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void Undo(TZTEditZTData& ZTData) override;
};

// The old values of several ordinal properties.
class TZTUndoModifyItemIntProperties : public TZTUndoModifyItemProps {
 public:
  TZTPropValueList PropList;
  static const TZTUndoInfoClass& StaticClass();
  const TZTUndoInfoClass& GetOppositeClass() const override { return StaticClass(); }
  void Undo(TZTEditZTData& ZTData) override;
};

}  // namespace zt
