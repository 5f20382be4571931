{ Reads a table's component stream with the Free Pascal run-time library's TReader and lists
  what it read, one "name=value" line each: table_stream_dump <in> <out>.
  The classes below declare the published properties and stream properties of the table, its
  cells and the two carrier components; the stream's cell list is read with TReader's own
  ReadInteger, ReadListBegin, ReadComponent and ReadListEnd. }
program table_stream_dump;
{$mode objfpc}{$H+}
uses Classes, SysUtils, TypInfo;

type
  TColor = -$7FFFFFFF - 1..$7FFFFFFF;
  TZTTableOption = (zttoEditing, zttoRowSizing, zttoColSizing, zttoRowSelect, zttoColSelect, zttoNoCellSelect,
    zttoRTFSaveCellPixelBestWidth, zttoRTFAllowAutofit, zttoHideGridLines, zttoOverlappingCorners,
    zttoCellBelowBorders, zttoIgnoreContentWidth, zttoIgnoreContentHeight);
  TZTTableOptions = set of TZTTableOption;
  TZTTablePrintOption = (zttoHalftoneBorders, zttoRowsSplit, zttoWhiteBackground);
  TZTTablePrintOptions = set of TZTTablePrintOption;
  TZTTableBorderStyle = (zttbRaised, zttbLowered, zttbColor, zttbRaisedColor, zttbLoweredColor);
  TZTItemBackgroundStyle = (ztbsColor, ztbsStretched, ztbsTiled, ztbsCentered);
  TZTCellVAlign = (ztcTop, ztcMiddle, ztcBottom, ztcVDefault);
  TZTDocRotation = (ztrotNone, ztrot90, ztrot180, ztrot270);

  TZTBooleanRect = class(TPersistent)
  private
    FLeft, FTop, FRight, FBottom: Boolean;
  public
    constructor Create;
  published
    property Left: Boolean read FLeft write FLeft default True;
    property Right: Boolean read FRight write FRight default True;
    property Top: Boolean read FTop write FTop default True;
    property Bottom: Boolean read FBottom write FBottom default True;
  end;

  { What a binary "BackgroundImg" or "Data" held. }
  TBinaryNote = class(TPersistent)
  public
    Text: string;
    procedure ReadPicture(Stream: TStream);
    procedure ReadData(Stream: TStream);
  end;

  TZTTableItemInfo = class(TPersistent)
  private
    FOptions: TZTTableOptions;
    FPrintOptions: TZTTablePrintOptions;
    FBestWidth, FHeadingRowCount, FBorderWidth, FBorderVSpacing, FBorderHSpacing: Integer;
    FCellBorderWidth, FCellHPadding, FCellVPadding, FVRuleWidth, FHRuleWidth: Integer;
    FCellVSpacing, FCellHSpacing: Integer;
    FColor, FBorderColor, FBorderLightColor, FCellBorderColor, FCellBorderLightColor: TColor;
    FVRuleColor, FHRuleColor: TColor;
    FBackgroundStyle: TZTItemBackgroundStyle;
    FTextRowSeparator, FTextColSeparator: WideString;
    FBorderStyle, FCellBorderStyle: TZTTableBorderStyle;
    FVisibleBorders: TZTBooleanRect;
    FVOutermostRule, FHOutermostRule: Boolean;
    procedure SetCellPadding(Value: Integer);
  protected
    procedure DefineProperties(Filer: TFiler); override;
  public
    Picture: TBinaryNote;
    constructor Create;
  published
    property Options: TZTTableOptions read FOptions write FOptions;
    property PrintOptions: TZTTablePrintOptions read FPrintOptions write FPrintOptions;
    property BestWidth: Integer read FBestWidth write FBestWidth;
    property Color: TColor read FColor write FColor;
    property BackgroundStyle: TZTItemBackgroundStyle read FBackgroundStyle write FBackgroundStyle;
    property HeadingRowCount: Integer read FHeadingRowCount write FHeadingRowCount;
    property TextRowSeparator: WideString read FTextRowSeparator write FTextRowSeparator;
    property TextColSeparator: WideString read FTextColSeparator write FTextColSeparator;
    property BorderWidth: Integer read FBorderWidth write FBorderWidth;
    property BorderColor: TColor read FBorderColor write FBorderColor;
    property BorderLightColor: TColor read FBorderLightColor write FBorderLightColor;
    property BorderStyle: TZTTableBorderStyle read FBorderStyle write FBorderStyle;
    property BorderVSpacing: Integer read FBorderVSpacing write FBorderVSpacing;
    property BorderHSpacing: Integer read FBorderHSpacing write FBorderHSpacing;
    property VisibleBorders: TZTBooleanRect read FVisibleBorders;
    property CellBorderWidth: Integer read FCellBorderWidth write FCellBorderWidth;
    property CellBorderColor: TColor read FCellBorderColor write FCellBorderColor;
    property CellBorderLightColor: TColor read FCellBorderLightColor write FCellBorderLightColor;
    property CellHPadding: Integer read FCellHPadding write FCellHPadding;
    property CellVPadding: Integer read FCellVPadding write FCellVPadding;
    property CellPadding: Integer read FCellHPadding write SetCellPadding;
    property CellBorderStyle: TZTTableBorderStyle read FCellBorderStyle write FCellBorderStyle;
    property VRuleWidth: Integer read FVRuleWidth write FVRuleWidth;
    property HRuleWidth: Integer read FHRuleWidth write FHRuleWidth;
    property VRuleColor: TColor read FVRuleColor write FVRuleColor;
    property HRuleColor: TColor read FHRuleColor write FHRuleColor;
    property CellVSpacing: Integer read FCellVSpacing write FCellVSpacing;
    property CellHSpacing: Integer read FCellHSpacing write FCellHSpacing;
    property VOutermostRule: Boolean read FVOutermostRule write FVOutermostRule;
    property HOutermostRule: Boolean read FHOutermostRule write FHOutermostRule;
  end;

  TZTTableCellData = class(TPersistent)
  private
    FColor, FBorderColor, FBorderLightColor: TColor;
    FBestWidth, FBestHeight: Integer;
    FVisibleBorders: TZTBooleanRect;
    FVAlign: TZTCellVAlign;
    FBackgroundStyle: TZTItemBackgroundStyle;
    FBackgroundImageFileName, FHint: WideString;
    FRotation: TZTDocRotation;
  protected
    procedure DefineProperties(Filer: TFiler); override;
  public
    Data, Picture: TBinaryNote;
    constructor Create;
  published
    property Color: TColor read FColor write FColor;
    property BorderColor: TColor read FBorderColor write FBorderColor;
    property BorderLightColor: TColor read FBorderLightColor write FBorderLightColor;
    property BestWidth: Integer read FBestWidth write FBestWidth;
    property BestHeight: Integer read FBestHeight write FBestHeight;
    property VisibleBorders: TZTBooleanRect read FVisibleBorders;
    property VAlign: TZTCellVAlign read FVAlign write FVAlign;
    property BackgroundStyle: TZTItemBackgroundStyle read FBackgroundStyle write FBackgroundStyle;
    property BackgroundImageFileName: WideString read FBackgroundImageFileName write FBackgroundImageFileName;
    property Hint: WideString read FHint write FHint;
    property Rotation: TZTDocRotation read FRotation write FRotation;
  end;

  TD = class(TComponent)
  private
    FC: TZTTableCellData;
  published
    property C: TZTTableCellData read FC;
  end;

  TZTTableSW = class(TComponent)
  private
    FT: TZTTableItemInfo;
    FTD: TD;
    procedure ReadCells(Reader: TReader);
    procedure ReadRowVAlign(Reader: TReader);
    procedure ReadRowPageBreakBefore(Reader: TReader);
  protected
    procedure DefineProperties(Filer: TFiler); override;
  public
    constructor Create(AOwner: TComponent); override;
  published
    property T: TZTTableItemInfo read FT;
  end;

