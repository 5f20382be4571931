// Builds the property table of one class. Each property takes a getter and a setter (member
// function pointers or callables taking T&); modifiers after a property apply to it:
//
//   static const TClassInfo info =
//       TClassBuilder<TLevel>("TLevel", &TCollectionItem::StaticClassInfo())
//           .Int("StartFrom", &TLevel::StartFrom, &TLevel::SetStartFrom).Default(1)
//           .Enum("ListType", &TLevel::ListType, &TLevel::SetListType, {"ltBullet", "ltDecimal"}).Default(0)
//           .String("FormatString", &TLevel::FormatString, &TLevel::SetFormatString)
//           .Build();
#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/classes/class_info.h"
#include "platform/classes/persistent.h"

namespace platform {

template <class T>
class TClassBuilder {
 public:
  TClassBuilder(std::string name, const TClassInfo* parent) : info_(std::move(name), parent, typeid(T)) {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T> &&
                  std::is_base_of_v<TPersistent, T>) {
      info_.factory_ = [] { return std::unique_ptr<TPersistent>(new T()); };
    }
  }

  // Integers (also enums used as integers); the width comes from the getter's type.
  template <class Get, class Set>
  TClassBuilder& Int(std::string name, Get get, Set set) {
    using V = Value<Get>;
    TPropInfo& p = Add(std::move(name), pkInteger);
    p.ordType = OrdTypeOf<V>();
    SetOrdinal<V>(p, get, set);
    return *this;
  }
  // Integers written as identifiers when the map names the value (colours, cursors ...).
  template <class Get, class Set>
  TClassBuilder& Int(std::string name, Get get, Set set, TIdentMap idents) {
    Int(std::move(name), get, set);
    info_.props_.back().identMap = idents;
    return *this;
  }
  template <class Get, class Set>
  TClassBuilder& Char(std::string name, Get get, Set set) {
    SetOrdinal<Value<Get>>(Add(std::move(name), pkChar), get, set);
    return *this;
  }
  template <class Get, class Set>
  TClassBuilder& WideChar(std::string name, Get get, Set set) {
    SetOrdinal<Value<Get>>(Add(std::move(name), pkWideChar), get, set);
    return *this;
  }
  // Value i is names[i].
  template <class Get, class Set>
  TClassBuilder& Enum(std::string name, Get get, Set set, std::vector<std::string> names) {
    TPropInfo& p = Add(std::move(name), pkEnum);
    p.names = std::move(names);
    SetOrdinal<Value<Get>>(p, get, set);
    return *this;
  }
  template <class Get, class Set>
  TClassBuilder& Bool(std::string name, Get get, Set set) {
    SetOrdinal<Value<Get>>(Add(std::move(name), pkBool), get, set);
    return *this;
  }
  // A set as a bit mask: bit i is element names[i] (at most 64 elements).
  template <class Get, class Set>
  TClassBuilder& SetOf(std::string name, Get get, Set set, std::vector<std::string> names) {
    TPropInfo& p = Add(std::move(name), pkSet);
    p.names = std::move(names);
    SetOrdinal<Value<Get>>(p, get, set);
    return *this;
  }
  template <class Get, class Set>
  TClassBuilder& Int64Prop(std::string name, Get get, Set set) {
    TPropInfo& p = Add(std::move(name), pkInt64);
    p.hasDefault = true;
    SetOrdinal<Value<Get>>(p, get, set);
    return *this;
  }
  template <class Get, class Set>
  TClassBuilder& Float(std::string name, Get get, Set set, TFloatType type = ftExtended) {
    using V = Value<Get>;
    TPropInfo& p = Add(std::move(name), pkFloat);
    p.floatType = type;
    p.hasDefault = true;
    p.getFloat = [get](TObject& o) { return static_cast<long double>(std::invoke(get, Self(o))); };
    p.setFloat = [set](TObject& o, long double v) { std::invoke(set, Self(o), static_cast<V>(v)); };
    return *this;
  }
  template <class Get, class Set>
  TClassBuilder& String(std::string name, Get get, Set set) {
    TPropInfo& p = Add(std::move(name), pkString);
    p.hasDefault = true;
    p.getString = [get](TObject& o) { return std::string(std::invoke(get, Self(o))); };
    p.setString = [set](TObject& o, const std::string& v) { std::invoke(set, Self(o), v); };
    return *this;
  }
  template <class Get, class Set>
  TClassBuilder& WideString(std::string name, Get get, Set set) {
    TPropInfo& p = Add(std::move(name), pkWideString);
    p.hasDefault = true;
    p.getWideString = [get](TObject& o) { return std::u16string(std::invoke(get, Self(o))); };
    p.setWideString = [set](TObject& o, const std::u16string& v) { std::invoke(set, Self(o), v); };
    return *this;
  }
  // An owned sub-object (T& -> S*, may return nullptr). `declared` is needed only when S is
  // not a TPersistent (its properties are then taken from it).
  template <class Get>
  TClassBuilder& Object(std::string name, Get get, const TClassInfo* declared = nullptr) {
    TPropInfo& p = Add(std::move(name), pkObject);
    p.objectClass = declared;
    p.getObject = [get](TObject& o) -> TObject* { return std::invoke(get, Self(o)); };
    return *this;
  }
  // A collection the object owns (getter T& -> TCollection subclass*).
  template <class Get>
  TClassBuilder& Collection(std::string name, Get get) {
    TPropInfo& p = Add(std::move(name), pkCollection);
    p.getObject = [get](TObject& o) -> TObject* { return std::invoke(get, Self(o)); };
    return *this;
  }
  // A link to another component (getter T& -> C*, setter (T&, C*) with C a TComponent).
  template <class C, class Get, class Set>
  TClassBuilder& ComponentRef(std::string name, Get get, Set set) {
    TPropInfo& p = Add(std::move(name), pkComponentRef);
    p.getObject = [get](TObject& o) -> TObject* { return std::invoke(get, Self(o)); };
    p.setComponent = [set](TObject& o, TObject* c) {
      C* typed = c ? dynamic_cast<C*>(c) : nullptr;
      if (c && !typed) return false;
      std::invoke(set, Self(o), typed);
      return true;
    };
    return *this;
  }
  // An event: never written; a value found in a stream is skipped.
  TClassBuilder& Method(std::string name) {
    Add(std::move(name), pkMethod);
    return *this;
  }

