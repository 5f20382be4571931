// Runs every native-format line reader over the input: numbers, tokens, quoted strings, string
// fields, style references, hex blocks, size-prefixed picture blocks and component streams. Readers must stay
// inside the line, agree with a plain reference where one exists, and read back what the
// writers make of what they decoded.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ztf/ztf_hex.h"
#include "foundation/ztf/ztf_lines.h"
#include "foundation/ztf/ztf_reading.h"
#include "foundation/ztf/ztf_style_refs.h"
#include "model/ztf/ztf_components.h"
#include "model/ztf/ztf_graphics.h"
#include "platform/classes/class_builder.h"
#include "platform/classes/component.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/pixel_surface.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

using namespace zt;

namespace {

// The trap does not depend on NDEBUG, so a failed check ends the process in release builds too and
// the fuzzer records the input as a crash.
void Check(bool ok) {
  if (!ok) __builtin_trap();
}

class FuzzStyleNames : public IZTFStyleNames {
 public:
  // One table serves both kinds of style. It holds an empty name, a name that looks like a style
  // number and a name with a quote in it, the cases where reading by name and by number can be
  // confused.
  std::vector<std::u16string> names{u"Normal", u"", u"Heading", u"0", u"a\"b"};
  int TextStyleCount() const override { return static_cast<int>(names.size()); }
  std::u16string TextStyleName(int i) const override { return names.at(static_cast<std::size_t>(i)); }
  int ParaStyleCount() const override { return 2; }
  // Shifted by two into the same table: paragraph style 0 is "Heading" and 1 is "0".
  std::u16string ParaStyleName(int i) const override { return names.at(static_cast<std::size_t>(i) + 2); }
};

class TFuzzButton : public platform::TComponent {
 public:
  std::string caption;
  // The same 75 is declared as the default of Width in the class information, so the two belong
  // together.
  platform::Integer width = 75;
  static const platform::TClassInfo& StaticClassInfo() {
    static const platform::TClassInfo info =
        platform::TClassBuilder<TFuzzButton>("TFuzzButton", &platform::TComponent::StaticClassInfo())
            .String("Caption", [](TFuzzButton& b) { return b.caption; },
                    [](TFuzzButton& b, const std::string& v) { b.caption = v; })
            .Int("Width", [](TFuzzButton& b) { return b.width; }, [](TFuzzButton& b, platform::Integer v) { b.width = v; })
            .Default(75)
            .Build();
    return info;
  }
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// The plain reading of a number: digits after an optional "-" up to a space or the end.
bool ReferenceInteger(std::string_view s, std::int32_t& value) {
  std::size_t i = 0;
  // A lone "-" counts as a number: no digit follows, the loop does not run and the value is 0. An
  // empty string or a leading space is refused.
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) ++i;
  if (!negative && (s.empty() || s[0] < '0' || s[0] > '9')) return false;
  std::int64_t v = 0;
  for (; i < s.size() && s[i] != ' '; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    // The limit is one above the largest 32-bit value so that "-2147483648" still passes. Stopping
    // here also keeps v far from overflowing 64 bits, however many digits follow.
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  // Only a positive 2147483648 gets this far and fails; negated, it fits.
  if (v > 2147483647LL) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

// Hands one cursor to six readers in turn, so each starts wherever the one before stopped, often
// in the middle of a field.
void WalkLine(std::string_view line, bool utf8, const FuzzStyleNames& styles) {
  TZTFCursor p(line);
  std::string bytes;
  std::u16string text;
  platform::Integer number = 0;
  bool byName = false;
  for (unsigned step = 0; !p.AtEnd(); ++step) {
    const std::size_t before = p.pos;
    switch (step % 6) {
      case 0: ZTFReadInteger(p, number); break;
      case 1: ZTFReadToken(p, bytes); break;
      case 2: ZTFReadQuotedString(p, bytes); break;
      // Bit 3 of the step varies the flag between rounds: step 3 passes false, step 9 passes true.
      case 3: ZTFReadString(p, step & 8, utf8, text); break;
      case 4:
        ZTFReadTextStyle(styles, p, number, byName, utf8);
        // The range holds only for a style found by name; a number read as such may be anything.
        Check(!byName || (number >= 0 && number < styles.TextStyleCount()));
        break;
      default:
        ZTFReadParaStyle(styles, p, number, byName, utf8);
        Check(!byName || (number >= 0 && number < styles.ParaStyleCount()));
        break;
    }
    Check(p.pos <= line.size() && p.pos >= before);
    // This makes the loop end: in each round of six steps the last either moves the cursor or is
    // pushed on by one byte.
    if (p.pos == before && step % 6 == 5) ++p.pos;  // nothing read by any reader: skip a byte
  }
}

void CheckStrings(std::string_view line) {
  std::int32_t expected = 0;
  platform::Integer value = 0;
  TZTFCursor p(line);
  Check(ZTFReadInteger(p, value) == ReferenceInteger(line, expected));

  // What a string field decodes to is written back and read again unchanged.
  const std::u16string decoded = ZTFToString(line, true);
  // Two quoted fields with a space between them, the line decoded once as UTF-8 and once as 8-bit
  // text.
  const std::string field = MakeZTFQuotedString(decoded) + " " + MakeZTFQuotedString(ZTFToString(line, false));
  // A record is split into lines at CR LF, so a raw line break inside a field would cut it in two.
  Check(field.find_first_of("\r\n") == std::string::npos);
  TZTFCursor q(field);
  std::u16string back;
  Check(ZTFReadString(q, true, true, back) && back == decoded);
  // The flag stays true although this half was decoded with false: it tells how the field was
  // written, and both halves come from the same writer.
  Check(ZTFReadString(q, true, true, back) && back == ZTFToString(line, false));
  Check(q.AtEnd());
}

void CheckHex(std::string_view hex) {
  TZTMemoryStream stream;
  const bool ok = ZTFHexToStream(hex, stream);
  const std::string decoded = ZTFHexToString(hex);
  if (ok) {
    // Two decoders read the same hex, one into a stream and one into a string; they must agree on
    // the length here and on the content below.
    Check(stream.Size() == static_cast<platform::Int64>(decoded.size()));
    Check(ZTFSaveStreamToHex(stream) == ZTFStringToHex(decoded));
    Check(ZTFHexToString(ZTFStringToHex(decoded)) == decoded);
  } else {
    // The string decoder has no result flag, so a refusal by the stream decoder must show there as
    // an empty string.
    Check(decoded.empty());
  }
  const std::u16string units = ZTFHexToUnicode(hex);
  if (!units.empty()) Check(ZTFHexToUnicode(ZTFUnicodeToHex(units)) == units);
}

void LoadPictures(const std::string& bytes) {
  platform::TStringStream stream(bytes);
  // A refusal by exception is a normal outcome. Each loader has its own try block and bitmap, so a
  // refusal by the first does not keep the second from running.
  try {
    platform::TBitmap bitmap;
    ZTFLoadGraphicBinary(stream, bitmap);
  } catch (const platform::Exception&) {
  }
  try {
    platform::TBitmap bitmap;
    ZTFLoadGraphicFromHex(bytes, bitmap);
  } catch (const platform::Exception&) {
  }
}

void LoadComponents(const std::string& bytes) {
  // Marks every reader error as handled, so that loading can go on past it.
  const platform::TReaderError skip = [](const std::string&, bool& handled) { handled = true; };
  std::unique_ptr<platform::TComponent> created;
  if (ZTFLoadControlFromString(bytes, created, skip)) Check(created != nullptr);
  std::unique_ptr<platform::TComponent> given = std::make_unique<TFuzzButton>();
  // This call starts with a component already in place and without an error handler; on failure
  // the old component must be gone, not left for the caller to mistake for a loaded one.
  if (!ZTFLoadControlFromString(bytes, given, {})) Check(given == nullptr);
  std::unique_ptr<platform::TComponent> fromHex;
  ZTFLoadControlFromHex(bytes, fromHex, skip);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The limit of 1,048,576 bytes is set once for the process, before the first input runs.
  platform::SetMaxImageBytes(1 << 20);
  platform::RegisterClass(TFuzzButton::StaticClassInfo());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  static const FuzzStyleNames styles;
  WalkLine(bytes, true, styles);
  WalkLine(bytes, false, styles);
  CheckStrings(bytes);
  CheckHex(bytes);
  LoadPictures(bytes);
  LoadComponents(bytes);
  return 0;
}
