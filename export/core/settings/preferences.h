// What BeginDoc and EndDoc do around the output (ToxPreferences), and the document information
// written into formats that carry it (ToxDocInfo).
//
// Objects held by a shared-settings component pass every change on to the linked engines that
// still carry the old value (CalculateVariables excepted), see ToxDocSettings.
#pragma once

#include "export/core/engine_types.h"

namespace ox {

class ToxDocSettings;

class ToxPreferences {
 public:
  explicit ToxPreferences(ToxDocSettings* shared = nullptr) : shared_(shared) {}
  ToxPreferences(const ToxPreferences&) = delete;
  ToxPreferences& operator=(const ToxPreferences&) = delete;
  virtual ~ToxPreferences() = default;

  // Copies every option; engines' preference classes add their own options.
  virtual void Assign(const ToxPreferences& source);

  // Render and free each page when the next one starts, instead of at EndDoc.
  bool ProcessAfterEachPage() const { return values_[kProcessAfterEachPage]; }
  void SetProcessAfterEachPage(bool value) { Set(kProcessAfterEachPage, value); }
  // Write into the caller's stream instead of files.
  bool OutputToUserStream() const { return values_[kOutputToUserStream]; }
  void SetOutputToUserStream(bool value) { Set(kOutputToUserStream, value); }
  // Open the first output file with the shell after EndDoc.
  bool OpenAfterCreate() const { return values_[kOpenAfterCreate]; }
  void SetOpenAfterCreate(bool value) { Set(kOpenAfterCreate, value); }
  // Kept and copied only; nothing acts on it.
  bool EmailAfterCreate() const { return values_[kEmailAfterCreate]; }
  void SetEmailAfterCreate(bool value) { Set(kEmailAfterCreate, value); }
  bool ShowSetupDialog() const { return values_[kShowSetupDialog]; }
  void SetShowSetupDialog(bool value) { Set(kShowSetupDialog, value); }
  // Replace the page and document variables in text; never passed on to linked engines.
  bool CalculateVariables() const { return values_[kCalculateVariables]; }
  void SetCalculateVariables(bool value) { values_[kCalculateVariables] = value; }
  // Stored pictures live for the whole document; off with ProcessAfterEachPage, a page's
  // pictures go with the page.
  bool UseImagesAsResources() const { return values_[kUseImagesAsResources]; }
  void SetUseImagesAsResources(bool value) { Set(kUseImagesAsResources, value); }

 private:
  enum Option {
    kProcessAfterEachPage, kOutputToUserStream, kOpenAfterCreate, kEmailAfterCreate, kShowSetupDialog,
    kCalculateVariables, kUseImagesAsResources, kOptionCount
  };
  void Set(Option option, bool value);

  ToxDocSettings* shared_;
  bool values_[kOptionCount] = {false, false, true, false, true, true, true};
};

class ToxDocInfo {
 public:
  explicit ToxDocInfo(ToxDocSettings* shared = nullptr) : shared_(shared) {}
  ToxDocInfo(const ToxDocInfo&) = delete;
  ToxDocInfo& operator=(const ToxDocInfo&) = delete;

  void Assign(const ToxDocInfo& source);

  const UnicodeString& Author() const { return values_[kAuthor]; }
  const UnicodeString& Creator() const { return values_[kCreator]; }
  const UnicodeString& Keywords() const { return values_[kKeywords]; }
  const UnicodeString& Subject() const { return values_[kSubject]; }
  const UnicodeString& Title() const { return values_[kTitle]; }
  void SetAuthor(const UnicodeString& value) { Set(kAuthor, value); }
  void SetCreator(const UnicodeString& value) { Set(kCreator, value); }
  void SetKeywords(const UnicodeString& value) { Set(kKeywords, value); }
  void SetSubject(const UnicodeString& value) { Set(kSubject, value); }
  void SetTitle(const UnicodeString& value) { Set(kTitle, value); }

 private:
  enum Field { kAuthor, kCreator, kKeywords, kSubject, kTitle, kFieldCount };
  void Set(Field field, const UnicodeString& value);

  ToxDocSettings* shared_;
  UnicodeString values_[kFieldCount];
};

}  // namespace ox
