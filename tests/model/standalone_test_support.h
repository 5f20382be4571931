// A whole document saved to and loaded from bytes, as a viewer saves and opens a file.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "model/standalone_document.h"
#include "platform/rtl/streams.h"

namespace zt::standalone_test {

inline std::string Save(TZTStandaloneDocument& doc) {
  platform::TStringStream out;
  EXPECT_TRUE(doc.SaveZTFToStream(out, false, platform::clNone, nullptr, nullptr, true));
  return out.DataString();
}

inline bool Load(TZTStandaloneDocument& doc, const std::string& bytes) {
  platform::TStringStream in(bytes);
  platform::TColor color = platform::clNone;
  return doc.LoadZTFFromStream(in, color, nullptr, nullptr);
}

}  // namespace zt::standalone_test
