// The RTF reader's group state: the property records and the destination in force in one group.
// The reader copies it at every `{` and restores it at `}`.
//
// The row record and the field code are shared between the copies until one of them changes
// (a change makes a private copy first), so a deep group stack costs no copying of tables or
// long field codes. A field code keeps at most kRTFMaxFieldCodeLength characters.
#pragma once

#include <memory>
#include <string>

#include "interchange/rtf/rtf_char_props.h"
#include "interchange/rtf/rtf_para_props.h"
#include "interchange/rtf/rtf_row_props.h"
#include "interchange/rtf/rtf_types.h"

namespace zt {

constexpr std::size_t kRTFMaxFieldCodeLength = 8192;

// What places a group's text: its destination and the note, header or footer, shape and group of
// nested-row words it is in.
struct TZTRTFDestinationMark {
  TRTFrds rds = rdsNorm;
  bool inNote = false;
  bool inEndnoteFootnote = false;
  TZTRTFHeaderFooterType hfType = rtf_hf_MainText;
  Integer shapeDepth = 0;
  bool inNestedRows = false;
  bool operator==(const TZTRTFDestinationMark&) const = default;
};

class TZTRTFReaderState {
 public:
  TZTRTFReaderState();
  TZTRTFReaderState(const TZTRTFReaderState&) = delete;
  TZTRTFReaderState& operator=(const TZTRTFReaderState&) = delete;

  void Reset();
  // Copies the property records, the default language, the destination and input state, the
  // border target, the header/footer kind, the field code and its inserted flag, the note flags,
  // the shape depth and the count of nested-row definitions; the bookmark name and the default
  // font number and index stay as they are.
  void Assign(const TZTRTFReaderState& source);
  TZTRTFDestinationMark DestinationMark() const {
    return {rds, FInNote, FInEndnoteFootnote, FHFType, FShapeDepth, FNestedRowDefinitions >= 0};
  }

  // Drops this state's hold on the shared records (a popped state kept for reuse).
  void ReleaseShared() {
    FRowProps.reset();
    FFieldCode.reset();
  }

  // The row record, made on first use, private to this state.
  TZTRTFRowProperties& RowProps();
  const TZTRTFRowProperties* FindRowProps() const { return FRowProps.get(); }
  // The side that border words change now (made on demand), or nullptr for character and other
  // borders and for a row without cells.
  TZTRTFBorderSide* CurrentBorderSide();

  const std::u16string& FieldCode() const;
  void SetFieldCode(std::u16string code);
  // Appends up to the length bound.
  void AppendFieldCode(std::u16string_view text);
  void ShareFieldCodeOf(const TZTRTFReaderState& source) { FFieldCode = source.FFieldCode; }

  Cardinal FDefLanguage = 0;
  std::unique_ptr<TZTRTFCharProperties> FCharProps;
  TZTRTFParaProperties FParaProps;
  TZTRTFSectionProperties FSectProps;
  bool FInNote = false;
  // In a footnote that an endnote's text holds (FInNote is set too).
  bool FInEndnoteFootnote = false;
  TZTRTFCurrentBorderType FCurrentBorderType = rtf_bt_Para;
  TRTFrds rds = rdsNorm;
  TRTFris ris = risNorm;
  std::u16string FBmkStartName;
  bool FFieldInserted = false;
  Integer DefFontNumber = 0;
  Integer DefFontIndex = -1;
  TZTRTFHeaderFooterType FHFType = rtf_hf_MainText;
  // How many shapes hold this group (a group of shapes and the shapes in it count each).
  Integer FShapeDepth = 0;
  // In a group of nested-row words (`nesttableprops`): the row definitions (`trowd`) met in it
  // so far; -1 outside such a group.
  Integer FNestedRowDefinitions = -1;

 private:
  std::shared_ptr<TZTRTFRowProperties> FRowProps;
  std::shared_ptr<std::u16string> FFieldCode;
};

}  // namespace zt
