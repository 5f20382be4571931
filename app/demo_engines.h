// The demo's export engines, one of each format, with the settings the demo gives them, and the
// list the save dialog's filter is made from.
//
// What holds:
// - Filters() lists the engines in the save dialog's order; filter index N (from 1) is
//   Filters()[N - 1]. Every engine keeps its settings (and what its setup dialog changed)
//   for the life of this object.
// - Each filter's mask names the extension its engine writes (ignoring case), so a name typed
//   with the mask's extension loses it and gets the engine's own instead of keeping both.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "export/core/engine/document_engine.h"

namespace demo {

struct TExportFilter {
  std::string description;  // "Adobe PDF Files (*.pdf)"
  std::string mask;         // "*.pdf"
  ox::ToxCustomDocumentEngine* engine;
};

class TDemoEngines {
 public:
  // The engines are owned by `owner` when one is given (a form frees them with its other
  // components), else by this object.
  explicit TDemoEngines(platform::TComponent* owner = nullptr);
  ~TDemoEngines();
  TDemoEngines(const TDemoEngines&) = delete;
  TDemoEngines& operator=(const TDemoEngines&) = delete;

  const std::vector<TExportFilter>& Filters() const { return filters_; }
  // "description|mask|" for every filter, in order (the save dialog's filter text).
  std::string FilterText() const;
  // The engine of filter `index` (from 1); null outside the list.
  ox::ToxCustomDocumentEngine* EngineOfFilter(int index) const;
  // The first engine whose mask matches the extension of `fileName` (ignoring case), or that
  // takes it as its own ("html" for the HTML engine); null when none does.
  ox::ToxCustomDocumentEngine* EngineForFile(const std::string& fileName) const;

 private:
  template <class Engine>
  Engine& Add(const char* name, std::string description, std::string mask);

  platform::TComponent* owner_;
  std::vector<std::unique_ptr<ox::ToxCustomDocumentEngine>> owned_;
  std::vector<TExportFilter> filters_;
};

}  // namespace demo
