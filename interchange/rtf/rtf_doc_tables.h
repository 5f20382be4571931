// The RTF's own tables as the reader keeps them: fonts, colours and the style sheet.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "interchange/rtf/rtf_char_props.h"
#include "interchange/rtf/rtf_para_props.h"
#include "interchange/rtf/rtf_types.h"

namespace zt {

// The character set the documents the import builds keep a font's text in: a Mac character set
// becomes the Windows one of its script and PC-437 (254) ANSI; others stay as they are.
Byte RTFDocumentCharset(Byte charset);

struct TZTRTFFont {
  // The code page the font's text bytes are in: the one `cpg` gave when the platform converts
  // it; else, for a font that declares no character set, the document's code page when the
  // platform converts it; else that of the character set (PC-437 for 254, a Mac page for a Mac
  // character set the platform converts, else that of RTFDocumentCharset).
  Cardinal TextCodePage() const;

  Integer Number = 0;
  std::u16string Name;
  TZTRTFFontFamily Family = rtf_ff_Default;
  Byte Charset = 1;
  Cardinal CodePage = 0;  // `cpg`; 0 when the font names none
  // The document's code page (`ansicpg`, `mac`, `pc`, `pca`) while the font declares no
  // character set; 0 once it does.
  Cardinal DocumentCodePage = 0;
};

class TZTRTFFontList {
 public:
  Integer Count() const { return static_cast<Integer>(FFonts.size()); }
  TZTRTFFont* Items(Integer index) const;
  TZTRTFFont* Last() const { return FFonts.empty() ? nullptr : FFonts.back().get(); }
  // A new font with the number at the end.
  TZTRTFFont* Add(Integer number);
  void Clear();
  // Index of the first font with `number`; else that of font `defNumber` (when it differs);
  // else 0.
  Integer GetFontIndex(Integer number, Integer defNumber) const;
  // Removes the language suffix that some writers append to names of fonts of a national
  // character set (" Greek", " Tur", " Baltic", " Cyr", " CE").
  void FinishFontNames();

  std::vector<std::unique_ptr<TZTRTFFont>> FFonts;

 private:
  std::unordered_map<Integer, Integer> firstIndexOfNumber_;
};

// Colours in table order; an entry starts automatic and becomes black at its first colour word.
class TZTRTFColorList {
 public:
  Integer Count() const { return static_cast<Integer>(FColors.size()); }
  TColor Items(Integer index) const { return FColors[static_cast<std::size_t>(index)]; }
  bool IsValidIndex(Integer index) const { return index >= 0 && index < Count(); }
  void Add() { FColors.push_back(kRTFAutoColor); }
  void Clear() { FColors.clear(); }
  // Sets bits 0-7 (shift 0), 8-15 or 16-23 of the last entry; nothing when there is none.
  void SetLastChannel(int shift, Integer value);
  void DropLast() {
    if (!FColors.empty()) FColors.pop_back();
  }

  std::vector<TColor> FColors;
};

class TZTRTFReaderState;

class TZTRTFStyleSheetEntry {
 public:
  TZTRTFStyleSheetEntry();
  // Takes the state's paragraph and character properties.
  void Assign(const TZTRTFReaderState& state);

  TZTRTFParaProperties FParaProps;
  std::unique_ptr<TZTRTFCharProperties> FCharProps;
  bool FAdditive = false;
  bool FHidden = false;
  Integer FNumber = 0;
  TZTRTFStyleSheetType FStyleType = rtf_sst_Par;
  TZTRTFStyleSheetEntry* FBasedOn = nullptr;
  TZTRTFStyleSheetEntry* FNext;  // the entry itself until `snext` sets it
  TZTAnsiString FName;
};

constexpr int kRTFMaxStyleSheetEntries = 4096;

class TZTRTFStyleSheet {
 public:
  Integer Count() const { return static_cast<Integer>(FEntries.size()); }
  TZTRTFStyleSheetEntry* Items(Integer index) const;
  TZTRTFStyleSheetEntry* Last() const { return FEntries.empty() ? nullptr : FEntries.back().get(); }
  // A new entry at the end; nullptr when the sheet holds kRTFMaxStyleSheetEntries.
  TZTRTFStyleSheetEntry* Add();
  void Clear() { FEntries.clear(); }
  // The first entry with the number, or nullptr.
  TZTRTFStyleSheetEntry* GetEntry(Integer number) const;

  std::vector<std::unique_ptr<TZTRTFStyleSheetEntry>> FEntries;
};

}  // namespace zt
