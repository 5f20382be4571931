// The operand of a TJ operator: strings of a run and the displacements between them.
#pragma once

#include <string>
#include <vector>

namespace ox {

// A TJ array of `Pieces` (each the inside of a string: literal bytes, or hex digits with `Open`
// '<' and `Close` '>') where Displacements[i], as written ("" for none), comes before Pieces[i].
// Pieces with no displacement or a zero one between them share one string, so that the array
// carries only the moves that place something.
std::string JoinPdfTJArray(const std::vector<std::string>& Pieces, const std::vector<std::string>& Displacements,
                           char Open, char Close);

}  // namespace ox
