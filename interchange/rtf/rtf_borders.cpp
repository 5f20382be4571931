/*
 * Implements copying, resetting and comparing of border sides that are allocated only on first
 * use. A missing side and a freshly reset one mean the same to SameAs and HasAnyType, while
 * FindSide still tells them apart.
 */
#include "interchange/rtf/rtf_borders.h"

namespace zt {

void TZTRTFParaBorder::Reset() {
  for (auto& side : FSides) {
    if (side) side->Reset();
  }
}

void TZTRTFParaBorder::Assign(const TZTRTFParaBorder& source) {
  if (&source == this) return;
  for (std::size_t i = 0; i < FSides.size(); ++i) {
    if (!source.FSides[i]) {
      // Dropping the side matters: keeping it would leave an old border that the source does not
      // have.
      FSides[i].reset();
    } else if (FSides[i]) {
      *FSides[i] = *source.FSides[i];
    } else {
      FSides[i] = std::make_unique<TZTRTFBorderSide>(*source.FSides[i]);
    }
  }
}

TZTRTFBorderSide& TZTRTFParaBorder::Side(TZTRTFSide side) {
  if (!FSides[side]) FSides[side] = std::make_unique<TZTRTFBorderSide>();
  return *FSides[side];
}

bool TZTRTFParaBorder::HasAnyType() const {
  for (TZTRTFSide side : {rtf_side_Left, rtf_side_Top, rtf_side_Right, rtf_side_Bottom}) {
    if (HasBorderType(FindSide(side))) return true;
  }
  return false;
}

bool TZTRTFParaBorder::SameAs(const TZTRTFParaBorder& other) const {
  // Stands in for a missing side, so comparing allocates nothing in either object.
  const TZTRTFBorderSide none;
  for (std::size_t i = 0; i < FSides.size(); ++i) {
    const TZTRTFBorderSide& mine = FSides[i] ? *FSides[i] : none;
    const TZTRTFBorderSide& theirs = other.FSides[i] ? *other.FSides[i] : none;
    if (!(mine == theirs)) return false;
  }
  return true;
}

}  // namespace zt
