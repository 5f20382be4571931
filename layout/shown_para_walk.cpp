#include "layout/shown_para_walk.h"

#include "layout/formatted_data.h"

namespace zt {

using platform::Integer;

TZTParaStartMark ParaStartMark(const TCustomZTData& data, const TZTParaStartMark& known, Integer itemNo) {
  if (known.ItemNo < 0 || known.ItemNo > itemNo) return {itemNo, data.GetFirstParaItem(itemNo)};
  Integer j = itemNo;
  while (j > known.ItemNo && !data.IsParaStart(j)) --j;
  return {itemNo, j > known.ItemNo ? j : known.ParaStart};
}

Integer TZTShownParaWalk::ParaNoOf(Integer itemNo) {
  if ((data_->GetOptions() & ztoShowHiddenText) || data_->IsItemHiddenInView(itemNo)) return data_->GetItemPara(itemNo);
  if (itemNo < at_.ItemNo) at_ = origin_;
  at_ = ParaStartMark(*data_, at_, itemNo);
  if (origin_.ItemNo < 0 || itemNo < origin_.ItemNo) origin_ = at_;
  // Walking back from the item, no shown item after its paragraph's start ends the walk: only
  // that start, and the items before it, can.
  if (at_.ParaStart != knownStart_) {
    knownStart_ = at_.ParaStart;
    paraNo_ = ParaNoFrom(knownStart_);
  }
  return paraNo_ ? *paraNo_ : data_->GetItemPara(itemNo);
}

std::optional<Integer> TZTShownParaWalk::ParaNoFrom(Integer paraStart) const {
  // A paragraph start that is shown, or follows a shown item, governs its paragraph; a hidden one
  // after hidden items joins its paragraph to the one before.
  if (!data_->IsItemHiddenInView(paraStart) || (paraStart > 0 && !data_->IsItemHiddenInView(paraStart - 1)))
    return data_->GetItemPara(paraStart);
  for (Integer j = paraStart - 2; j >= 0; --j) {
    if (data_->IsItemHiddenInView(j)) continue;
    if (data_->IsParaStart(j + 1)) return data_->GetItemPara(j + 1);
    if (data_->IsParaStart(j)) return data_->GetItemPara(j);
  }
  return std::nullopt;
}

}  // namespace zt
