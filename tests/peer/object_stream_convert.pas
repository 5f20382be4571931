{ Converts a binary component stream to its text form and back with the Free Pascal
  run-time library: object_stream_convert totext|tobinary <in> <out> }
program object_stream_convert;
{$mode objfpc}{$H+}
uses Classes, SysUtils;
var
  Source, Target: TMemoryStream;
begin
  if ParamCount <> 3 then Halt(2);
  Source := TMemoryStream.Create;
  Target := TMemoryStream.Create;
  try
    Source.LoadFromFile(ParamStr(2));
    if ParamStr(1) = 'totext' then
      ObjectBinaryToText(Source, Target)
    else
      ObjectTextToBinary(Source, Target);
    Target.SaveToFile(ParamStr(3));
  finally
    Source.Free;
    Target.Free;
  end;
end.
