/*
 * Carries the formatting and destination of one RTF group and copies them between group levels.
 * Assign shares the row record and field code by pointer; RowProps and AppendFieldCode split them
 * off before a change, while SetFieldCode puts a new string in place. Border words reach their
 * paragraph, row or cell through CurrentBorderSide.
 */
#include "interchange/rtf/rtf_state.h"

namespace zt {

TZTRTFReaderState::TZTRTFReaderState() : FCharProps(NewRTFCharProperties()) {}

void TZTRTFReaderState::Reset() {
  FDefLanguage = 0;
  FCharProps->Reset(0, 0);
  FParaProps.Reset();
  FSectProps.Reset();
  FRowProps.reset();
  FInNote = false;
  FInEndnoteFootnote = false;
  FCurrentBorderType = rtf_bt_Para;
  rds = rdsNorm;
  ris = risNorm;
  FFieldCode.reset();
  FBmkStartName.clear();
  FFieldInserted = false;
  DefFontNumber = 0;
  DefFontIndex = -1;
  FHFType = rtf_hf_MainText;
  FShapeDepth = 0;
  FNestedRowDefinitions = -1;
}

void TZTRTFReaderState::Assign(const TZTRTFReaderState& source) {
  if (&source == this) return;
  FCharProps->Assign(*source.FCharProps);
  FParaProps.Assign(source.FParaProps);
  FSectProps.Assign(source.FSectProps);
  // Both states now hold one row record, so writes must go through RowProps, which separates them.
  FRowProps = source.FRowProps;
  FDefLanguage = source.FDefLanguage;
  rds = source.rds;
  ris = source.ris;
  FCurrentBorderType = source.FCurrentBorderType;
  FHFType = source.FHFType;
  FFieldCode = source.FFieldCode;
  FFieldInserted = source.FFieldInserted;
  FInNote = source.FInNote;
  FInEndnoteFootnote = source.FInEndnoteFootnote;
  FShapeDepth = source.FShapeDepth;
  FNestedRowDefinitions = source.FNestedRowDefinitions;
}

TZTRTFRowProperties& TZTRTFReaderState::RowProps() {
  if (!FRowProps) {
    FRowProps = std::make_shared<TZTRTFRowProperties>();
  } else if (FRowProps.use_count() > 1) {
    // This copies the list of cell pointers, not the cells; PendingCell later splits off the one
    // cell that changes.
    FRowProps = std::make_shared<TZTRTFRowProperties>(*FRowProps);
  }
  return *FRowProps;
}

TZTRTFBorderSide* TZTRTFReaderState::CurrentBorderSide() {
  switch (FCurrentBorderType) {
    case rtf_bt_Para:
      return &FParaProps.Border().Side(FParaProps.FCurBorderSide);
    case rtf_bt_Row: {
      TZTRTFRowProperties& row = RowProps();
      return &row.FBorder.Side(row.FCurBorderSide);
    }
    case rtf_bt_Cell: {
      // Asking for the side already makes a row record if none exists. A fresh row has one pending
      // cell, so nullptr comes back once FinishCells has emptied the list.
      TZTRTFCellProperties* cell = RowProps().PendingCell();
      return cell != nullptr ? &cell->FBorder.Side(cell->FCurBorderSide) : nullptr;
    }
    default:
      return nullptr;
  }
}

const std::u16string& TZTRTFReaderState::FieldCode() const {
  // Static, because the method returns a reference that must outlive the call.
  static const std::u16string empty;
  return FFieldCode ? *FFieldCode : empty;
}

void TZTRTFReaderState::SetFieldCode(std::u16string code) {
  if (code.size() > kRTFMaxFieldCodeLength) code.resize(kRTFMaxFieldCodeLength);
  // An empty code is stored as null, which FieldCode reads back as an empty string.
  FFieldCode = code.empty() ? nullptr : std::make_shared<std::u16string>(std::move(code));
}

void TZTRTFReaderState::AppendFieldCode(std::u16string_view text) {
  const std::size_t length = FieldCode().size();
  if (text.empty() || length >= kRTFMaxFieldCodeLength) return;
  // Keeps what still fits: with 8190 characters stored, a text of 5 adds its first 2.
  text = text.substr(0, kRTFMaxFieldCodeLength - length);
  if (!FFieldCode) {
    FFieldCode = std::make_shared<std::u16string>();
  } else if (FFieldCode.use_count() > 1) {
    FFieldCode = std::make_shared<std::u16string>(*FFieldCode);
  }
  FFieldCode->append(text);
}

}  // namespace zt
