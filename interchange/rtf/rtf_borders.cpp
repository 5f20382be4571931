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
  for (const auto& side : FSides) {
    if (side && side->FBorderType != rtf_brdr_None) return true;
  }
  return false;
}

}  // namespace zt
