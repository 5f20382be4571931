// Reads arbitrary bytes as a component stream with a few registered test classes and the
// standard controls (lists, choices, pages with their children, pictures, fonts of their own),
// both creating the root and into an existing one, with and without an OnError that skips, and
// with classes found through an allow-list instead of the registry. What was read is
// written back; when that reads again, writing it once more gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/classes/class_info.h"
#include "platform/classes/component_stream.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/std_buttons.h"
#include "platform/ui/std_edit.h"
#include "platform/ui/std_image.h"
#include "platform/ui/std_lists.h"
#include "platform/ui/std_lists_color.h"
#include "platform/ui/std_lists_combo.h"
#include "platform/ui/std_pages.h"
#include "platform/ui/std_panels.h"
#include "tests/platform/component_stream_bytes.h"
#include "tests/platform/component_test_classes.h"

using namespace platform;
using namespace platform::classes_test;

namespace {

std::string Write(TComponent& component) {
  TMemoryStream out;
  WriteComponentToStream(out, component);
  return StreamBytes(out);
}

void CheckRewrite(TComponent& component) {
  const std::string first = Write(component);
  try {
    TStringStream in(first);
    std::unique_ptr<TComponent> again = ReadComponentFromStream(in, nullptr, {});
    if (!again) __builtin_trap();
    if (Write(*again) != first) __builtin_trap();
  } catch (const EReadError&) {
    // Possible when the first read used flags the writer does not write (inline owners).
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  RegisterTestClasses();
  RegisterClasses({&TButton::StaticClassInfo(), &TEdit::StaticClassInfo(), &TPanel::StaticClassInfo(),
                   &TListBox::StaticClassInfo(), &TComboBox::StaticClassInfo(), &TColorBox::StaticClassInfo(),
                   &TRadioGroup::StaticClassInfo(), &TPageControl::StaticClassInfo(), &TTabSheet::StaticClassInfo(),
                   &TImage::StaticClassInfo(), &TCheckBox::StaticClassInfo()});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the mode; the rest is the stream.
  const bool handle = data[0] & 1;
  const bool intoInstance = data[0] & 2;
  // Classes found through an allow-list of their own (as documents find controls) instead of
  // the registry: a panel, buttons and check boxes only.
  const bool allowList = data[0] & 4;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  TReaderError onError = [handle](const std::string&, bool& handled) { handled = handle; };
  TReaderClassLookup lookup;
  if (allowList) {
    lookup = [](std::string_view name) -> const TClassInfo* {
      for (const TClassInfo* cls : {&TPanel::StaticClassInfo(), &TButton::StaticClassInfo(),
                                    &TCheckBox::StaticClassInfo()})
        if (SameText(cls->Name(), name)) return cls;
      return nullptr;
    };
  }
  try {
    TStringStream in(bytes);
    if (intoInstance) {
      TTestComponent target;
      ReadComponentFromStream(in, &target, onError, lookup);
      if (in.Position() > static_cast<Int64>(bytes.size())) __builtin_trap();
      CheckRewrite(target);
    } else {
      std::unique_ptr<TComponent> read = ReadComponentFromStream(in, nullptr, onError, lookup);
      if (!read) __builtin_trap();
      if (in.Position() > static_cast<Int64>(bytes.size())) __builtin_trap();
      CheckRewrite(*read);
    }
  } catch (const EReadError&) {
  }
  return 0;
}
