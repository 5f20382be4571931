// The PDF engine's construction, settings and the object writer's primitives.
#include "export/pdf/pdf_engine.h"

#include "export/core/support/export_utils.h"
#include "export/core/support/screen_values.h"
#include "export/pdf/map_font.h"
#include "export/pdf/pdf_engine_dlg.h"

namespace ox {

ToxCustomPDFEngine::ToxCustomPDFEngine(platform::TComponent* AOwner)
    : ToxCustomPlainSheetEngine(AOwner, std::make_unique<ToxPDFPreferences>()),
      pixelToPointMultiplier_(72.0 / ScreenPixelsPerInch),
      mapFont_(std::make_unique<ToxMapFont>()) {
  SetFileExtension("pdf");
  SetFileDescription("Adobe PDF Files");
  capabilities_ = ToxCapabilities{ckText, ckImage, ckShape, ckImageStretch, ckImageFrame, ckInputRes};
}

// Defined here because the header only forward-declares ToxMapFont, and deleting it through
// unique_ptr needs the full type.
ToxCustomPDFEngine::~ToxCustomPDFEngine() = default;

platform::TModalResult ToxCustomPDFEngine::ExecuteSetupDialog() { return ExecuteSetupDialogOf<ToxPDFEngineDlg>(*this); }

bool ToxCustomPDFEngine::IsImageFormatSupported(ToxOutputImageFormat ImageFormat, std::string& ErrorMessage) {
  switch (ImageFormat) {
    case ifBMP:
    case ifJPEG: return true;
    case ifCCITT3:
    case ifCCITT4:
      if (HasCCITTEncoder()) return true;
      // Without an encoder the fax formats end in the same refusal as unknown ones; ErrorMessage
      // is set only then.
      break;
    default: break;
  }
  ErrorMessage = "The PDF Engine does not support image format";
  return false;
}

void ToxCustomPDFEngine::WriteBytes(std::string_view Bytes) {
  // The previous page's pending output must go first, or these bytes would land in front of it.
  CompletePageEnd();
  outputStream_->WriteString(Bytes);
  outputBytes_ += static_cast<Int64>(Bytes.size());
}

Int64 ToxCustomPDFEngine::OutputSize() {
  CompletePageEnd();
  return outputBytes_;
}

void ToxCustomPDFEngine::WriteObject(const std::string& Body, Integer N, bool WriteEndObj) {
  // A line break in Body is what marks it as a dictionary, so a dictionary body without CR LF gets
  // no "<<" and ">>".
  const bool dictionary = Body.find("\r\n") != std::string::npos;
  std::string text = GetObjHeader(N) + "\r\n";
  text += dictionary ? "<<\r\n" + Body + ">>" : Body;
  text += "\r\n";
  if (WriteEndObj) text += "endobj\r\n";
  // The offset is taken before the object is written, and OutputSize first flushes the pending
  // page end, so it points at the object header.
  AddXRefEntry(OutputSize(), N);
  WriteBytes(text);
}

void ToxCustomPDFEngine::WriteStreamData(std::string Data, Integer ObjNo) {
  // RC4 works in place and keeps the size, so encryption does not change the stream's length.
  EncryptObjectStream(Data, ObjNo, 0);
  WriteBytes("stream\r\n");
  WriteBytes(Data);
  WriteBytes("\r\nendstream\r\nendobj\r\n");
}

void ToxCustomPDFEngine::EncryptObjectStream(std::string& Data, Integer ObjNo, Integer GenNo) {
  if (cryptHandler_) cryptHandler_->EncryptStream(Data, Data.size(), ObjNo, GenNo);
}

std::string ToxCustomPDFEngine::EncryptObjectString(const std::string& Text, Integer ObjNo, Integer GenNo) {
  // Encrypts a copy, leaving the caller's text readable.
  std::string bytes = Text;
  if (cryptHandler_) cryptHandler_->EncryptStream(bytes, bytes.size(), ObjNo, GenNo);
  return bytes;
}

void ToxCustomPDFEngine::WriteEncryptionDictionary() {
  if (!cryptHandler_) return;
  const ToxPDFEncryption& handler = *cryptHandler_;
  encryptionObjNo_ = GetNextObjNo();
  const bool strong = handler.Level() == el128bit;
  std::string body = strong ? "/V 2/R 3" : "/V 1/R 2";
  body += "/P " + std::to_string(handler.PermissionValue());
  if (strong) body += "/Length 128";
  // /O and /U go out as they are, not through EncryptObjectString: a reader needs them to derive
  // the key. The closing CR LF also makes WriteObject wrap the body as a dictionary.
  body += "/Filter/Standard/O <" + BinToHexStr(handler.OwnerKey()) + ">/U <" + BinToHexStr(handler.UserKey()) + ">\r\n";
  WriteObject(body, encryptionObjNo_, true);
}

std::string ToxCustomPDFEngine::EncodeTextString(const UnicodeString& Text, Integer ObjNo, Integer GenNo) {
  // Encryption comes before the hex digits, since readers decode the hex first. Unencrypted, "A"
  // becomes FEFF0041; the caller adds the angle brackets.
  return BinToHexStr(EncryptObjectString(TextStringBytes(Text), ObjNo, GenNo));
}

const ToxPageInfo* ToxCustomPDFEngine::PageInfo(Integer PageNo) const {
  // Page numbers start at 1; a number out of range and a page with no entry yet both give nullptr.
  if (PageNo < 1 || PageNo > static_cast<Integer>(pageList_.size())) return nullptr;
  const auto& entry = pageList_[static_cast<std::size_t>(PageNo - 1)];
  return entry ? &*entry : nullptr;
}

}  // namespace ox
