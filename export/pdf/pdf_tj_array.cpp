#include "export/pdf/pdf_tj_array.h"

namespace ox {

namespace {

bool IsNoDisplacement(const std::string& shift) {
  if (shift.empty()) return true;
  return shift.find_first_not_of("-0.") == std::string::npos;
}

}  // namespace

std::string JoinPdfTJArray(const std::vector<std::string>& Pieces, const std::vector<std::string>& Displacements,
                           char Open, char Close) {
  std::string text;
  for (std::size_t i = 0; i < Pieces.size(); ++i) {
    const bool joined = i > 0 && (i >= Displacements.size() || IsNoDisplacement(Displacements[i]));
    if (i == 0) {
      text += Open;
    } else if (!joined) {
      text += Close + Displacements[i] + Open;
    }
    text += Pieces[i];
  }
  if (!Pieces.empty()) text += Close;
  return text;
}

}  // namespace ox
