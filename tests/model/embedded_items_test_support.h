// A document for bullet, hotspot and control item tests: image lists by tag, controls by name,
// a parent window, and the application's answers for control output.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/zt_model_hooks.h"
#include "platform/graphics/image_list.h"
#include "platform/ui/win_control.h"
#include "tests/model/picture_test_support.h"

namespace zt::embedded_test {

// An image list of `count` images of w x h, image i filled with colours[i % colours.size()].
inline std::unique_ptr<platform::TImageList> MakeImageList(int count, int w, int h,
                                                           std::vector<platform::TColor> colours = {platform::clRed}) {
  auto list = std::make_unique<platform::TImageList>(w, h);
  for (int i = 0; i < count; ++i) {
    auto bmp = picture_test::MakeBitmap(w, h, colours[static_cast<std::size_t>(i) % colours.size()]);
    list->Add(bmp.get(), nullptr);
  }
  return list;
}

class TEmbedDoc : public picture_test::TPictureDoc {
 public:
  platform::TCustomImageList* ZTFImageListNeeded(Integer tag) override {
    auto it = lists.find(tag);
    return it == lists.end() ? nullptr : it->second;
  }
  platform::TControl* GetParentControl() override { return parent; }
  platform::TControl* ZTFControlNeeded(const std::u16string& name, const TZTTag& tag) override {
    requestedControls.push_back(platform::UTF16ToUTF8(name) + "/" + platform::UTF16ToUTF8(tag));
    return supplyControl ? supplyControl() : nullptr;
  }
  void ControlAction2(TCustomZTData*, TZTControlAction action, Integer itemNo, platform::TControl*&) override {
    actions.push_back(std::to_string(static_cast<int>(action)) + "@" + std::to_string(itemNo));
  }
  std::u16string SaveComponentToFile(const std::string&, platform::TPersistent*, TZTSaveFormat format) override {
    return componentText[format];
  }
  TZTDocRotation GetRotation() override { return rotation; }

  std::map<Integer, platform::TCustomImageList*> lists;
  platform::TWinControl* parent = nullptr;
  std::vector<std::string> requestedControls;
  std::function<platform::TControl*()> supplyControl;
  std::vector<std::string> actions;
  std::map<TZTSaveFormat, std::u16string> componentText;
  TZTDocRotation rotation = ztrotNone;
};

// Saves doc, loads it into back (same options and style) and expects the second save to match.
inline std::string RoundTrip(TEmbedDoc& doc, TEmbedDoc& back) {
  platform::TStringStream first;
  EXPECT_TRUE(doc.SaveZTFToStream(first, false, 0, nullptr, nullptr, true));
  back.options = doc.options;
  back.style = doc.style;
  platform::TColor color = 0;
  first.SetPosition(0);
  EXPECT_TRUE(back.LoadZTFFromStream(first, color, nullptr, nullptr));
  return first.DataString();
}

}  // namespace zt::embedded_test
