// The reader's shapes: floating pictures and text boxes, and groups of them. The document model
// has no floating anchor, so a shape stands in its anchor's place by what it holds: its picture
// (the `pib` property's), else its text (`shptxt`), else the result written for readers that know
// no shapes (`shprslt`). Its position and wrapping are not read.
#include <algorithm>
#include <string>
#include <vector>

#include "interchange/rtf/rtf_reader.h"

namespace zt {

namespace {

// Longer shape property names are none the reader looks for.
constexpr std::size_t kMaxShapePropNameLength = 32;

}  // namespace

TZTRTFErrorCode TZTRTFReader::ChangeShapeDest(Integer idx) {
  TZTRTFReaderState& state = *FRTFState;
  const bool inShape = state.rds == rdsShape;
  switch (idx) {
    case idestShape: {
      // A shape in the text, or one of a group's shapes.
      if ((state.rds != rdsNorm && !inShape) || state.FShapeDepth >= kRTFMaxShapeNesting) {
        state.rds = rdsSkip;
        return rtf_ec_OK;
      }
      // The text before the shape comes before what the shape gives.
      const TZTRTFErrorCode ec = inShape ? rtf_ec_OK : FlushPending(true, true);
      ++state.FShapeDepth;
      FShapeGave.resize(static_cast<std::size_t>(state.FShapeDepth));
      FShapeGave.back() = false;
      state.rds = rdsShape;
      return ec;
    }
    case idestShapeInst:
    case idestShapeProp:
      if (!inShape) state.rds = rdsSkip;
      FShapePropName.clear();
      return rtf_ec_OK;
    case idestShapePropName:
      state.rds = inShape ? rdsShapePropName : rdsSkip;
      FShapePropName.clear();
      return rtf_ec_OK;
    case idestShapePropValue:
      state.rds = inShape && FShapePropName == "pib" ? rdsShapePicture : rdsSkip;
      return rtf_ec_OK;
    case idestShapeText:
    case idestShapeResult:
      if (!inShape || ShapeGaveContent()) {
        state.rds = rdsSkip;
        return rtf_ec_OK;
      }
      state.rds = rdsNorm;
      // The result repeats the text of a text box.
      if (idx == idestShapeText) MarkShapesGaveContent();
      return rtf_ec_OK;
    default:
      state.rds = rdsSkip;
      return rtf_ec_OK;
  }
}

void TZTRTFReader::AddShapePropNameChar(Byte ch) {
  if (FShapePropName.size() < kMaxShapePropNameLength) FShapePropName.push_back(static_cast<char>(ch));
}

bool TZTRTFReader::ShapeGaveContent() const {
  const Integer depth = FRTFState->FShapeDepth;
  return depth > 0 && static_cast<std::size_t>(depth) <= FShapeGave.size() &&
         FShapeGave[static_cast<std::size_t>(depth) - 1];
}

void TZTRTFReader::MarkShapesGaveContent() {
  const std::size_t depth = static_cast<std::size_t>(std::max<Integer>(FRTFState->FShapeDepth, 0));
  for (std::size_t i = 0; i < depth && i < FShapeGave.size(); ++i) FShapeGave[i] = true;
}

}  // namespace zt
