// Table component streams written by hand, for tests of what the reader refuses or accepts.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/classes/writer.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/types.h"

namespace zt::table_test {

// A carrier stream written by hand: the root entry, then body's properties.
inline std::string Carrier(const std::function<void(platform::TWriter&)>& body) {
  platform::TMemoryStream s;
  {
    platform::TWriter w(s);
    w.WriteSignature();
    w.WriteStr("TZTTableSW");
    w.WriteStr("");
    body(w);
    w.WriteListEnd();
    w.WriteListEnd();
  }
  return std::string(static_cast<const char*>(s.Memory()), static_cast<std::size_t>(s.Size()));
}

// "C" with the counts and entries of empty cells given as (colSpan, rowSpan) pairs.
inline void Cells(platform::TWriter& w, platform::Integer rows, platform::Integer cols,
                  const std::vector<std::pair<int, int>>& spans, bool end = true) {
  w.WritePropName("C");
  w.WriteInteger(rows);
  w.WriteInteger(cols);
  w.WriteListBegin();
  for (auto [cs, rs] : spans) {
    w.WriteInteger(cs);
    w.WriteInteger(rs);
    w.WriteStr("TD");
    w.WriteStr("");
    w.WriteListEnd();
    w.WriteListEnd();
  }
  if (end) w.WriteListEnd();
}

}  // namespace zt::table_test
