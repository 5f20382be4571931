// Reads arbitrary bytes as an INI file into a style sheet (its keys, the paragraph, text and list
// styles and the style templates). Loading must stay bounded and leave a sheet whose template
// chains end; what it saves must load back into a sheet that saves the same text again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/styles/style_templates.h"
#include "foundation/styles/zt_style.h"
#include "platform/classes/ini_file.h"

namespace {

std::string Saved(zt::TZTStyle& sheet) {
  platform::TMemIniFile ini("");
  sheet.SaveToINI(ini, "S");
  return ini.SaveToBytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::TMemIniFile ini("");
  ini.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  zt::TZTStyle sheet;
  sheet.LoadFromINI(ini, "S");
  zt::TZTStyleTemplateCollection& templates = *sheet.StyleTemplates();
  for (platform::Integer i = 0; i < templates.Count(); ++i) {
    if (templates.Items(i)->IsAncestorFor(templates.Items(i)->Parent())) __builtin_trap();
    templates.Items(i)->ApplyToTextStyle(*sheet.TextStyles()->Items(0), sheet.ParaStyles()->Items(0), false);
  }

  const std::string first = Saved(sheet);
  platform::TMemIniFile again("");
  again.LoadFromBytes(first);
  zt::TZTStyle reloaded;
  reloaded.LoadFromINI(again, "S");
  if (Saved(reloaded) != first) __builtin_trap();
  return 0;
}
