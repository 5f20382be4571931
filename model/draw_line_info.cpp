/*
 * Gives each drawing item class its class reference and fills new objects: CreateEx makes one
 * through the reference, then hands over position and size through the virtual SetData and
 * SetSize, so an override in the created class takes part.
 */
#include "model/draw_line_info.h"

namespace zt {

DEFINE_DRAW_ITEM_CLASS(TZTDrawLineInfo)
DEFINE_DRAW_ITEM_CLASS(TZTJustifyDrawLineInfo)
DEFINE_DRAW_ITEM_CLASS(TZTSimpleLineHeightDrawLineInfo)
DEFINE_DRAW_ITEM_CLASS(TZTComplexLineHeightDrawLineInfo)
DEFINE_DRAW_ITEM_CLASS(TZTMultiDrawItemInfo)

void TZTDrawLineInfo::SetData(Integer ALeft, Integer ATop, Integer AItemNo, bool AFromNewLine) {
  Left = ALeft;
  Top = ATop;
  ItemNo = AItemNo;
  FromNewLine = AFromNewLine;
}

void TZTDrawLineInfo::SetSize(Integer AWidth, Integer AHeight) {
  Width = AWidth;
  Height = AHeight;
}

std::unique_ptr<TZTDrawLineInfo> TZTDrawLineInfo::CreateEx(const TZTDrawLineInfoClass& cls, Integer ALeft,
                                                           Integer ATop, Integer AWidth, Integer AHeight,
                                                           Integer AItemNo, bool AFromNewLine) {
  // Offs, Length and FromNewPara are not parameters here and keep their defaults unless an
  // override sets them.
  auto d = cls.create();
  d->SetData(ALeft, ATop, AItemNo, AFromNewLine);
  d->SetSize(AWidth, AHeight);
  return d;
}

}  // namespace zt
