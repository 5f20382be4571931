// The RTF writer and the plain-text loading and saving of a document are built in the
// interchange library, above the model, the viewer and the tables that call them. They reach
// them through the container's methods (zt_data.h), which forward to the implementation the
// interchange library installs here (InstallDocumentInterchange). While none is installed,
// every one of those methods fails: False, nothing written, nothing added.
#pragma once

#include <string>

#include "foundation/text/html_text.h"
#include "model/zt_item.h"
#include "platform/rtl/types.h"

namespace platform {
class TStream;
}

namespace zt {

class TCustomZTData;
class TZTBackground;

// The documents written as the six header and footer groups of an RTF file (nullptr: none).
struct TZTRTFHeaderFooters {
  TCustomZTData* Header = nullptr;
  TCustomZTData* Footer = nullptr;
  TCustomZTData* FirstPageHeader = nullptr;
  TCustomZTData* FirstPageFooter = nullptr;
  TCustomZTData* EvenPagesHeader = nullptr;
  TCustomZTData* EvenPagesFooter = nullptr;
};

// The arguments of one RTF writing call (see TCustomZTData::SaveRTFToStream).
struct TZTRTFSaveArgs {
  std::string Path;            // folder for files items may write, with its trailing separator
  bool SelectionOnly = false;  // only the save range of the selection
  Integer Level = 0;           // nesting: 0 top document, 1 table cell, 2 cell of a nested table
  platform::TColor Color = platform::clNone;  // document background; joins the colour table
  TZTBackground* Background = nullptr;        // passed through, not written
  TCustomZTRTFTables* RTFTables = nullptr;    // made by a top call
  TZTIntegerList* StyleToFont = nullptr;      // font number of every text style; made by a top call
  TZTIntegerList* ListOverrideOffsetsList1 = nullptr;  // per list: override count, then first override
  TZTIntegerList* ListOverrideOffsetsList2 = nullptr;  // the override numbers markers advance
  bool CompleteDocument = false;  // header and closing brace
  bool HiddenParent = false;      // inside hidden text: every run hidden
  TZTRTFHeaderFooters HeadersFooters;
};

// The arguments of one HTML writing call (see TCustomZTData::SaveHTMLToStream and
// SaveHTMLToStreamEx). The two counters are the caller's and are updated in place.
struct TZTHTMLSaveArgs {
  bool UseCSS = false;         // the CSS writer (HTML 4.01 or XHTML 1.1 with style classes)
  std::string Path;            // folder for picture files, with its trailing separator
  std::u16string Title;
  std::string ImagesPrefix;    // start of the names of picture files
  std::u16string ExtraStyles;  // CSS writer: rules added to the style element
  std::u16string ExternalCSS;  // CSS writer: a style sheet file linked instead of the classes
  std::u16string CPPrefix;     // CSS writer: prefix of anchor names ("ZentrovaCheckpoint" when empty)
  TZTSaveOptions Options = 0;
  platform::TColor Color = platform::clNone;       // page colour (clNone: none)
  platform::TColor* CurrentFileColor = nullptr;    // CSS writer: colour behind the item being written
  Integer* imgSaveNo = nullptr;                    // running number of saved pictures
  Integer LeftMargin = 0, TopMargin = 0, RightMargin = 0, BottomMargin = 0;
  TZTBackground* Background = nullptr;
  TZTList* Bullets = nullptr;  // bullet pictures already saved (nullptr: the writer keeps its own)
};

class IZTDocumentInterchange {
 public:
  virtual ~IZTDocumentInterchange() = default;
  virtual bool SaveRTF(TCustomZTData& data, const std::string& fileName, bool selectionOnly, platform::TColor color,
                       TZTBackground* background) = 0;
  virtual bool SaveRTFToStream(TCustomZTData& data, platform::TStream& stream, const TZTRTFSaveArgs& args) = 0;
  virtual void MakeRTFTables(TCustomZTData& data, TCustomZTRTFTables* rtfTables, TZTIntegerList* listOverrideCountList,
                             bool topLevel, bool addDefColors) = 0;
  virtual bool SaveText(TCustomZTData& data, const std::string& fileName, Integer lineWidth, bool unicode,
                        platform::Cardinal codePage) = 0;
  // The HTML writers: the stream writer, and the file (replaced in one step) written through
  // the document's own SaveHTMLToStream or SaveHTMLToStreamEx.
  virtual bool SaveHTMLToStream(TCustomZTData& data, platform::TStream& stream, const TZTHTMLSaveArgs& args) = 0;
  virtual bool SaveHTML(TCustomZTData& data, const std::string& fileName, const TZTHTMLSaveArgs& args) = 0;
  virtual bool SaveTextToStream(TCustomZTData& data, const std::string& path, platform::TStream& stream,
                                Integer lineWidth, bool selectionOnly, bool textOnly, bool unicode,
                                bool unicodeWriteSignature, platform::Cardinal codePage) = 0;
  virtual bool AddTextNLEx(TCustomZTData& data, const TZTRawByteString& s, Integer styleNo, Integer firstParaNo,
                           Integer otherParaNo, bool asSingleParagraph, bool isANSI, platform::Cardinal codePage,
                           const TZTTag& tag) = 0;
  virtual void AddTextNLWRaw(TCustomZTData& data, const TZTRawByteString& s, Integer styleNo, Integer firstParaNo,
                             Integer otherParaNo, bool defAsSingleParagraph) = 0;
  virtual bool LoadText(TCustomZTData& data, const std::string& fileName, Integer styleNo, Integer paraNo,
                        bool asSingleParagraph, platform::Cardinal codePage) = 0;
  virtual bool LoadTextFromStream(TCustomZTData& data, platform::TStream& stream, Integer styleNo, Integer paraNo,
                                  bool asSingleParagraph, platform::Cardinal codePage) = 0;
  virtual bool LoadTextW(TCustomZTData& data, const std::string& fileName, Integer styleNo, Integer paraNo,
                         bool defAsSingleParagraph) = 0;
  virtual bool LoadTextFromStreamW(TCustomZTData& data, platform::TStream& stream, Integer styleNo, Integer paraNo,
                                   bool defAsSingleParagraph) = 0;
};

// The installed implementation (nullptr before the interchange library installs one). The
// object is not owned and must outlive every document that uses it.
IZTDocumentInterchange* GetZTDocumentInterchange();
void SetZTDocumentInterchange(IZTDocumentInterchange* value);

}  // namespace zt
