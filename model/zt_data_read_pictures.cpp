// The picture budget of a read into a document tree, held by the absolute root while the read
// lasts, so that the pictures of every document inside it count together.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/zt_data.h"

namespace zt {

platform::Int64 TCustomZTData::PictureMemoryBudget() {
  TCustomZTData* root = GetAbsoluteRootData();
  return root && root != this ? root->PictureMemoryBudget() : pictureMemoryBudget_;
}

TCustomZTData::TPictureReadScope::TPictureReadScope(TCustomZTData& doc) : root_(doc.GetAbsoluteRootData()) {
  if (!root_) root_ = &doc;
  outermost_ = !root_->readPictureBudget_;
  if (!outermost_) return;
  root_->readPictureBudget_ = std::make_unique<platform::TPictureMemoryBudget>(root_->pictureMemoryBudget_);
  root_->readWarningMessages_.clear();
}

TCustomZTData::TPictureReadScope::~TPictureReadScope() {
  if (outermost_) root_->readPictureBudget_.reset();
}

bool TCustomZTData::AdmitReadPicture(const platform::TGraphic& graphic) {
  TCustomZTData* root = GetAbsoluteRootData();
  if (!root) root = this;
  if (!root->readPictureBudget_) return true;
  std::optional<std::string> refusal = root->readPictureBudget_->Admit(graphic);
  if (!refusal) return true;
  root->readWarningMessages_.push_back(std::move(*refusal));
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
