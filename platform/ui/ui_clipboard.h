// The clipboard as the controls use it: the back end's clipboard model (registered format
// names, bytes by format) behind nested Open/Close, text in both text formats, and whole
// data objects for paste and copy.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/drag_drop.h"

namespace platform {

class TClipboard {
 public:
  // Opens are counted: the first opens the back end's clipboard (EClipboardException "Cannot
  // open clipboard" when another owner holds it), the last Close closes it. Inside one
  // Open/Close the first change empties the clipboard; a change outside opens around itself,
  // so it replaces everything.
  void Open();
  void Close();
  bool IsOpen() const { return openCount_ > 0; }
  void Clear();

  bool HasFormat(TClipboardFormat format) const;
  std::vector<TClipboardFormat> Formats() const;
  Integer FormatCount() const { return static_cast<Integer>(Formats().size()); }

  void SetData(TClipboardFormat format, std::string bytes);
  std::optional<std::string> GetData(TClipboardFormat format) const;

  // Text is put as CF_UNICODETEXT (UTF-16LE) and CF_TEXT (system ANSI code page), both ending
  // in a zero character. Reading prefers CF_UNICODETEXT and stops at the first zero; empty
  // when neither is there.
  std::u16string AsText() const;
  void SetAsText(const std::u16string& text);

  // Every format on the clipboard now, copied into a data object.
  std::unique_ptr<TMemoryDataObject> GetDataObject() const;
  // Replaces the content with every format the data object gives.
  void SetDataObject(const TDataObject& data);

 private:
  void Adding();

  Integer openCount_ = 0;
  bool emptied_ = false;
};

// The process's clipboard object.
TClipboard& Clipboard();

class TGraphic;

// The clipboard form of a picture: an enhanced metafile as CF_ENHMETAFILE (its EMF bytes), any
// other picture drawn into a bitmap as CF_DIB (a packed DIB). False for an empty picture or a
// metafile without an enhanced form.
bool GraphicClipboardForm(const TGraphic& graphic, TClipboardFormat& format, std::string& bytes);

// The bytes of the text formats: CF_UNICODETEXT is UTF-16LE, CF_TEXT the system ANSI code
// page, each ending in a zero character; reading stops at the first zero.
std::string UnicodeTextBytes(std::u16string_view text);
std::u16string UnicodeTextOf(std::string_view bytes);
std::string AnsiTextBytes(std::u16string_view text);
std::u16string AnsiTextOf(std::string_view bytes);

}  // namespace platform
