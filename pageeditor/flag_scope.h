// A value set for a scope: the old value comes back when the scope ends, also when an exception
// passes. The control's re-entrancy gates are held this way (TFlagScope), and the page whose
// painting places the links drawn meanwhile.
#pragma once

namespace nmb {

template <class T>
class TValueScope {
 public:
  TValueScope(T& field, const T& value) : field_(field), saved_(field) { field_ = value; }
  ~TValueScope() { field_ = saved_; }
  TValueScope(const TValueScope&) = delete;
  TValueScope& operator=(const TValueScope&) = delete;

 private:
  T& field_;
  T saved_;
};

using TFlagScope = TValueScope<bool>;

}  // namespace nmb
