// Style references of the native format: a text or paragraph style written as its index or,
// when style names are used, as its quoted name.
#pragma once

#include <string>

#include "foundation/ztf/ztf_reading.h"
#include "platform/rtl/types.h"

namespace zt {

// The style names a style sheet offers to the native format.
class IZTFStyleNames {
 public:
  virtual ~IZTFStyleNames() = default;
  virtual int TextStyleCount() const = 0;
  virtual std::u16string TextStyleName(int index) const = 0;
  virtual int ParaStyleCount() const = 0;
  virtual std::u16string ParaStyleName(int index) const = 0;
};

// The names of no style sheet: without one, style references are written as numbers and every
// name reads as style 0.
class TZTFNoStyleNames : public IZTFStyleNames {
 public:
  int TextStyleCount() const override { return 0; }
  std::u16string TextStyleName(int) const override { return {}; }
  int ParaStyleCount() const override { return 0; }
  std::u16string ParaStyleName(int) const override { return {}; }
};

// The text style number that stands for the paragraph's default text style.
constexpr platform::Integer ZTFDefaultTextStyleNo = 2147483647;

// The quoted name of text style `styleNo` when `useStyleNames` and the index names a style
// with a name (not ZTFDefaultTextStyleNo); otherwise the number in decimal.
std::string ZTFSaveTextStyleRef(const IZTFStyleNames& style, bool useStyleNames, platform::Integer styleNo);
// The same over the paragraph styles.
std::string ZTFSaveParaStyleRef(const IZTFStyleNames& style, bool useStyleNames, platform::Integer paraNo);

// A number (`byName` False), else a quoted name (`byName` True) whose index is that of the
// first text style of exactly that name, 0 when none has it. Always True.
bool ZTFReadTextStyle(const IZTFStyleNames& style, TZTFCursor& p, platform::Integer& styleNo, bool& byName, bool utf8);
// The same over the paragraph styles.
bool ZTFReadParaStyle(const IZTFStyleNames& style, TZTFCursor& p, platform::Integer& paraNo, bool& byName, bool utf8);

}  // namespace zt
