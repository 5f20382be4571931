// Some pages of a written print job as a PDF of their own, for printers that take the job's file
// as it is and print every page of it (printing to a file): the pages chosen in the print dialog
// must then be chosen in the file itself.
//
// What holds:
// - The result shows the chosen pages, in the job's order, each once, and holds what they use
//   (contents, pictures, fonts), the catalogue and the document information; the other pages,
//   and what only they use, are left out. Objects keep their numbers and their bytes; those left
//   out are free in the cross-reference table, and a reference to a page left out reads as null.
// - The job is a PDF as the printer writes it (printer.h): one cross-reference table, a page
//   tree of one level. Anything else, damaged bytes included, fails with EPrinter and writes
//   nothing wrong; no offset, length or nesting is trusted before it is checked.
#pragma once

#include <functional>
#include <set>
#include <string_view>

namespace platform {

// Writes through `write`, in order, the bytes of the PDF holding pages `pages` (1 for the first)
// of `pdf`. EPrinter when `pdf` is not such a job, or a page is not in it, or none is chosen.
void SelectPdfPages(std::string_view pdf, const std::set<int>& pages,
                    const std::function<void(std::string_view)>& write);

}  // namespace platform
