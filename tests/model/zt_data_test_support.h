// Concrete documents and stand-in items for container tests.
#pragma once

#include <memory>
#include <string>

#include "foundation/styles/zt_style.h"
#include "model/zt_data.h"

namespace zt::data_test {

// A top-level document (its own root) that answers options and may use a style sheet.
class TTestData : public TCustomZTData {
 public:
  explicit TTestData(bool shares = false) : TCustomZTData(shares) {}
  TZTFlags GetFlags() const override { return flags; }
  void SetFlags(TZTFlags v) override { flags = v; }
  TZTStyle* GetZTStyle() override { return style; }
  TZTOptions GetOptions() override { return options; }
  void SetOptions(TZTOptions v) override { options = v; }
  TZTFlags flags;
  TZTStyle* style = nullptr;
  TZTOptions options = 0x9FC25;
};

// A document nested under `parent`: its settings come from there.
class TNestedData : public TCustomZTData {
 public:
  explicit TNestedData(TCustomZTData* parent) : parent_(parent) {}
  TZTFlags GetFlags() const override { return {}; }
  void SetFlags(TZTFlags) override {}
  TCustomZTData* GetParentData() override { return parent_; }
  TCustomZTData* GetRootData() override { return parent_->GetRootData(); }
  TCustomZTData* GetAbsoluteParentData() override { return parent_; }
  TCustomZTData* GetAbsoluteRootData() override { return parent_->GetAbsoluteRootData(); }

 private:
  TCustomZTData* parent_;
};

// A non-text item with a chosen style number; full width when asked (a break stand-in).
class TStubItem : public TCustomZTItemInfo {
 public:
  explicit TStubItem(platform::TPersistent* d) : TCustomZTItemInfo(d) {}
  bool GetBoolValue(TZTItemBoolProperty p) const override {
    if (p == ztbpFullWidth) return fullWidth;
    if (p == ztbpValid) return valid;
    return TCustomZTItemInfo::GetBoolValue(p);
  }
  const TZTItemClass& ItemClass() const override { return ZTItemClassOf<TStubItem>("TStubItem"); }
  void Assign(const platform::TPersistent& source) override {
    TCustomZTItemInfo::Assign(source);
    if (auto* s = dynamic_cast<const TStubItem*>(&source)) {
      fullWidth = s->fullWidth;
      valid = s->valid;
      StyleNo = s->StyleNo;
    }
  }
  bool fullWidth = false;
  bool valid = true;
};

inline std::unique_ptr<TCustomZTItemInfo> Stub(TCustomZTData& d, Integer styleNo, Integer paraNo,
                                               bool fullWidth = false) {
  auto item = std::make_unique<TStubItem>(&d);
  item->StyleNo = styleNo;
  item->ParaNo = paraNo;
  item->fullWidth = fullWidth;
  return item;
}

}  // namespace zt::data_test
