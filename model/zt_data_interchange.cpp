// The container's RTF writing and plain-text loading and saving: each forwards to the
// implementation the interchange library installed.
#include "model/zt_data.h"

#include <string>
#include <utility>
#include <vector>

#include "foundation/text/item_text.h"

namespace zt {

namespace {
// Null until SetZTDocumentInterchange installs an object, so the methods that forward to it test
// the pointer first. Without it the bool methods return false and the void ones do nothing.
// Nothing here deletes the object: whoever installs it keeps it alive for as long as documents may
// be saved or loaded.
IZTDocumentInterchange* gInterchange = nullptr;
}  // namespace

IZTDocumentInterchange* GetZTDocumentInterchange() { return gInterchange; }
// Swaps the pointer without deleting the previous object. Passing null brings back the state in
// which saving and loading report false.
void SetZTDocumentInterchange(IZTDocumentInterchange* value) { gInterchange = value; }

bool TCustomZTData::SaveRTF(const std::string& FileName, bool SelectionOnly, platform::TColor Color,
                            TZTBackground* Background) {
  // The null test has to come first, because && then skips the call. A false result therefore has
  // two meanings the caller can't tell apart: nothing is installed, or the implementation itself
  // reported failure.
  return gInterchange && gInterchange->SaveRTF(*this, FileName, SelectionOnly, Color, Background);
}

bool TCustomZTData::SaveRTFToStream(platform::TStream& Stream, const std::string& Path, bool SelectionOnly,
                                    Integer Level, platform::TColor Color, TZTBackground* Background,
                                    TCustomZTRTFTables* RTFTables, TZTIntegerList* StyleToFont,
                                    TZTIntegerList* ListOverrideOffsetsList1, TZTIntegerList* ListOverrideOffsetsList2,
                                    bool CompleteDocument, bool HiddenParent,
                                    const TZTRTFHeaderFooters& HeadersFooters) {
  // Returns before the argument block is built, so nothing is copied and Stream stays untouched
  // when no implementation is installed.
  if (!gInterchange) return false;
  // The long parameter list travels as one block. The block is a local and ends with this call, so
  // an implementation that needs a value later has to copy it.
  TZTRTFSaveArgs args;
  args.Path = Path;
  args.SelectionOnly = SelectionOnly;
  args.Level = Level;
  args.Color = Color;
  // This pointer and the table and list pointers after it are passed on exactly as received, null
  // included. No ownership changes hands here.
  args.Background = Background;
  args.RTFTables = RTFTables;
  args.StyleToFont = StyleToFont;
  args.ListOverrideOffsetsList1 = ListOverrideOffsetsList1;
  args.ListOverrideOffsetsList2 = ListOverrideOffsetsList2;
  args.CompleteDocument = CompleteDocument;
  args.HiddenParent = HiddenParent;
  args.HeadersFooters = HeadersFooters;
  return gInterchange->SaveRTFToStream(*this, Stream, args);
}

void TCustomZTData::MakeRTFTables(TCustomZTRTFTables* RTFTables, TZTIntegerList* ListOverrideCountList, bool TopLevel,
                                  bool AddDefColors) {
  // Being void, this gives the caller no sign that nothing is installed: RTFTables and
  // ListOverrideCountList are then simply left as they were.
  if (gInterchange) gInterchange->MakeRTFTables(*this, RTFTables, ListOverrideCountList, TopLevel, AddDefColors);
}

namespace {

// Fills the fields that the four positional HTML savers have in common. ExtraStyles, ExternalCSS,
// CPPrefix, CurrentFileColor and Bullets keep the defaults of TZTHTMLSaveArgs, and a caller that
// has values for them sets them on the returned block.
TZTHTMLSaveArgs HTMLArgs(bool useCSS, const std::string& path, const std::u16string& title,
                         const std::string& imagesPrefix, TZTSaveOptions options, platform::TColor color,
                         Integer& imgSaveNo, Integer leftMargin, Integer topMargin, Integer rightMargin,
                         Integer bottomMargin, TZTBackground* background) {
  TZTHTMLSaveArgs args;
  args.UseCSS = useCSS;
  args.Path = path;
  args.Title = title;
  args.ImagesPrefix = imagesPrefix;
  args.Options = options;
  args.Color = color;
  // Stores the address of the caller's counter, not its value, so that an implementation which
  // advances it also advances it for the caller. The counter must outlive the returned block.
  args.imgSaveNo = &imgSaveNo;
  args.LeftMargin = leftMargin;
  args.TopMargin = topMargin;
  args.RightMargin = rightMargin;
  args.BottomMargin = bottomMargin;
  args.Background = background;
  return args;
}

}  // namespace

bool TCustomZTData::SaveHTML(const std::string& FileName, const std::u16string& Title, const std::string& ImagesPrefix,
                             TZTSaveOptions Options, platform::TColor Color, Integer& imgSaveNo, Integer LeftMargin,
                             Integer TopMargin, Integer RightMargin, Integer BottomMargin, TZTBackground* Background) {
  if (!gInterchange) return false;
  // The target is given as FileName, so Path stays empty. The false turns CSS off, and no style
  // strings, current colour or bullet list are set for this form.
  return gInterchange->SaveHTML(*this, FileName,
                                HTMLArgs(false, {}, Title, ImagesPrefix, Options, Color, imgSaveNo, LeftMargin,
                                         TopMargin, RightMargin, BottomMargin, Background));
}

bool TCustomZTData::SaveHTMLEx(const std::string& FileName, const std::u16string& Title,
                               const std::string& ImagesPrefix, const std::u16string& ExtraStyles,
                               const std::u16string& ExternalCSS, const std::u16string& CPPrefix,
                               TZTSaveOptions Options, platform::TColor Color, platform::TColor& CurrentFileColor,
                               Integer& imgSaveNo, Integer LeftMargin, Integer TopMargin, Integer RightMargin,
                               Integer BottomMargin, TZTBackground* Background) {
  if (!gInterchange) return false;
  // Same common block as SaveHTML, but with UseCSS on. The fields that matter only to this form
  // are added below, before the call.
  TZTHTMLSaveArgs args = HTMLArgs(true, {}, Title, ImagesPrefix, Options, Color, imgSaveNo, LeftMargin, TopMargin,
                                  RightMargin, BottomMargin, Background);
  args.ExtraStyles = ExtraStyles;
  args.ExternalCSS = ExternalCSS;
  args.CPPrefix = CPPrefix;
  // Passed by address, like the image counter, so a colour the implementation writes reaches the
  // caller's variable.
  args.CurrentFileColor = &CurrentFileColor;
  return gInterchange->SaveHTML(*this, FileName, args);
}

bool TCustomZTData::SaveHTMLToStream(platform::TStream& Stream, const std::string& Path, const std::u16string& Title,
                                     const std::string& ImagesPrefix, TZTSaveOptions Options, platform::TColor Color,
                                     Integer& imgSaveNo, Integer LeftMargin, Integer TopMargin, Integer RightMargin,
                                     Integer BottomMargin, TZTBackground* Background, TZTList* Bullets) {
  if (!gInterchange) return false;
  // A stream has no file name of its own, so Path is handed over in the block here, whereas the
  // file variants leave it empty.
  TZTHTMLSaveArgs args = HTMLArgs(false, Path, Title, ImagesPrefix, Options, Color, imgSaveNo, LeftMargin, TopMargin,
                                  RightMargin, BottomMargin, Background);
  // Only the stream variants take a bullet list. The pointer is passed on as it is, and the list
  // stays the caller's.
  args.Bullets = Bullets;
  return gInterchange->SaveHTMLToStream(*this, Stream, args);
}

bool TCustomZTData::SaveHTMLToStreamEx(platform::TStream& Stream, const std::string& Path,
                                       const std::u16string& Title, const std::string& ImagesPrefix,
                                       const std::u16string& ExtraStyles, const std::u16string& ExternalCSS,
                                       const std::u16string& CPPrefix, TZTSaveOptions Options, platform::TColor Color,
                                       platform::TColor& CurrentFileColor, Integer& imgSaveNo, Integer LeftMargin,
                                       Integer TopMargin, Integer RightMargin, Integer BottomMargin,
                                       TZTBackground* Background, TZTList* Bullets) {
  if (!gInterchange) return false;
  // Combines both extensions: UseCSS is on as in SaveHTMLEx, and Path and Bullets are set as in
  // SaveHTMLToStream.
  TZTHTMLSaveArgs args = HTMLArgs(true, Path, Title, ImagesPrefix, Options, Color, imgSaveNo, LeftMargin, TopMargin,
                                  RightMargin, BottomMargin, Background);
  args.ExtraStyles = ExtraStyles;
  args.ExternalCSS = ExternalCSS;
  args.CPPrefix = CPPrefix;
  args.CurrentFileColor = &CurrentFileColor;
  args.Bullets = Bullets;
  return gInterchange->SaveHTMLToStream(*this, Stream, args);
}

// Unpacks a ready argument block into the positional stream methods, which build a fresh block
// from it. Both forms of call thus reach the implementation by the same route, and UseCSS alone
// decides which method is used.
bool TCustomZTData::SaveHTMLToStreamArgs(platform::TStream& Stream, const TZTHTMLSaveArgs& args) {
  // The positional methods need a reference, while the block may hold a null pointer. In that case
  // this local is bound instead: the counter starts at 0 and its final value is dropped on return.
  Integer noCounter = 0;
  Integer& imgSaveNo = args.imgSaveNo ? *args.imgSaveNo : noCounter;
  // The plain form has no parameters for ExtraStyles, ExternalCSS, CPPrefix or CurrentFileColor,
  // so values set for them in args have no effect when UseCSS is false.
  if (!args.UseCSS)
    return SaveHTMLToStream(Stream, args.Path, args.Title, args.ImagesPrefix, args.Options, args.Color, imgSaveNo,
                            args.LeftMargin, args.TopMargin, args.RightMargin, args.BottomMargin, args.Background,
                            args.Bullets);
  // Used when args has no CurrentFileColor. It starts out equal to args.Color, and whatever is
  // written to it is lost on return.
  platform::TColor noColor = args.Color;
  platform::TColor& currentFileColor = args.CurrentFileColor ? *args.CurrentFileColor : noColor;
  return SaveHTMLToStreamEx(Stream, args.Path, args.Title, args.ImagesPrefix, args.ExtraStyles, args.ExternalCSS,
                            args.CPPrefix, args.Options, args.Color, currentFileColor, imgSaveNo, args.LeftMargin,
                            args.TopMargin, args.RightMargin, args.BottomMargin, args.Background, args.Bullets);
}

bool TCustomZTData::SaveText(const std::string& FileName, Integer LineWidth, bool Unicode,
                             platform::Cardinal CodePage) {
  // As with SaveRTF, false covers both a missing implementation and a failed save.
  return gInterchange && gInterchange->SaveText(*this, FileName, LineWidth, Unicode, CodePage);
}

// Path comes before Stream here, the reverse of the RTF and HTML stream methods. Keep that in mind
// when changing a call.
bool TCustomZTData::SaveTextToStream(const std::string& Path, platform::TStream& Stream, Integer LineWidth,
                                     bool SelectionOnly, bool TextOnly, bool Unicode, bool UnicodeWriteSignature,
                                     platform::Cardinal CodePage) {
  return gInterchange && gInterchange->SaveTextToStream(*this, Path, Stream, LineWidth, SelectionOnly, TextOnly,
                                                        Unicode, UnicodeWriteSignature, CodePage);
}

const std::vector<std::string>& TCustomZTData::TextSaveWarningMessages() {
  // The messages are kept once, in the absolute root, so a nested document reads the same list as
  // the document that holds it.
  TCustomZTData* root = GetAbsoluteRootData();
  // At the root itself, or where no root is found, the test fails and the own field is returned,
  // which ends the recursion. The result is a reference, so a later SetTextSaveWarningMessages
  // changes what the caller sees through it.
  return root && root != this ? root->TextSaveWarningMessages() : textSaveWarningMessages_;
}

// Must choose the same document as the getter, otherwise messages stored through a nested document
// could not be read back. The vector is taken by value and moved at each step, so forwarding
// doesn't copy the strings again.
void TCustomZTData::SetTextSaveWarningMessages(std::vector<std::string> Messages) {
  TCustomZTData* root = GetAbsoluteRootData();
  if (root && root != this)
    root->SetTextSaveWarningMessages(std::move(Messages));
  else
    textSaveWarningMessages_ = std::move(Messages);
}

bool TCustomZTData::AddTextNLEx(const TZTRawByteString& s, Integer StyleNo, Integer FirstParaNo, Integer OtherParaNo,
                                bool AsSingleParagraph, bool IsANSI, platform::Cardinal CodePage, const TZTTag& Tag) {
  // AddTextNLR, AddTextNLA and AddTextBlockNLA all end here, so the check for an installed
  // implementation is made once for them.
  return gInterchange && gInterchange->AddTextNLEx(*this, s, StyleNo, FirstParaNo, OtherParaNo, AsSingleParagraph,
                                                   IsANSI, CodePage, Tag);
}

bool TCustomZTData::AddTextNLR(const TZTRawByteString& s, Integer StyleNo, Integer FirstParaNo, Integer OtherParaNo) {
  // IsANSI is false because the bytes are raw, not declared as 8-bit text. Code page 0 and an
  // empty tag are passed, and line ends are not forced into a single paragraph.
  return AddTextNLEx(s, StyleNo, FirstParaNo, OtherParaNo, false, false, 0, {});
}

bool TCustomZTData::AddTextNLA(std::string_view s, Integer StyleNo, Integer FirstParaNo, Integer OtherParaNo) {
  // The view is copied into an owning raw string because AddTextNLEx takes one. IsANSI is true
  // here, which is the difference from AddTextNLR.
  return AddTextNLEx(TZTRawByteString(s), StyleNo, FirstParaNo, OtherParaNo, false, true, 0, {});
}

bool TCustomZTData::AddTextBlockNLA(std::string_view s, Integer StyleNo, Integer ParaNo) {
  // ParaNo is given both for the first and for the other paragraphs, and AsSingleParagraph is
  // true, so the block has one paragraph style throughout.
  return AddTextNLEx(TZTRawByteString(s), StyleNo, ParaNo, ParaNo, true, true, 0, {});
}

void TCustomZTData::AddTextNLWRaw(const TZTRawByteString& s, Integer StyleNo, Integer FirstParaNo,
                                  Integer OtherParaNo, bool DefAsSingleParagraph) {
  // Returns nothing, so with no implementation installed the text is dropped without a sign to the
  // caller.
  if (gInterchange) gInterchange->AddTextNLWRaw(*this, s, StyleNo, FirstParaNo, OtherParaNo, DefAsSingleParagraph);
}

void TCustomZTData::AddTextNLW(std::u16string_view s, Integer StyleNo, Integer FirstParaNo, Integer OtherParaNo,
                               bool DefAsSingleParagraph) {
  // Turns the UTF-16 view into raw bytes and leaves the rest to AddTextNLWRaw, so both forms are
  // added in the same way.
  AddTextNLWRaw(UnicodeToRaw(s), StyleNo, FirstParaNo, OtherParaNo, DefAsSingleParagraph);
}

bool TCustomZTData::LoadText(const std::string& FileName, Integer StyleNo, Integer ParaNo, bool AsSingleParagraph,
                             platform::Cardinal CodePage) {
  return gInterchange && gInterchange->LoadText(*this, FileName, StyleNo, ParaNo, AsSingleParagraph, CodePage);
}

bool TCustomZTData::LoadTextFromStream(platform::TStream& Stream, Integer StyleNo, Integer ParaNo,
                                       bool AsSingleParagraph, platform::Cardinal CodePage) {
  return gInterchange &&
         gInterchange->LoadTextFromStream(*this, Stream, StyleNo, ParaNo, AsSingleParagraph, CodePage);
}

bool TCustomZTData::LoadTextW(const std::string& FileName, Integer StyleNo, Integer ParaNo,
                              bool DefAsSingleParagraph) {
  // There is no code page parameter in the W loaders, unlike LoadText and LoadTextFromStream,
  // whose 8-bit bytes need one to be read.
  return gInterchange && gInterchange->LoadTextW(*this, FileName, StyleNo, ParaNo, DefAsSingleParagraph);
}

bool TCustomZTData::LoadTextFromStreamW(platform::TStream& Stream, Integer StyleNo, Integer ParaNo,
                                        bool DefAsSingleParagraph) {
  return gInterchange && gInterchange->LoadTextFromStreamW(*this, Stream, StyleNo, ParaNo, DefAsSingleParagraph);
}

}  // namespace zt
