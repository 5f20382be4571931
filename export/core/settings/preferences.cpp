/*
 * Copies options and document texts as whole arrays, and passes single changes on to linked
 * engines. Both Set methods update the engines before their own value, which must still be the old
 * one during the comparison.
 */
#include "export/core/settings/preferences.h"

#include <algorithm>

#include "export/core/engine/document_engine.h"
#include "export/core/settings/doc_settings.h"

namespace ox {

void ToxPreferences::Assign(const ToxPreferences& source) { std::copy(source.values_, source.values_ + kOptionCount, values_); }

void ToxPreferences::Set(Option option, bool value) {
  if (shared_)
    for (ToxCustomDocumentEngine* engine : shared_->Engines())
      if (engine->Preferences().values_[option] == values_[option]) engine->Preferences().values_[option] = value;
  values_[option] = value;
}

void ToxDocInfo::Assign(const ToxDocInfo& source) { std::copy(source.values_, source.values_ + kFieldCount, values_); }

void ToxDocInfo::Set(Field field, const UnicodeString& value) {
  if (shared_)
    for (ToxCustomDocumentEngine* engine : shared_->Engines())
      if (engine->DocInfo().values_[field] == values_[field]) engine->DocInfo().values_[field] = value;
  values_[field] = value;
}

}  // namespace ox
