#include "model/standalone_document.h"

namespace zt {

TZTStandaloneDocument::TZTStandaloneDocument() : style_(std::make_unique<TZTStyle>()) {
  for (TZTFlag f : {ztflUseJumps, ztflTrim, ztflRoot, ztflCanUseCustomPPI, ztflCanProcessGetText}) flags_.Include(f);
}

// The items go while the style sheet they refer to still exists.
TZTStandaloneDocument::~TZTStandaloneDocument() { Clear(); }

TZTDocParameters* TZTStandaloneDocument::GetDocParameters(bool allowCreate) {
  if (!docParameters_ && allowCreate) docParameters_ = std::make_unique<TZTDocParameters>();
  return docParameters_.get();
}

}  // namespace zt
