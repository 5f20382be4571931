// The in-process clipboard model: registered format names and one clipboard with data by
// format. A desktop back end (GTK) mirrors it to the desktop clipboard through a bridge,
// registered names mapping to MIME types.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/types.h"

namespace platform {

using TClipboardFormat = Word;

// Standard formats.
constexpr TClipboardFormat CF_TEXT = 1;
constexpr TClipboardFormat CF_BITMAP = 2;
constexpr TClipboardFormat CF_METAFILEPICT = 3;
constexpr TClipboardFormat CF_DIB = 8;
constexpr TClipboardFormat CF_UNICODETEXT = 13;
constexpr TClipboardFormat CF_ENHMETAFILE = 14;
constexpr TClipboardFormat CF_HDROP = 15;

// Returns the id of a format name, registering it on first use. Ids start at 0xC000; the same
// name (compared without case) always gives the same id. 0 for an empty name.
TClipboardFormat RegisterClipboardFormat(std::string_view name);
// The registered name of an id; empty for standard and unknown ids.
std::string GetClipboardFormatName(TClipboardFormat format);

// The desktop clipboard a back end mirrors the model to. While another program owns the
// desktop clipboard the model reads from it; when the model's opener closes it after a change,
// the new content is published (and the desktop clipboard then reads from the model again).
class TClipboardBridge {
 public:
  virtual ~TClipboardBridge() = default;
  // True when the desktop clipboard holds another program's content.
  virtual bool Foreign() = 0;
  virtual std::vector<TClipboardFormat> Formats() = 0;
  virtual std::optional<std::string> GetData(TClipboardFormat format) = 0;
  virtual void Publish(const std::map<TClipboardFormat, std::string>& data) = 0;
};

// The one clipboard of the process. Only its opener may change it; opening while another
// owner holds it fails.
class TClipboardModel {
 public:
  static TClipboardModel& Instance();

  // True when the clipboard is now open for `owner`.
  bool Open(const void* owner);
  void Close(const void* owner);
  bool IsOpen() const { return owner_ != nullptr; }

  // Changes need the clipboard open by `owner`; they return false otherwise.
  bool Empty(const void* owner);
  bool SetData(const void* owner, TClipboardFormat format, std::string bytes);

  bool HasFormat(TClipboardFormat format) const;
  std::optional<std::string> GetData(TClipboardFormat format) const;
  std::vector<TClipboardFormat> Formats() const;

  // Installs (null: removes) the desktop bridge; not owned.
  void SetBridge(TClipboardBridge* bridge) { bridge_ = bridge; }
  TClipboardBridge* Bridge() const { return bridge_; }

  // Test hook: called at every Open; returning false makes that Open fail as if another
  // program held the clipboard.
  std::function<bool()> openGate;

 private:
  // Reads go to the desktop while another program owns it and nothing changed here since.
  bool ReadsDesktop() const { return bridge_ && !changed_ && bridge_->Foreign(); }

  const void* owner_ = nullptr;
  std::map<TClipboardFormat, std::string> data_;
  bool changed_ = false;  // since the last publish
  TClipboardBridge* bridge_ = nullptr;
};

// Opens the clipboard for `owner`; EClipboardException "Cannot open clipboard" on failure.
void OpenClipboardOrRaise(const void* owner);

}  // namespace platform
