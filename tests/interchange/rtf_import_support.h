// What the import tests share: a document that answers hyperlinks the way an application would
// (the target becomes the tag, pictures become hyperlink pictures), the import of a string, and
// one-line-per-element dumps of documents (tables, notes and cells nested, indented) and of the
// styles a read added.
#pragma once

#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "interchange/rtf/rtf_import.h"
#include "model/standalone_document.h"
#include "platform/rtl/streams.h"

namespace zt::import_test {

class TImportDoc : public TZTStandaloneDocument {
 public:
  void ReadHyperlink(const std::u16string& target, const std::u16string& extras, TZTLoadFormat docFormat,
                     Integer& styleNo, TZTTag& itemTag, std::u16string& itemName) override {
    itemTag = target;
    if (styleNo == ztsnPicture) styleNo = ztsnHotPicture;
  }
};

// A document that reads RTF into itself with settings of its own, taking the document information
// and a header and footer as a page layout does.
class TLayoutImportDoc : public TImportDoc {
 public:
  explicit TLayoutImportDoc(TZTReaderStyleMode styleMode) {
    settings.SetTextStyleMode(styleMode);
    settings.SetParaStyleMode(styleMode);
    settings.SetReadDocParameters(true);
    settings.SetHeader(&header, zthftNormal);
    settings.SetFooter(&footer, zthftNormal);
  }
  IZTRTFReadProperties* GetRTFReadProperties() override { return &settings; }

  TZTRTFErrorCode Load(const std::string& rtf) {
    platform::TStringStream in(rtf);
    return LoadRTFFromStream(in);
  }

  TImportDoc header, footer;
  TZTRTFReaderProperties settings;
};

// Reads rtf into doc with the settings; the result code.
TZTRTFErrorCode Import(TCustomZTData& doc, const std::string& rtf, TZTRTFReaderProperties& settings);
// The same with settings whose text and paragraph styles are added as needed.
TZTRTFErrorCode ImportAdding(TCustomZTData& doc, const std::string& rtf);

// One line per item: "kind [flags] [s<text style>] [p<para style>] [text]" with the kind's
// own values; tables list their rows ("row r: ..." with each cell's span and content), notes
// and cells their items, indented by two spaces a level.
std::vector<std::string> Dump(TCustomZTData& doc);
// The text of every item of the tree, paragraphs separated by "\n", cells by "|", rows by "\n".
std::string PlainText(TCustomZTData& doc);
// Styles from index `from` on, one line each.
std::vector<std::string> DumpTextStyles(const TZTStyle& style, Integer from);
std::vector<std::string> DumpParaStyles(const TZTStyle& style, Integer from);
std::vector<std::string> DumpListStyles(const TZTStyle& style, Integer from);

// A PNG file of w x h pixels, all one colour (0x00BBGGRR; red by default).
std::string Png(int w, int h, std::uint32_t rgb = 0x0000FF);
// JPEG, GIF and BMP files of w x h pixels of that colour.
std::string Jpeg(int w, int h, std::uint32_t rgb);
std::string Gif(int w, int h, std::uint32_t rgb);
std::string BmpFile(int w, int h, std::uint32_t rgb);
// Bytes as RTF hexadecimal picture data.
std::string Hex(const std::string& bytes);

}  // namespace zt::import_test
