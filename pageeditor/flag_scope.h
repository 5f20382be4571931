// A flag set for a scope: the old value comes back when the scope ends, also when an exception
// passes. The control's re-entrancy gates are held this way.
#pragma once

namespace nmb {

class TFlagScope {
 public:
  TFlagScope(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~TFlagScope() { flag_ = saved_; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

}  // namespace nmb
