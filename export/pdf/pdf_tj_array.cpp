/*
 * Joins string pieces into the inside of a TJ array; the last string stays open between calls
 * until Take or TakeInto closes it.
 */
#include "export/pdf/pdf_tj_array.h"

namespace ox {

namespace {

// Only signs, zeros and points (find_first_not_of would search the set for every character).
bool IsNoDisplacement(std::string_view shift) {
  for (const char c : shift)
    if (c != '0' && c != '.' && c != '-') return false;
  return true;
}

}  // namespace

void ToxTJArrayBuilder::Add(std::string_view Piece, std::string_view Displacement) {
  if (!started_) {
    text_ += open_;
    started_ = true;
  } else if (!IsNoDisplacement(Displacement)) {
    // With parentheses, A and then B after -20 leave (A)-20(B, still open.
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
  // A moved-from string has an unspecified value, so it is cleared before reuse.
  text_.clear();
  return text;
}

void ToxTJArrayBuilder::TakeInto(std::string& Out) {
  if (started_) {
    text_ += close_;
    started_ = false;
  }
  Out += text_;
  text_.clear();
}

}  // namespace ox