var
  Output: TStringList;

const
  ColorNames: array[0..21] of TIdentMapEntry = (
    (Value: $000000; Name: 'clBlack'), (Value: $000080; Name: 'clMaroon'), (Value: $008000; Name: 'clGreen'),
    (Value: $008080; Name: 'clOlive'), (Value: $800000; Name: 'clNavy'), (Value: $800080; Name: 'clPurple'),
    (Value: $808000; Name: 'clTeal'), (Value: $808080; Name: 'clGray'), (Value: $C0C0C0; Name: 'clSilver'),
    (Value: $0000FF; Name: 'clRed'), (Value: $00FF00; Name: 'clLime'), (Value: $00FFFF; Name: 'clYellow'),
    (Value: $FF0000; Name: 'clBlue'), (Value: $FF00FF; Name: 'clFuchsia'), (Value: $FFFF00; Name: 'clAqua'),
    (Value: $FFFFFF; Name: 'clWhite'), (Value: $1FFFFFFF; Name: 'clNone'), (Value: -16777211; Name: 'clWindow'),
    (Value: -16777208; Name: 'clWindowText'), (Value: -16777196; Name: 'clBtnHighlight'),
    (Value: -16777201; Name: 'clBtnFace'), (Value: -16777200; Name: 'clBtnShadow'));

