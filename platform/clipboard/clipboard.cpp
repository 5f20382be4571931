/*
 * Hands out ids for named clipboard formats and keeps one process-wide clipboard with its data
 * stored by format. The name table is shared behind a mutex; the clipboard model takes no lock. A
 * change runs as Open, then Empty or SetData, then Close by the same owner, and Close passes
 * changed data to the bridge. Reads need no open clipboard and go to the bridge when ReadsDesktop
 * says so.
 */
#include "platform/clipboard/clipboard.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace platform {
namespace {

constexpr TClipboardFormat kFirstRegisteredFormat = 0xC000;

struct FormatRegistry {
  std::mutex mutex;
  std::vector<std::string> names;  // id = kFirstRegisteredFormat + index
};

FormatRegistry& TheFormatRegistry() {
  static FormatRegistry registry;
  return registry;
}

}  // namespace

TClipboardFormat RegisterClipboardFormat(std::string_view name) {
  if (name.empty()) return 0;
  FormatRegistry& r = TheFormatRegistry();
  std::lock_guard lock(r.mutex);
  for (std::size_t i = 0; i < r.names.size(); ++i)
    if (SameText(r.names[i], name)) return static_cast<TClipboardFormat>(kFirstRegisteredFormat + i);
  // The highest id given out is 0xC000 + 0x3FFE = 0xFFFE, which still fits the 16-bit format type.
  // Ids are derived from the index, so entries must not be removed or reordered.
  if (r.names.size() >= 0x3FFF) return 0;
  r.names.emplace_back(name);
  return static_cast<TClipboardFormat>(kFirstRegisteredFormat + r.names.size() - 1);
}

std::string GetClipboardFormatName(TClipboardFormat format) {
  FormatRegistry& r = TheFormatRegistry();
  std::lock_guard lock(r.mutex);
  if (format < kFirstRegisteredFormat) return {};
  std::size_t index = format - kFirstRegisteredFormat;
  return index < r.names.size() ? r.names[index] : std::string();
}

TClipboardModel& TClipboardModel::Instance() {
  static TClipboardModel clipboard;
  return clipboard;
}

bool TClipboardModel::Open(const void* owner) {
  // A second Open fails even for the owner that already holds the clipboard.
  if (!owner || owner_) return false;
  if (openGate && !openGate()) return false;
  owner_ = owner;
  return true;
}

void TClipboardModel::Close(const void* owner) {
  if (owner_ != owner || !owner) return;
  // The clipboard already counts as closed while Publish runs. changed_ is reset only afterwards,
  // so a read made from inside Publish still gets data_ rather than the desktop's content.
  owner_ = nullptr;
  if (changed_ && bridge_) bridge_->Publish(data_);
  changed_ = false;
}

bool TClipboardModel::Empty(const void* owner) {
  if (!owner || owner_ != owner) return false;
  data_.clear();
  changed_ = true;
  return true;
}

bool TClipboardModel::SetData(const void* owner, TClipboardFormat format, std::string bytes) {
  // RegisterClipboardFormat returns 0 on failure, so a failed registration stores nothing here.
  if (!owner || owner_ != owner || format == 0) return false;
  data_[format] = std::move(bytes);
  changed_ = true;
  return true;
}

bool TClipboardModel::HasFormat(TClipboardFormat format) const {
  if (ReadsDesktop()) {
    std::vector<TClipboardFormat> formats = bridge_->Formats();
    return std::find(formats.begin(), formats.end(), format) != formats.end();
  }
  return data_.count(format) != 0;
}

std::optional<std::string> TClipboardModel::GetData(TClipboardFormat format) const {
  if (ReadsDesktop()) return bridge_->GetData(format);
  auto it = data_.find(format);
  if (it == data_.end()) return std::nullopt;
  return it->second;
}

std::vector<TClipboardFormat> TClipboardModel::Formats() const {
  if (ReadsDesktop()) return bridge_->Formats();
  std::vector<TClipboardFormat> formats;
  formats.reserve(data_.size());
  for (const auto& [format, bytes] : data_) formats.push_back(format);
  return formats;
}

void OpenClipboardOrRaise(const void* owner) {
  if (!TClipboardModel::Instance().Open(owner)) throw EClipboardException("Cannot open clipboard");
}

}  // namespace platform
