// A small component that holds a list-style collection, for stream tests, and a document
// stand-in that hands out image lists by tag.
#pragma once

#include <map>

#include "foundation/styles/list_styles.h"
#include "platform/classes/class_builder.h"
#include "platform/classes/component.h"

namespace zt::list_styles_test {

class TListStyleHolder : public platform::TComponent {
 public:
  explicit TListStyleHolder(platform::TComponent* owner = nullptr) : TComponent(owner) {}

  static const platform::TClassInfo& StaticClassInfo() {
    // Built once, on first use, and then shared by all holders. The getter returns the address of
    // the member, so a stream reads into the holder's existing collection.
    static const platform::TClassInfo info =
        platform::TClassBuilder<TListStyleHolder>("TListStyleHolder", &platform::TComponent::StaticClassInfo())
            .Collection("ListStyles", [](TListStyleHolder& h) { return &h.listStyles; })
            .Build();
    return info;
  }
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TZTListInfos listStyles{this};
};

// Handed to SetZTData, it lets levels read from a stream turn a stored tag into an image list. It
// does not own the lists, so they have to outlive their use.
class TImageListDocument : public platform::TPersistent, public IZTImageListSource {
 public:
  platform::TCustomImageList* ZTFImageListNeeded(Integer tag) override {
    // Recorded before the lookup, so requests for unknown tags, which get null, are noted as well.
    asked.push_back(tag);
    auto it = lists.find(tag);
    return it == lists.end() ? nullptr : it->second;
  }
  std::map<Integer, platform::TCustomImageList*> lists;
  std::vector<Integer> asked;
};

inline void RegisterListStyleTestClasses() { platform::RegisterClass(TListStyleHolder::StaticClassInfo()); }

}  // namespace zt::list_styles_test
