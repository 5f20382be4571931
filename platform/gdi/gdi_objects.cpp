#include "platform/gdi/gdi_objects.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

// Handles carry the table that holds their object: bits 24-29 the table, bits 0-23 its serial.
constexpr int kTableShift = 24;
constexpr std::size_t kTables = 64;
constexpr HGDIOBJ kSerialMask = (HGDIOBJ{1} << kTableShift) - 1;
constexpr HGDIOBJ kFirstSerial = 0x100;

struct TGdiObjectTable {
  std::mutex mutex;
  std::unordered_map<HGDIOBJ, std::shared_ptr<TGdiObject>> objects;
  HGDIOBJ nextSerial = kFirstSerial;
};

// Every thread registers its objects in a table of its own, so threads drawing side by side
// neither wait for each other nor share a table; an object made on one thread is still found,
// selected and deleted on any other through its handle. A table outlives its thread (its
// objects may be used later) and serves the next thread that starts.
struct TGdiObjectTables {
  TGdiObjectTable tables[kTables];
  std::mutex leases;
  bool leased[kTables] = {};
  std::size_t sharedNext = 0;
  // Stock objects are made once and never change.
  std::mutex stockMaking;
  std::atomic<bool> stockMade[32] = {};
  std::shared_ptr<TGdiObject> stock[32];
};

TGdiObjectTables& Tables() {
  static auto* tables = new TGdiObjectTables;  // kept for the process's life: handles outlive threads
  return *tables;
}

// The table a thread registers in while it runs.
class TTableLease {
 public:
  TTableLease() {
    TGdiObjectTables& t = Tables();
    std::lock_guard lock(t.leases);
    for (std::size_t i = 0; i < kTables; ++i) {
      if (t.leased[i]) continue;
      t.leased[i] = owned_ = true;
      index_ = i;
      return;
    }
    // More threads than tables: this one shares a table (the table's lock keeps that safe).
    index_ = t.sharedNext++ % kTables;
  }
  ~TTableLease() {
    if (!owned_) return;
    TGdiObjectTables& t = Tables();
    std::lock_guard lock(t.leases);
    t.leased[index_] = false;
  }
  TTableLease(const TTableLease&) = delete;
  TTableLease& operator=(const TTableLease&) = delete;
  std::size_t Index() const { return index_; }

 private:
  std::size_t index_ = 0;
  bool owned_ = false;
};

std::size_t OwnTableIndex() {
  thread_local const TTableLease lease;
  return lease.Index();
}

TGdiObjectTable& TableOf(HGDIOBJ handle) { return Tables().tables[(handle >> kTableShift) % kTables]; }

}  // namespace

// Defined by the module that knows how to make each stock object.
std::shared_ptr<TGdiObject> MakeStockObject(int index);

HGDIOBJ RegisterGdiObject(std::shared_ptr<TGdiObject> object) {
  if (!object) return 0;
  const std::size_t index = OwnTableIndex();
  TGdiObjectTable& t = Tables().tables[index];
  const HGDIOBJ tableBits = static_cast<HGDIOBJ>(index) << kTableShift;
  std::lock_guard lock(t.mutex);
  HGDIOBJ handle = 0;
  do {
    t.nextSerial = t.nextSerial >= kSerialMask ? kFirstSerial : t.nextSerial + 1;
    handle = tableBits | t.nextSerial;
  } while (t.objects.count(handle));
  t.objects.emplace(handle, std::move(object));
  return handle;
}

std::shared_ptr<TGdiObject> FindGdiObject(HGDIOBJ handle) {
  if (IsStockHandle(handle)) {
    const auto index = static_cast<std::size_t>(handle & ~kStockHandleBase);
    TGdiObjectTables& t = Tables();
    if (t.stockMade[index].load(std::memory_order_acquire)) return t.stock[index];
    std::shared_ptr<TGdiObject> made = MakeStockObject(static_cast<int>(index));
    std::lock_guard lock(t.stockMaking);
    if (!t.stockMade[index].load(std::memory_order_relaxed)) {
      t.stock[index] = std::move(made);
      t.stockMade[index].store(true, std::memory_order_release);
    }
    return t.stock[index];
  }
  TGdiObjectTable& t = TableOf(handle);
  std::lock_guard lock(t.mutex);
  auto it = t.objects.find(handle);
  return it == t.objects.end() ? nullptr : it->second;
}

bool DeleteObject(HGDIOBJ handle) {
  if (handle == 0 || IsStockHandle(handle)) return false;
  TGdiObjectTable& t = TableOf(handle);
  std::lock_guard lock(t.mutex);
  return t.objects.erase(handle) != 0;
}

HGDIOBJ GetStockObject(int index) {
  if (index < 0 || index > DC_PEN || index == 9) return 0;
  return kStockHandleBase | static_cast<HGDIOBJ>(index);
}

std::size_t GdiObjectCount() {
  std::size_t count = 0;
  for (TGdiObjectTable& t : Tables().tables) {
    std::lock_guard lock(t.mutex);
    count += t.objects.size();
  }
  return count;
}

}  // namespace platform
