// The operand of a TJ operator: strings of a run and the displacements between them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ox {

// Builds a TJ array piece by piece (each the inside of a string: literal bytes, or hex digits
// with `Open` '<' and `Close` '>'), each after its displacement as written ("" for none). Pieces
// with no displacement or a zero one between them share one string, so that the array carries
// only the moves that place something.
class ToxTJArrayBuilder {
 public:
  ToxTJArrayBuilder(char Open, char Close) : open_(Open), close_(Close) {}

  // Adds Piece after Displacement (ignored before the first piece).
  void Add(std::string_view Piece, std::string_view Displacement);
  // The array's inside ("" when no piece was added); the builder is empty afterwards.
  std::string Take();
  // Appends the array's inside to Out instead; the builder is empty afterwards.
  void TakeInto(std::string& Out);

 private:
  std::string text_;
  bool started_ = false;
  char open_, close_;
};

}  // namespace ox
