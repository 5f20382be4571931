#include "export/pdf/pdf_tj_array.h"

namespace ox {

namespace {

bool IsNoDisplacement(std::string_view shift) { return shift.find_first_not_of("-0.") == std::string_view::npos; }

}  // namespace

void ToxTJArrayBuilder::Add(std::string_view Piece, std::string_view Displacement) {
  if (!started_) {
    text_ += open_;
    started_ = true;
  } else if (!IsNoDisplacement(Displacement)) {
    text_ += close_;
    text_ += Displacement;
    text_ += open_;
  }
  text_ += Piece;
}

std::string ToxTJArrayBuilder::Take() {
  if (started_) text_ += close_;
  started_ = false;
  std::string text = std::move(text_);
  text_.clear();
  return text;
}

}  // namespace ox