function IdentToColor(const Ident: string; var Color: LongInt): Boolean;
begin
  Result := IdentToInt(Ident, Color, ColorNames);
end;

function ColorToIdent(Color: LongInt; var Ident: string): Boolean;
begin
  Result := IntToIdent(Color, Ident, ColorNames);
end;

{ Every published property of Obj as "Prefix.Name=value" lines. }
procedure Dump(const Prefix: string; Obj: TObject);
var
  Props: PPropList;
  Count, I: Integer;
  P: PPropInfo;
begin
  Count := GetPropList(Obj, Props);
  try
    for I := 0 to Count - 1 do
    begin
      P := Props^[I];
      case P^.PropType^.Kind of
        tkClass: Dump(Prefix + P^.Name + '.', GetObjectProp(Obj, P));
        tkSet: Output.Add(Prefix + P^.Name + '=' + GetSetProp(Obj, P, True));
        tkEnumeration, tkBool: Output.Add(Prefix + P^.Name + '=' + GetEnumProp(Obj, P));
        tkWString, tkUString, tkAString: Output.Add(Prefix + P^.Name + '=' + UTF8Encode(GetWideStrProp(Obj, P)));
      else
        Output.Add(Prefix + P^.Name + '=' + IntToStr(GetOrdProp(Obj, P)));
      end;
    end;
  finally
    FreeMem(Props);
  end;
end;

constructor TZTBooleanRect.Create;
begin
  FLeft := True; FTop := True; FRight := True; FBottom := True;
end;

procedure TBinaryNote.ReadPicture(Stream: TStream);
var
  N: LongInt;
  PictureClass: string;
begin
  N := 0;
  Stream.ReadBuffer(N, 4);
  SetLength(PictureClass, N);
  if N > 0 then Stream.ReadBuffer(PictureClass[1], N);
  Stream.ReadBuffer(N, 4);
  Text := PictureClass + ' ' + IntToStr(N) + ' bytes';
  if Stream.Size - Stream.Position <> N then Text := Text + ' (stream holds ' + IntToStr(Stream.Size - Stream.Position) + ')';
end;

procedure TBinaryNote.ReadData(Stream: TStream);
var
  N: LongInt;
  Head: string;
begin
  N := 0;
  Stream.ReadBuffer(N, 4);
  SetLength(Head, 0);
  if N >= 1 then
  begin
    SetLength(Head, 1);
    Stream.ReadBuffer(Head[1], 1);
  end;
  Text := IntToStr(N) + ' bytes of ' + IntToStr(Stream.Size - 4) + ', first "' + Head + '"';
end;

constructor TZTTableItemInfo.Create;
begin
  FVisibleBorders := TZTBooleanRect.Create;
  Picture := TBinaryNote.Create;
end;

procedure TZTTableItemInfo.SetCellPadding(Value: Integer);
begin
  FCellHPadding := Value;
  FCellVPadding := Value;
end;

procedure TZTTableItemInfo.DefineProperties(Filer: TFiler);
begin
  Filer.DefineBinaryProperty('BackgroundImg', @Picture.ReadPicture, nil, False);
