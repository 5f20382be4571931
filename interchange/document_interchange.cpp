/*
 * Connects the document model to the library's RTF, HTML and plain-text code through one object
 * that implements the model's interchange interface. A document calls the interface, the override
 * forwards the call with its arguments unchanged, and the result comes straight back. The object
 * holds no state, so a single instance serves all documents. InstallDocumentInterchange has to run
 * before documents can reach these functions through the interface.
 */
#include "interchange/document_interchange.h"

#include "interchange/html/html_writer.h"
#include "interchange/rtf/rtf_import.h"
#include "interchange/rtf_writer/rtf_tables.h"
#include "interchange/rtf_writer/rtf_writer.h"
#include "interchange/text/plain_text.h"
#include "model/zt_data.h"

namespace zt {

namespace {

// Has no fields: whatever a save or load needs arrives as arguments, so calls for different
// documents share nothing here.
class TZTDocumentInterchange : public IZTDocumentInterchange {
 public:
  bool SaveRTF(TCustomZTData& data, const std::string& fileName, bool selectionOnly, platform::TColor color,
               TZTBackground* background) override {
    return SaveDocumentRTF(data, fileName, selectionOnly, color, background);
  }
  bool SaveRTFToStream(TCustomZTData& data, platform::TStream& stream, const TZTRTFSaveArgs& args) override {
    // The writer is a temporary built for this one call, so no writer state carries over from one
    // save to the next.
    return TZTRTFWriter(data, stream, args).Write();
  }
  void MakeRTFTables(TCustomZTData& data, TCustomZTRTFTables* rtfTables, TZTIntegerList* listOverrideCountList,
                     bool topLevel, bool addDefColors) override {
    MakeDocumentRTFTables(data, rtfTables, listOverrideCountList, topLevel, addDefColors);
  }
  bool SaveText(TCustomZTData& data, const std::string& fileName, Integer lineWidth, bool unicode,
                platform::Cardinal codePage) override {
    // The zt:: prefix is required. Inside the class a plain SaveText finds this method first, and
    // with the same parameters it would call itself without end. The same holds for the other
    // forwards that share their target's name.
    return zt::SaveText(data, fileName, lineWidth, unicode, codePage);
  }
  bool SaveHTMLToStream(TCustomZTData& data, platform::TStream& stream, const TZTHTMLSaveArgs& args) override {
    return WriteDocumentHTML(data, stream, args);
  }
  bool SaveHTML(TCustomZTData& data, const std::string& fileName, const TZTHTMLSaveArgs& args) override {
    return SaveDocumentHTML(data, fileName, args);
  }
  bool SaveTextToStream(TCustomZTData& data, const std::string& path, platform::TStream& stream, Integer lineWidth,
                        bool selectionOnly, bool textOnly, bool unicode, bool unicodeWriteSignature,
                        platform::Cardinal codePage) override {
    // Four bool parameters stand side by side, so the compiler won't notice two of them swapped;
    // keep the order equal to the interface's.
    return zt::SaveTextToStream(data, path, stream, lineWidth, selectionOnly, textOnly, unicode,
                                unicodeWriteSignature, codePage);
  }
  bool AddTextNLEx(TCustomZTData& data, const TZTRawByteString& s, Integer styleNo, Integer firstParaNo,
                   Integer otherParaNo, bool asSingleParagraph, bool isANSI, platform::Cardinal codePage,
                   const TZTTag& tag) override {
    return zt::AddTextNLEx(data, s, styleNo, firstParaNo, otherParaNo, asSingleParagraph, isANSI, codePage, tag);
  }
  void AddTextNLWRaw(TCustomZTData& data, const TZTRawByteString& s, Integer styleNo, Integer firstParaNo,
                     Integer otherParaNo, bool defAsSingleParagraph) override {
    zt::AddTextNLWRaw(data, s, styleNo, firstParaNo, otherParaNo, defAsSingleParagraph);
  }
  bool LoadText(TCustomZTData& data, const std::string& fileName, Integer styleNo, Integer paraNo,
                bool asSingleParagraph, platform::Cardinal codePage) override {
    return zt::LoadText(data, fileName, styleNo, paraNo, asSingleParagraph, codePage);
  }
  bool LoadTextFromStream(TCustomZTData& data, platform::TStream& stream, Integer styleNo, Integer paraNo,
                          bool asSingleParagraph, platform::Cardinal codePage) override {
    return zt::LoadTextFromStream(data, stream, styleNo, paraNo, asSingleParagraph, codePage);
  }
  bool LoadTextW(TCustomZTData& data, const std::string& fileName, Integer styleNo, Integer paraNo,
                 bool defAsSingleParagraph) override {
    return zt::LoadTextW(data, fileName, styleNo, paraNo, defAsSingleParagraph);
  }
  bool LoadTextFromStreamW(TCustomZTData& data, platform::TStream& stream, Integer styleNo, Integer paraNo,
                           bool defAsSingleParagraph) override {
    return zt::LoadTextFromStreamW(data, stream, styleNo, paraNo, defAsSingleParagraph);
  }
};

}  // namespace

void InstallDocumentInterchange() {
  // A function-local static is built on the first call and lives until the program ends, so the
  // pointer handed over below stays valid, and a repeated call passes the same address.
  static TZTDocumentInterchange interchange;
  SetZTDocumentInterchange(&interchange);
  RegisterRTFImport();
}

}  // namespace zt
