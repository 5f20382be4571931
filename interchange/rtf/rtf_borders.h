// Borders and tab stops of the RTF reader's paragraph, row and cell records.
// A border keeps its four sides and the paragraph's between side, each made on demand; a tab list
// owns its tab stops in the order the words gave them.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "interchange/rtf/rtf_types.h"

namespace zt {

struct TZTRTFBorderSide {
  TZTRTFBorderType FBorderType = rtf_brdr_None;
  Integer FWidthTw = 0;
  TColor FColor = kRTFNoColor;
  Integer FSpaceTw = 0;

  void Reset() { *this = TZTRTFBorderSide(); }
  bool operator==(const TZTRTFBorderSide&) const = default;
};

// Whether a side is there and has a border type.
inline bool HasBorderType(const TZTRTFBorderSide* side) { return side && side->FBorderType != rtf_brdr_None; }

class TZTRTFParaBorder {
 public:
  TZTRTFParaBorder() = default;
  TZTRTFParaBorder(const TZTRTFParaBorder& source) { Assign(source); }
  TZTRTFParaBorder& operator=(const TZTRTFParaBorder& source) {
    Assign(source);
    return *this;
  }

  // Resets the sides that exist.
  void Reset();
  // Copies the sides the source has and frees those it lacks.
  void Assign(const TZTRTFParaBorder& source);
  // The side, made when it does not exist yet.
  TZTRTFBorderSide& Side(TZTRTFSide side);
  // The side, or nullptr when it was never made.
  const TZTRTFBorderSide* FindSide(TZTRTFSide side) const { return FSides[side].get(); }
  // True when one of the four sides of the box has a type other than none.
  bool HasAnyType() const;
  // The same words on every side; a side never made reads as one reset.
  bool SameAs(const TZTRTFParaBorder& other) const;

  std::array<std::unique_ptr<TZTRTFBorderSide>, kRTFSideCount> FSides;
};

struct TZTRTFTab {
  Integer FPositionTW = 0;
  TZTRTFTabAlign FAlign = rtf_tab_Left;
  TZTRTFTabLeader FLeader = rtf_tl_None;
  bool FIsListTab = false;
};

using TZTRTFTabList = std::vector<TZTRTFTab>;

}  // namespace zt
