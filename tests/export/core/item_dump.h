// One line per page item, for comparing what an engine holds with the expected rows of a
// test: kind, position in page pixels (three decimals at most) and the state that matters for
// drawing.
//   Text 'Hello' @20,70 Arial/-16/B color=000000 bk=FFFFFF dx=7,6,3,3,7
//   Rectangle 10,10 110,60 pen=1/000000/solid brush=808080/solid
//   Image #0 @120,10 20x20 stretch
//   Clip mode=5 0,0,200,100 | Clip restore
//   Path FillPath alternate | PolyPolygon 7:3,4 ... | PolyShape PolyLine(...) | PolyDraw ... | EOF
#pragma once

#include <string>
#include <vector>

#include "export/core/engine/document_engine.h"

namespace ox_test {

// A number with at most three decimals, "." as separator.
std::string Dec(double value);
std::string DumpItem(const ox::ToxDocumentItem& item);
std::vector<std::string> DumpItems(const ox::ToxItemList& items);
std::vector<std::string> DumpItems(const ox::ToxTextItemList& items);
// The items of the engine's current page (its document list, then its text list).
std::vector<std::string> DumpPage(const ox::ToxCustomDocumentEngine& engine);
// The lines of a list, to compare with a vector.
inline std::vector<ox::UnicodeString> AllLines(const ox::TWideStrings& list) {
  return {list.Strings().begin(), list.Strings().end()};
}

}  // namespace ox_test