end;

constructor TZTTableCellData.Create;
begin
  FVisibleBorders := TZTBooleanRect.Create;
  Data := TBinaryNote.Create;
  Picture := TBinaryNote.Create;
end;

procedure TZTTableCellData.DefineProperties(Filer: TFiler);
begin
  Filer.DefineBinaryProperty('Data', @Data.ReadData, nil, False);
  Filer.DefineBinaryProperty('BackgroundImg', @Picture.ReadPicture, nil, False);
end;

constructor TZTTableSW.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FT := TZTTableItemInfo.Create;
  FTD := TD.Create(nil);
end;

procedure TZTTableSW.DefineProperties(Filer: TFiler);
begin
  Filer.DefineProperty('C', @ReadCells, nil, False);
  Filer.DefineProperty('RowVAlign', @ReadRowVAlign, nil, False);
  Filer.DefineProperty('RowPageBreakBefore', @ReadRowPageBreakBefore, nil, False);
end;

procedure TZTTableSW.ReadCells(Reader: TReader);
var
  Rows, Cols, ColSpan, RowSpan, Entry: Integer;
  Prefix: string;
begin
  Rows := Reader.ReadInteger;
  Output.Add('C.rows=' + IntToStr(Rows));
  if Rows <= 0 then Exit;
  Cols := Reader.ReadInteger;
  Output.Add('C.cols=' + IntToStr(Cols));
  Reader.ReadListBegin;
  Entry := 0;
  while not Reader.EndOfList do
  begin
    ColSpan := Reader.ReadInteger;
    RowSpan := Reader.ReadInteger;
    FTD.FC := TZTTableCellData.Create;
    Reader.ReadComponent(FTD);
    Prefix := 'C[' + IntToStr(Entry) + '].';
    Output.Add(Prefix + 'span=' + IntToStr(ColSpan) + 'x' + IntToStr(RowSpan));
    Dump(Prefix, FTD.FC);
    if FTD.FC.Data.Text <> '' then Output.Add(Prefix + 'Data=' + FTD.FC.Data.Text);
    if FTD.FC.Picture.Text <> '' then Output.Add(Prefix + 'BackgroundImg=' + FTD.FC.Picture.Text);
    Inc(Entry);
  end;
  Reader.ReadListEnd;
end;

procedure TZTTableSW.ReadRowVAlign(Reader: TReader);
var
  S: string;
begin
  S := '';
  Reader.ReadListBegin;
  while not Reader.EndOfList do S := S + ' ' + GetEnumName(TypeInfo(TZTCellVAlign), Reader.ReadInteger);
  Reader.ReadListEnd;
  Output.Add('RowVAlign=' + Trim(S));
end;

procedure TZTTableSW.ReadRowPageBreakBefore(Reader: TReader);
var
  S: string;
begin
  S := '';
  Reader.ReadListBegin;
  while not Reader.EndOfList do S := S + ' ' + BoolToStr(Reader.ReadBoolean, 'True', 'False');
  Reader.ReadListEnd;
  Output.Add('RowPageBreakBefore=' + Trim(S));
end;

var
  Source: TMemoryStream;
  Reader: TReader;
  Carrier: TZTTableSW;
begin
  if ParamCount <> 2 then Halt(2);
  RegisterIntegerConsts(TypeInfo(TColor), @IdentToColor, @ColorToIdent);
  Output := TStringList.Create;
  Source := TMemoryStream.Create;
  Carrier := TZTTableSW.Create(nil);
  try
    Source.LoadFromFile(ParamStr(1));
    Reader := TReader.Create(Source, 4096);
    try
      Reader.ReadRootComponent(Carrier);
    finally
      Reader.Free;
    end;
    Output.Add('end=' + IntToStr(Source.Position) + ' of ' + IntToStr(Source.Size));
    Dump('T.', Carrier.T);
    if Carrier.T.Picture.Text <> '' then Output.Add('T.BackgroundImg=' + Carrier.T.Picture.Text);
    Output.SaveToFile(ParamStr(2));
  finally
    Carrier.Free;
    Source.Free;
    Output.Free;
  end;
end.
