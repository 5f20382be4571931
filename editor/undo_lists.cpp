/*
 * Keeps groups of undo items, newest last, and performs them a step at a time. A primitive calls
 * PrepareAddInfo before changing the document and AddInfo afterwards, into the group that
 * BeginItem opened or joined; EndItem drops that group if it stayed empty. Typing goes through
 * AddTyping and AddUntyping instead, which extend a one-item group or start another. Undo and Redo
 * share Step, which performs the last group and then deletes it or shifts its caret for the next
 * character.
 */
#include "editor/undo_lists.h"

#include "editor/edit_data.h"
#include "editor/undo_items.h"
#include "foundation/zt_error.h"

namespace zt {

// ---- Groups.

bool TZTUndoInfos::IsTypingGroup() const { return Count() == 1 && Infos(0)->Action == ztuTyping; }

bool TZTUndoInfos::CanDelete() const {
  if (Count() == 0) return true;
  // The first item decides for the whole group. A composite with three nested groups, for example,
  // keeps its group through two steps and releases it after the third.
  TZTUndoInfo* first = Infos(0);
  if (auto* typing = dynamic_cast<TZTUndoTypingInfo*>(first)) return typing->Length == 0;
  if (auto* redo = dynamic_cast<TZTRedoTypingInfo*>(first)) return redo->s.empty();
  if (auto* composite = dynamic_cast<TZTCompositeUndo*>(first))
    return !composite->UndoList || composite->UndoList->Count() == 0;
  return true;
}

void TZTUndoInfos::ChangeUndoList(TZTUndoList* UndoList) {
  for (Integer i = 0; i < Count(); ++i) Infos(i)->SetUndoList(UndoList);
}

void TZTUndoInfos::Undo(TZTEditZTData& ZTData, bool Reformat) {
  // The opposite group has to be open before any item is performed, since PrepareAddInfo throws on
  // a list without groups.
  ZTData.BeginRedoSequence(UndoType, Caption);
  Perform(ZTData, Reformat);
}

void TZTUndoInfos::Redo(TZTEditZTData& ZTData, bool Reformat) {
  ZTData.BeginNamedUndoSequence(UndoType, Caption, true);
  Perform(ZTData, Reformat);
}

// ---- Lists.

void TZTUndoList::DeleteLastGroupIfEmpty() {
  if (Count() > 0 && LastGroup()->Count() == 0) Delete(Count() - 1);
}

bool TZTUndoList::BeginItem(TZTUndoType UndoType, const std::u16string& Caption, Integer CaretItemNo,
                            Integer CaretOffs) {
  return OpenGroup(UndoType, Caption, CaretItemNo, CaretOffs, GroupModeCount > 0);
}

// Makes room before adding: with Limit 3 and five groups kept, the three oldest go and the new
// group becomes the third. A Limit of -1 removes none.
bool TZTUndoList::OpenGroup(TZTUndoType UndoType, const std::u16string& Caption, Integer CaretItemNo,
                            Integer CaretOffs, bool joinLast) {
  if (Limit == 0) return false;
  // Joining keeps the caption, type and caret of the group already there. A typing group is passed
  // over because PrepareAddInfo would refuse the next item.
  if (joinLast && Count() > 0 && !LastGroup()->IsTypingGroup()) return true;
  // A limit lowered below the groups kept lets the oldest go now.
  while (Limit > 0 && Count() >= Limit) Delete(0);
  std::u16string caption = Caption;
  if (Count() > 0 && LastGroup()->Count() == 0) {
    // An empty group left by a sequence that recorded nothing hands on its caption and caret.
    TZTUndoInfos* empty = LastGroup();
    // Copied out before Delete frees the group. Its UndoType is not carried over; the new group
    // keeps the type asked for.
    CaretItemNo = empty->CaretItemNo;
    CaretOffs = empty->CaretOffs;
    caption = empty->Caption;
    Delete(Count() - 1);
  }
  auto group = std::make_unique<TZTUndoInfos>();
  group->UndoType = UndoType;
  group->Caption = std::move(caption);
  group->CaretItemNo = CaretItemNo;
  group->CaretOffs = CaretOffs;
  Add(group.release());
  return true;
}

void TZTUndoList::EndItem() { DeleteLastGroupIfEmpty(); }

void TZTUndoList::PopIfEmpty() {
  // In group mode an empty group stays, so that later sequences can join it.
  if (GroupModeCount <= 0) DeleteLastGroupIfEmpty();
}

void TZTUndoList::PrepareAddInfo() {
  if (Count() == 0) throw EZentrovaError(errEmptyUndoList);
  TZTUndoInfos* group = LastGroup();
  if (group->IsTypingGroup()) throw EZentrovaError(errIncorrectAdding);
  // A full group of 4 grows to 12 and an empty one to 4, so an allocation failure surfaces here,
  // before the document changes.
  if (group->Capacity() <= group->Count()) group->SetCapacity(group->Count() * 2 + 4);
}

void TZTUndoList::AddInfo(std::unique_ptr<TZTUndoInfo> Info) {
  PrepareAddInfo();
  Info->SetUndoList(this);
  LastGroup()->Add(Info.release());
}

void TZTUndoList::AddInfos(std::unique_ptr<TZTUndoInfos> Infos) {
  Infos->ChangeUndoList(this);
  Add(Infos.release());
}

// The group is still empty when AddInfo runs, so PrepareAddInfo accepts the typing item; from then
// on it rejects further ones.
template <class T>
T& TZTUndoList::StartTypingGroup(Integer CaretItemNo, Integer CaretOffs, bool Unicode) {
  OpenGroup(ztutTyping, u"", CaretItemNo, CaretOffs, false);
  auto info = std::make_unique<T>();
  info->Action = ztuTyping;
  info->ItemNo = CaretItemNo;
  info->Index = CaretOffs;
  info->Unicode = Unicode;
  T& made = *info;
  AddInfo(std::move(info));
  return made;
}

void TZTUndoList::AddTyping(Integer CaretItemNo, Integer CaretOffs, bool Unicode) {
  if (Limit == 0) return;
  DeleteLastGroupIfEmpty();
  if (TZTUndoInfos* group = LastGroup(); group && group->Count() > 0) {
    auto* typing = dynamic_cast<TZTUndoTypingInfo*>(group->Infos(0));
    // The run grows only when the character lands right at its end: Index 5 and Length 3 accept
    // offset 8. Typing elsewhere starts a new group.
    if (typing && typing->ItemNo == CaretItemNo && typing->Index + typing->Length == CaretOffs) {
      ++typing->Length;
      // The group's caret stays before the last typed character: three characters from offset 5
      // leave it at 7, where undoing the third puts the caret.
      ++group->CaretOffs;
      return;
    }
  }
  // A typing group stands alone, also in group mode: undoing it takes back one character per
  // step, which a group of several items could not do.
  StartTypingGroup<TZTUndoTypingInfo>(CaretItemNo, CaretOffs, Unicode).Length = 1;
}

void TZTUndoList::AddUntyping(const TZTRawByteString& c, Integer CaretItemNo, Integer CaretOffs) {
  // A UTF-16 character takes two bytes, an 8-bit one a single byte.
  const bool unicode = c.size() > 1;
  DeleteLastGroupIfEmpty();
  if (TZTUndoInfos* group = LastGroup(); group && group->Count() > 0) {
    // Only characters of the same form join: a run of 8-bit characters taken back from another
    // item must not be read as UTF-16.
    if (auto* redo = dynamic_cast<TZTRedoTypingInfo*>(group->Infos(0)); redo && redo->Unicode == unicode) {
      Integer n = static_cast<Integer>(redo->s.size());
      if (unicode) {
        CheckUnicodeByteLength(redo->s.size());
        n /= 2;
      }
      // Taking back "abc" typed from offset 0 starts with "c" at Index 3; "b" then arrives at
      // offset 2, which equals 3 - 1, and s becomes "cb".
      if (redo->ItemNo == CaretItemNo && redo->Index - n == CaretOffs) {
        redo->s += c;
        --group->CaretOffs;
        return;
      }
    }
  }
  StartTypingGroup<TZTRedoTypingInfo>(CaretItemNo, CaretOffs, unicode).s = c;
}

void TZTUndoList::Undo(TZTEditZTData& ZTData) { Step(ZTData, false); }

void TZTUndoList::Redo(TZTEditZTData& ZTData) { Step(ZTData, true); }

void TZTUndoList::Step(TZTEditZTData& ZTData, bool redo) {
  if (Count() == 0) throw EZentrovaError(errUndoBufferEmpty);
  TZTUndoInfos* group = LastGroup();
  if (redo)
    group->Redo(ZTData, FReformatLock <= 0);
  else
    group->Undo(ZTData, FReformatLock <= 0);
  // Performing may have opened or deleted groups of the other list only; this one's last group
  // is still the one performed.
  if (group->CanDelete()) {
    Delete(Count() - 1);
  } else if (dynamic_cast<TZTUndoTypingInfo*>(group->Infos(0))) {
    // One character fewer is left, so the next undo places the caret one position further left:
    // after 7 comes 6.
    --group->CaretOffs;
  } else {
    // For characters being put back, the next one ends one position further right.
    ++group->CaretOffs;
  }
}

TZTUndoType TZTUndoList::CurrentUndoType() const { return Count() > 0 ? LastGroup()->UndoType : ztutNone; }

std::u16string TZTUndoList::CurrentUndoCaption() const { return Count() > 0 ? LastGroup()->Caption : u""; }

}  // namespace zt
