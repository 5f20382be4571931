// Shared by the live-spelling tests of the viewer and the editor: a word-list checker, a wait
// for the thread to reach the end of the document, and a dump of the marks.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "model/word_painters.h"
#include "platform/rtl/synchronize.h"
#include "viewer/spell_thread.h"
#include "viewer/viewer.h"

namespace zt::spelling_test {

// Reports the words of its list as misspelled; records every word it is asked about and
// whether it was asked on another thread than the interface's.
class TWordListChecker {
 public:
  explicit TWordListChecker(std::set<std::u16string> wrong) : wrong_(std::move(wrong)) {}
  TZTSpellingCheckEvent Handler() {
    return [this](TCustomZentrova*, const std::u16string& word, Integer, bool& misspelled) {
      std::lock_guard<std::mutex> guard(lock_);
      asked_.push_back(word);
      if (std::this_thread::get_id() == mainThread_) onMainThread_ = true;
      misspelled = wrong_.count(word) > 0;
    };
  }
  std::vector<std::u16string> Asked() {
    std::lock_guard<std::mutex> guard(lock_);
    return asked_;
  }
  bool AskedOnMainThread() {
    std::lock_guard<std::mutex> guard(lock_);
    return onMainThread_;
  }

 private:
  std::set<std::u16string> wrong_;
  std::mutex lock_;
  std::vector<std::u16string> asked_;
  std::thread::id mainThread_ = std::this_thread::get_id();
  bool onMainThread_ = false;
};

// Runs the worker's synchronised calls until it parks at the end of the document; False when
// it never does (bounded by a number of rounds, not by time).
inline bool WaitUntilChecked(TCustomZentrova& viewer) {
  for (int round = 0; round < 100000; ++round) {
    TZTWordEnumThread* thread = viewer.WordEnumThread();
    if (!thread) return false;
    if (thread->Suspended()) return true;
    platform::CheckSynchronize(2);
  }
  return false;
}

// "item:start+length" of every mark of the document, in item order.
inline std::string Marks(TCustomZTData& data) {
  std::string s;
  for (Integer i = 0; i < data.ItemCount(); ++i) {
    const TCustomZTItemInfo* item = data.GetItem(i);
    for (Integer k = 0; item->WordPaintList && k < item->WordPaintList->Count(); ++k) {
      const TZTWordPainter* p = item->WordPaintList->GetItems(k);
      if (!s.empty()) s += ' ';
      s += std::to_string(i) + ":" + std::to_string(p->StartOffs) + "+" + std::to_string(p->Length);
    }
  }
  return s;
}

}  // namespace zt::spelling_test
