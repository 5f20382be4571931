// A written print job as the window back end's printing gets it (TUiBackend::PrintFile): the
// file and what the print dialog and the printing system must know of its pages.
#pragma once

#include <string>

namespace platform {

struct TPrintJobRequest {
  // The job's PDF (UTF-8 path).
  std::string FileName;
  // The job's name in the printing system and the dialog's title.
  std::u16string Title;
  // The sheet every page of the file was drawn on: its sides as in portrait, and whether the
  // pages are turned to landscape.
  double PaperWidthMM = 210, PaperHeightMM = 297;
  bool Landscape = false;
  int PageCount = 0;
  // The page of the job the user is at (1 for the first), offered as the dialog's "Current
  // Page"; 0 when there is none.
  int CurrentPage = 0;
};

}  // namespace platform
