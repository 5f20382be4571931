// The records of a picture (`pict` group) and an embedded object (`object` group) while the RTF
// reader reads them: the words that describe them and their data bytes.
#pragma once

#include "interchange/rtf/rtf_types.h"
#include "platform/rtl/streams.h"

namespace zt {

class TZTRTFPicture {
 public:
  TZTRTFPictureType PicType() const { return FType; }
  Integer PicW() const { return FPicW; }
  Integer PicH() const { return FPicH; }
  Integer PicWGoalTw() const { return FPicWGoalTw; }
  Integer PicHGoalTw() const { return FPicHGoalTw; }
  Integer PicScaleX() const { return FPicScaleX; }
  Integer PicScaleY() const { return FPicScaleY; }
  bool MetafileWithBitmap() const { return FMetafileWithBitmap; }
  bool ShpPict() const { return FShpPict; }
  platform::TMemoryStream& Data() { return FData; }

  TZTRTFPictureType FType = rtf_pict_EMF;
  Integer FMetafileMapMode = 0;
  Integer FPicW = 0;
  Integer FPicH = 0;
  Integer FPicWGoalTw = 0;
  Integer FPicHGoalTw = 0;
  Integer FPicScaleX = 100;
  Integer FPicScaleY = 100;
  Integer FWBMWidthBytes = 0;
  Integer FWBMBitsPixel = 1;
  Integer FWBMPlanes = 1;
  bool FMetafileWithBitmap = false;
  bool FShpPict = false;
  platform::TMemoryStream FData;
  Integer SuggestedWidthTw = 0;
  Integer SuggestedHeightTw = 0;
};

class TZTRTFObject {
 public:
  TZTRTFObjectType ObjType() const { return FType; }
  platform::TMemoryStream& Data() { return FData; }
  Integer WidthTw() const { return FWidthTw; }
  Integer HeightTw() const { return FHeightTw; }

  TZTRTFObjectType FType = rtf_obj_Emb;
  platform::TMemoryStream FData;
  Integer FWidthTw = 0;
  Integer FHeightTw = 0;
};

}  // namespace zt
