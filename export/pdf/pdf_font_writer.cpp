// The fonts' objects, written when the document ends in the order of the font table: a simple
// font's dictionary, descriptor and program; a composite font's Type0 dictionary, descendant
// CIDFontType2 font (CIDFontType0 for CFF outlines), descriptor, ToUnicode map and program.
// Every number a font draws is written, also for a font without outlines to embed, which gets
// no program.
#include <algorithm>

#include "export/core/support/export_utils.h"
#include "export/core/support/flate_filter.h"
#include "export/pdf/pdf_engine.h"

namespace ox {
namespace {

// The corners go out as left, bottom, right, top, the order a PDF rectangle expects. The separator
// changes spacing only: simple fonts pass an empty one, composite fonts a space.
std::string FontBBoxText(const ToxFontBBox& box, const char* separator) {
  return std::string("/FontBBox") + separator + "[" + std::to_string(box.Left) + " " + std::to_string(box.Bottom) + " " +
         std::to_string(box.Right) + " " + std::to_string(box.Top) + "]";
}

}  // namespace

bool ToxCustomPDFEngine::EmbedsFont(const std::string& Name, bool IsCID) {
  // A composite font's codes are glyph ids that only its own program gives meaning: it is
  // embedded whatever the settings say.
  if (IsCID) return true;
  // A name has to match a list entry as a whole. A listed simple font stays out of the file under
  // each embedding setting, and since SubsetsFont asks here first, it is not subset either.
  const bool excluded = std::find(fontEmbedExcludeList_.begin(), fontEmbedExcludeList_.end(), Name) != fontEmbedExcludeList_.end();
  return !excluded && Preferences().EmbedTrueTypeFonts != etfNone;
}

bool ToxCustomPDFEngine::SubsetsFont(const std::string& Name, bool IsCID) {
  if (!EmbedsFont(Name, IsCID)) return false;
  // A composite font is subset unless the setting is etfFull, a simple one only under etfSubset.
  // Under etfNone, for example, a composite font is still embedded, as a subset, while a simple
  // font gets no program.
  return IsCID ? Preferences().EmbedTrueTypeFonts != etfFull : Preferences().EmbedTrueTypeFonts == etfSubset;
}

void ToxCustomPDFEngine::WriteFontStream(Integer N, const std::string& Data, const std::string& Extra) {
  // The dictionary goes out ahead of the data, before the compressed size is known, so /Length
  // points to an object of its own that is written last.
  const Integer lengthObj = GetNextObjNo();
  WriteObject(Extra + "/Length " + GetObjRef(lengthObj) + "/Filter/FlateDecode\r\n", N, false);
  std::string deflated = ToxFlateFilter().Encode(Data, clMax);
  // The size has to be read here, because the next statement moves the string away.
  const std::size_t length = deflated.size();
  WriteStreamData(std::move(deflated), N);
  WriteObject(std::to_string(length), lengthObj, true);
}

// Picks the program and returns the PDF name through Name. Empty data means that nothing is
// embedded; Name is filled even then, and the callers test data before they use key and entries.
ToxCustomPDFEngine::TFontProgram ToxCustomPDFEngine::FontProgram(ToxPDFFont& Font, Integer Index, bool IsCID,
                                                                 std::string& Name) {
  TFontProgram program;
  // Only GetFontFile2Subset can set this, so it stays false for a whole program or none at all,
  // and the name then gets no tag.
  bool isSubset = false;
  if (Font.FontInfo().HasEmbeddableOutlines() && EmbedsFont(Font.Font().Name(), IsCID))
    program.data = SubsetsFont(Font.Font().Name(), IsCID) && Font.Subset() ? Font.GetFontFile2Subset(&isSubset)
                                                                            : Font.GetFontFile2();
  if (Font.FontInfo().FfiType != ftCFF) {
    program.key = "/FontFile2";
    // /Length1 is the size of the TrueType program before compression, so it is taken from the raw
    // data here and not from what WriteFontStream deflates.
    program.entries = "/Length1 " + std::to_string(program.data.size());
  } else {
    // A CFF font's subset is its bare CFF program; kept whole it is the OpenType file.
    program.key = "/FontFile3";
    program.entries = !isSubset ? "/Subtype/OpenType" : IsCID ? "/Subtype/CIDFontType0C" : "/Subtype/Type1C";
  }
  Name = EscapeName(Font.BaseFont());
  if (!isSubset) return program;
  // Each subset's tag is its own, also where two hashes would meet.
  std::string tag = Font.SubsetTag(Index);
  // Stepping by the table's size keeps the fonts' numbers apart. With 5 fonts, index 2 tries 2, 7,
  // 12 and index 3 tries 3, 8, 13, so no two fonts ever ask for a tag with the same number.
  for (Integer salt = 1; subsetTags_.count(tag); ++salt) tag = Font.SubsetTag(Index + salt * static_cast<Integer>(fontTable_.size()));
  subsetTags_.insert(tag);
  Name = tag + "+" + Name;
  return program;
}

void ToxCustomPDFEngine::WriteFonts() {
  // Tags need to differ only within one document, so those of an earlier run are dropped first.
  subsetTags_.clear();
  for (std::size_t i = 0; i < fontTable_.size(); ++i) {
    // The position in the table becomes the font's resource name, /F0 for the first. Form fields
    // build the same names from their font index, so the table must not be reordered before this
    // runs.
    ToxPDFFont& font = *fontTable_[i];
    if (font.FontEncoding() == feCID) {
      WriteCIDFont(font, static_cast<Integer>(i));
    } else {
      WriteSimpleFont(font, static_cast<Integer>(i));
    }
  }
}

void ToxCustomPDFEngine::WriteSimpleFont(ToxPDFFont& Font, Integer Index) {
  const ToxPDFFontInfo& info = Font.FontInfo();
  std::string name;
  const TFontProgram program = FontProgram(Font, Index, false, name);
  const bool cff = info.FfiType == ftCFF;

  const Integer descriptor = GetNextObjNo();
  std::string widths;
  // /Widths must hold one number for each code from /FirstChar to /LastChar, 255 - 32 + 1 = 224 in
  // all, so FfiWidths has to be in code order starting at the space. The trailing blank is cut off
  // afterwards.
  for (const Integer w : info.FfiWidths) widths += std::to_string(w) + " ";
  if (!widths.empty()) widths.pop_back();
  WriteObject(std::string("/Type /Font/Subtype ") + (cff ? "/Type1" : "/TrueType") + "/Name /F" + std::to_string(Index) +
                  "/BaseFont /" + name +
                  " /Encoding /WinAnsiEncoding/FirstChar 32/LastChar 255/Widths [" + widths + "]/FontDescriptor " +
                  GetObjRef(descriptor) + "\r\n",
              info.FfiFontObjRef, true);

  std::string text = "/Type /FontDescriptor/FontName /" + name + " /Flags " + std::to_string(info.FfiFlags) +
                     FontBBoxText(info.FfiFontBBox, "") + "/Ascent " + FloatToStrDot(info.FfiAscent) + "/Descent " +
                     FloatToStrDot(info.FfiDescent) + "/CapHeight " + FloatToStrDot(info.FfiCapHeight) + "/AvgWidth " +
                     std::to_string(info.FfiAvgWidth) + "/MaxWidth " + std::to_string(info.FfiMaxWidth) +
                     "/MissingWidth " + std::to_string(info.FfiMaxWidth) + "/StemH " + std::to_string(info.FfiStemV) +
                     "/StemV " + std::to_string(info.FfiStemV) + "/ItalicAngle " + std::to_string(info.FfiItalicAngle);
  // Zero stands for no program, as PDF never gives object number 0 to a real object. The number is
  // taken before the descriptor is written, because the descriptor refers to the stream that
  // follows it.
  Integer file = 0;
  if (!program.data.empty()) {
    file = GetNextObjNo();
    text += program.key + " " + GetObjRef(file);
  }
  WriteObject(text + "\r\n", descriptor, true);
  if (file) WriteFontStream(file, program.data, program.entries);
}

void ToxCustomPDFEngine::WriteCIDFont(ToxPDFFont& Font, Integer Index) {
  const ToxPDFFontInfo& info = Font.FontInfo();
  std::string name;
  const TFontProgram program = FontProgram(Font, Index, true, name);
  const bool cff = info.FfiType == ftCFF;

  const Integer unicode = GetNextObjNo(), descendant = GetNextObjNo();
  WriteObject("/Type/Font/Subtype/Type0/Name/F" + std::to_string(Index) + "/BaseFont/" + name +
                  (Font.IsIdentityH() ? "/Encoding/Identity-H" : "/Encoding/Identity-V") + "/ToUnicode " +
                  GetObjRef(unicode) + "/DescendantFonts [" + GetObjRef(descendant) + "]\r\n",
              info.FfiFontObjRef, true);

  const Integer descriptor = GetNextObjNo();
  // Strings are encrypted for the object that contains them, hence the descendant's number and not
  // the Type0 font's. Hex form lets any resulting byte stand in the file without escaping.
  const std::string registry = "<" + BinToHexStr(EncryptObjectString("Adobe", descendant, 0)) + ">";
  const std::string ordering = "<" + BinToHexStr(EncryptObjectString("Identity", descendant, 0)) + ">";
  std::string text = std::string("<</Type/Font/Subtype/") + (cff ? "CIDFontType0" : "CIDFontType2") + "/BaseFont/" + name + "/FontDescriptor " + GetObjRef(descriptor) +
                     "/CIDSystemInfo<</Registry" + registry + "/Ordering" + ordering + "/Supplement 0>>";
  // A fixed-pitch font needs no /W array: its first width serves as /DW for all glyphs. Otherwise
  // /DW is the largest width and applies to glyphs that /W doesn't list; a fixed-pitch font
  // without widths falls back to it too.
  if (!info.FfiIsFixedPitch) text += "/W [" + Font.GetWidthsArray() + "]";
  const Integer dw = info.FfiIsFixedPitch && !Font.Widths().empty() ? Font.Widths().front() : info.FfiMaxWidth;
  // A CIDFontType0 font's CIDs are its CFF program's glyph ids already (a name-keyed program).
  WriteObject(text + "/DW " + std::to_string(dw) + (cff ? ">>" : "/CIDToGIDMap/Identity>>"), descendant, true);

  text = "/Type/FontDescriptor/FontName/" + name + "/Flags " + std::to_string(info.FfiFlags) +
         FontBBoxText(info.FfiFontBBox, " ") + "/Ascent " + FloatToStrDot(info.FfiAscent) + "/Descent " +
         FloatToStrDot(info.FfiDescent) + "/CapHeight " + FloatToStrDot(info.FfiCapHeight) + "/AvgWidth " +
         std::to_string(info.FfiAvgWidth) + "/MaxWidth " + std::to_string(info.FfiMaxWidth) + "/MissingWidth " +
         std::to_string(info.FfiMaxWidth) + "/StemV " + std::to_string(info.FfiStemV) + "/ItalicAngle " +
         std::to_string(info.FfiItalicAngle);
  Integer file = 0;
  if (!program.data.empty()) {
    file = GetNextObjNo();
    text += program.key + " " + GetObjRef(file);
  }
  WriteObject(text + "\r\n", descriptor, true);
  // The ToUnicode map is written whether or not there is a program, since the Type0 dictionary
  // already refers to it and text extraction depends on it.
  WriteFontStream(unicode, Font.GetCMap(), "");
  if (file) WriteFontStream(file, program.data, program.entries);
}

}  // namespace ox
