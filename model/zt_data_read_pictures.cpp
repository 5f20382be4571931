// The picture budget of a read into a document tree, held by the absolute root while the read
// lasts, so that the pictures of every document inside it count together.
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/zt_data.h"

namespace zt {

// The limit set on the root applies to the whole tree, so a nested document passes the question on
// instead of using its own field.
platform::Int64 TCustomZTData::PictureMemoryBudget() {
  TCustomZTData* root = GetAbsoluteRootData();
  return root && root != this ? root->PictureMemoryBudget() : pictureMemoryBudget_;
}

TCustomZTData::TPictureReadScope::TPictureReadScope(TCustomZTData& doc, platform::Int64 budget)
    : root_(doc.GetAbsoluteRootData()) {
  if (!root_) root_ = &doc;
  // Reads can nest. The first scope on a root creates the budget and clears the old messages; an
  // inner one changes nothing and its budget argument is ignored, so its pictures count against
  // the outer limit.
  outermost_ = !root_->readPictureBudget_;
  if (!outermost_) return;
  root_->readPictureBudget_ = std::make_unique<platform::TPictureMemoryBudget>(budget);
  root_->readWarningMessages_.clear();
}

TCustomZTData::TPictureReadScope::TPictureReadScope(TCustomZTData& doc)
    : TPictureReadScope(doc, doc.PictureMemoryBudget()) {}

// The largest Int64 means practically no limit, but only when this scope is the outermost.
TCustomZTData::TPictureReadScope::TPictureReadScope(TCustomZTData& doc, TOwnData)
    : TPictureReadScope(doc, std::numeric_limits<platform::Int64>::max()) {}

TCustomZTData::TPictureReadScope::~TPictureReadScope() {
  // The messages are kept, so ReadWarningMessages still returns them after the read, until the
  // next outermost scope starts.
  if (outermost_) root_->readPictureBudget_.reset();
}

bool TCustomZTData::AdmitReadPicture(const platform::TGraphic& graphic) {
  TCustomZTData* root = GetAbsoluteRootData();
  if (!root) root = this;
  // Outside a read scope there is no budget and every picture is admitted.
  if (!root->readPictureBudget_) return true;
  std::optional<std::string> refusal = root->readPictureBudget_->Admit(graphic);
  if (!refusal) return true;
  root->readWarningMessages_.push_back(std::move(*refusal));
  // The text of the refusal goes to the root, while the flag is added to the warnings of the
  // document that was reading, beside those already set.
  TZTFWarnings warnings = GetZTFWarnings();
  warnings.Include(ztfwPictureBeyondBudget);
  SetZTFWarnings(warnings);
  return false;
}

const std::vector<std::string>& TCustomZTData::ReadWarningMessages() {
  TCustomZTData* root = GetAbsoluteRootData();
  return root && root != this ? root->ReadWarningMessages() : readWarningMessages_;
}

}  // namespace zt