  // Modifiers of the last property.
  TClassBuilder& Default(Int64 value) {
    TPropInfo& p = info_.props_.back();
    p.hasDefault = true;
    if (p.kind == pkFloat) p.floatDefault = static_cast<long double>(value);
    else p.ordDefault = value;
    return *this;
  }
  TClassBuilder& DefaultFloat(long double value) {
    info_.props_.back().hasDefault = true;
    info_.props_.back().floatDefault = value;
    return *this;
  }
  // Written whatever the value (as far as `Stored` allows).
  TClassBuilder& NoDefault() {
    info_.props_.back().hasDefault = false;
    return *this;
  }
  template <class Pred>
  TClassBuilder& Stored(Pred pred) {
    info_.props_.back().stored = [pred](TObject& o) { return static_cast<bool>(std::invoke(pred, Self(o))); };
    return *this;
  }
  TClassBuilder& Stored(bool stored) {
    info_.props_.back().stored = [stored](TObject&) { return stored; };
    return *this;
  }

  // Custom properties for classes that are not TPersistent.
  template <class F>
  TClassBuilder& Define(F definer) {
    info_.definer_ = [definer](TObject& o, TFiler& filer) { std::invoke(definer, Self(o), filer); };
    return *this;
  }
  // For abstract bases or classes streams must not create.
  TClassBuilder& NoFactory() {
    info_.factory_ = nullptr;
    return *this;
  }

  TClassInfo Build() {
    info_.Finish();
    return std::move(info_);
  }

 private:
  template <class Get>
  using Value = std::decay_t<std::invoke_result_t<Get, T&>>;

  static T& Self(TObject& o) { return static_cast<T&>(o); }

  template <class V>
  static constexpr TOrdType OrdTypeOf() {
    if constexpr (std::is_enum_v<V>) {
      return OrdTypeOf<std::underlying_type_t<V>>();
    } else {
      constexpr bool s = std::is_signed_v<V>;
      if constexpr (sizeof(V) == 1) return s ? otSByte : otUByte;
      else if constexpr (sizeof(V) == 2) return s ? otSWord : otUWord;
      else return s ? otSLong : otULong;
    }
  }

  template <class V, class Get, class Set>
  static void SetOrdinal(TPropInfo& p, Get get, Set set) {
    p.getOrd = [get](TObject& o) { return static_cast<Int64>(std::invoke(get, Self(o))); };
    p.setOrd = [set](TObject& o, Int64 v) { std::invoke(set, Self(o), static_cast<V>(v)); };
  }

  TPropInfo& Add(std::string name, TPropKind kind) {
    TPropInfo& p = info_.props_.emplace_back();
    p.name = std::move(name);
    p.kind = kind;
    return p;
  }

  TClassInfo info_;
};

}  // namespace platform
